/*
 * Builds the Russian texts the user sees when an animated cursor cannot be opened, or was opened
 * with its delays shortened. Small helpers quote the path, add the system's reason when the error
 * carries one, and turn the reader's flaw and its figures into a phrase. Every refusal ends with
 * the shared sentence saying the animation was not opened. Counts go through counted with three
 * noun forms, so that the noun agrees with the number.
 */
#include "open_messages.h"

#include "create_messages.h"
#include "text_functions.h"

#include <string>

namespace editor {
namespace {

// The path is wrapped in guillemets, so that a name with spaces or punctuation stays readable
// inside the sentence.
Text quoted(const std::filesystem::path& path) {
    return U"«" + fromPath(path) + U"»";
}
// Empty when the error has no system error code, so the sentence then goes straight on to its
// period.
Text because(const formats::Error& error) {
    return error.systemError ? U": " + systemReason(error.systemError) : U"";
}

// Begins with a space because it is appended right after the period of the sentence before it.
const Text kNotOpened = U" Анимация не открыта.";

// Three forms of each noun, from which counted chooses the one that agrees with the count.
const NounForms kBytes{U"байт", U"байта", U"байт"};
const NounForms kFrames{U"кадр", U"кадра", U"кадров"};
const NounForms kSteps{U"шаг", U"шага", U"шагов"};

// What is wrong in an animation's bytes, as the reader found it.
Text flawText(const formats::Error& e) {
    using F = formats::Error::Flaw;
    // The figures' meaning depends on the flaw; a case reads only the ones it needs and ignores
    // the rest.
    const auto& [a, b, c] = e.figures;
    switch (e.flaw) {
    case F::RiffSize:
        return U"заголовок RIFF объявляет " + counted(a, kBytes) + U", а в файле " +
               counted(b, kBytes);
    case F::ChunkHeaderCut:
        return U"заголовок блока обрезан";
    case F::ChunkCut:
        return U"блок объявляет " + counted(a, kBytes) + U", а за ним только " + counted(b, kBytes);
    case F::RepeatedChunk:
        return U"блок повторяется, а должен быть один";
    case F::NoHeader:
        return U"в нём нет заголовка анимации («anih»)";
    case F::NoFrameList:
        return U"в нём нет списка кадров («fram»)";
    case F::HeaderSize:
        return U"в заголовке анимации " + counted(a, kBytes) + U" вместо 36";
    case F::RawBitmaps:
        return U"кадры в нём — простые картинки, а не значки или курсоры";
    case F::NoFrames:
        return U"в заголовке указано 0 кадров";
    case F::ExtraFrame:
        return U"в заголовке " + counted(a, kFrames) + U", а в списке кадров больше";
    case F::FrameNotIcon:
        return U"кадр " + digitsOf(a) + U" — не значок и не курсор";
    case F::FrameCount:
        return U"в списке кадров " + counted(a, kFrames) + U", а в заголовке " +
               counted(b, kFrames);
    case F::TableSize:
        return U"в таблице шагов " + counted(a, kBytes) + U" на " + counted(b, kSteps) +
               U", а нужно по 4 байта на шаг";
    case F::StepFrame:
        return U"шаг " + digitsOf(a) + U" показывает кадр " + digitsOf(b) + U", а в файле " +
               counted(c, kFrames);
    // These flaws have no phrase of their own: NotAnimation is answered by
    // malformedAnimationMessage before flawText is called, and Other leaves the reason out.
    case F::Other:
    case F::NotAnimation:
        break;
    }
    // An empty phrase tells the caller to omit the colon and the reason.
    return {};
}

} // namespace

Text unreadableAnimationMessage(const std::filesystem::path& path, const formats::Error& error) {
    // TooLarge gets its own sentence with no system reason; every other kind is reported as a
    // failed read.
    if (error.kind == formats::Error::Kind::TooLarge)
        return U"Файл " + quoted(path) + U" слишком велик для анимированного курсора." + kNotOpened;
    return U"Не удалось прочитать файл " + quoted(path) + because(error) + U"." + kNotOpened;
}

Text malformedAnimationMessage(const std::filesystem::path& path, const formats::Error& error) {
    if (error.flaw == formats::Error::Flaw::NotAnimation)
        return U"Файл " + quoted(path) + U" — не анимированный курсор." + kNotOpened;
    const Text what = flawText(error);
    // The byte offset is optional; without one nothing is added before the period.
    const Text where = error.position ? U" (байт " + digitsOf(*error.position) + U")" : U"";
    return U"Файл " + quoted(path) + U" повреждён" + (what.empty() ? U"" : U": " + what) + where +
           U"." + kNotOpened;
}

Text tooManyFramesMessage(const std::filesystem::path& path, std::size_t frames, std::size_t listed,
                          std::size_t limit) {
    const NounForms frame{U"кадр", U"кадра", U"кадров"};
    // With an empty frame list the clause is left out, so only the file's own count is set against
    // the limit.
    const Text already = listed ? U", а в списке уже " + counted(listed, frame) : U"";
    return U"В файле " + quoted(path) + U" " + counted(frames, frame) + already +
           U". Кадров может быть не больше " + digitsOf(limit) + U"." + kNotOpened;
}

Text tooManyStepsMessage(const std::filesystem::path& path, std::size_t steps, std::size_t limit) {
    return U"В файле " + quoted(path) + U" " + counted(steps, {U"шаг", U"шага", U"шагов"}) +
           U" анимации. Шагов может быть не больше " + digitsOf(limit) + U"." + kNotOpened;
}

// Quotes the error's own path, the folder that could not be written, not the animation's path.
Text frameFolderMessage(const formats::Error& error) {
    return U"Не удалось записать кадры в новую папку рядом с анимацией: " + quoted(error.path) +
           because(error) + U"." + kNotOpened;
}

// The noun stands after «У», so it uses other forms than kSteps; formAfter picks the matching
// phrase for the same count. This is a notice and not a refusal, so kNotOpened is not appended.
Text shortenedDelaysMessage(std::size_t steps, std::uint32_t limit) {
    return U"У " + counted(steps, {U"шага", U"шагов", U"шагов"}) + U" задержка больше " +
           digitsOf(limit) + U". В поле задержек помещаются две цифры: у " +
           formAfter(steps, {U"этого шага", U"этих шагов", U"этих шагов"}) + U" теперь " +
           digitsOf(limit) + U".";
}

} // namespace editor
