/*
 * Turns a refusal by the create command, or a formats::Error, into one Russian sentence for the
 * user's message box. refusalMessage picks a text for each Refusal kind and fills in its step,
 * entry and counts. writeErrorMessage does the same for each error kind and, when the error
 * carries a system error, adds systemReason's text after a colon. systemReason first matches
 * formats' own causes, then tries the C library's Russian catalogue, then a hand-written table,
 * and last the library's text in the program's own locale. Most texts end with the note that no
 * file was created; the create and run-program failures do not.
 */
#include "create_messages.h"

#include "text_functions.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <optional>
#include <string>

namespace editor {
namespace {

// The cast to long long truncates toward zero, so a frame count of 3.0 gives "3". Refusal keeps
// frame counts as doubles, which is why this overload exists beside the size_t one used for steps.
Text number(double value) {
    return fromUtf8(std::to_string(static_cast<long long>(value)));
}
Text number(std::size_t value) {
    return digitsOf(value);
}
Text quoted(const Text& text) {
    return U"«" + text + U"»";
}

// A character as the user sees it and by its code, for those that show as
// nothing or look like others: «✓» (U+2713).
Text characterName(char32_t c) {
    // Eight characters hold the longest base-16 form of a 32-bit code (FFFFFFFF).
    char hex[8];
    const auto end = std::to_chars(hex, hex + sizeof hex, static_cast<std::uint32_t>(c), 16).ptr;
    std::string code(hex, end);
    // to_chars writes lowercase hex digits, so they are raised to uppercase here.
    for (char& h : code)
        if (h >= 'a' && h <= 'f')
            h = static_cast<char>(h - 'a' + 'A');
    // Pads to at least four digits: a tab (9) becomes "0009", while ✓ stays "2713".
    code.insert(0, code.size() < 4 ? 4 - code.size() : 0, '0');
    return quoted(Text(1, c)) + U" (U+" + fromUtf8(code) + U")";
}

Text characterNames(const Text& characters) {
    Text out;
    for (char32_t c : characters)
        out += (out.empty() ? U"" : U", ") + characterName(c);
    return out;
}

// Begins with a space so it can follow a sentence's full stop directly.
const Text kNotCreated = U" Файл не создан.";
const Text kSequenceForm = U" Нужны две цифры через запятую: 01,02,03.";

} // namespace

Text refusalMessage(const Refusal& r) {
    using K = Refusal::Kind;
    switch (r.kind) {
    case K::CountsDiffer:
        return U"В порядке кадров " + counted(r.orders, {U"шаг", U"шага", U"шагов"}) +
               U", а в поле задержек " +
               counted(r.delays, {U"задержка", U"задержки", U"задержек"}) +
               U": их число должно совпадать." + kNotCreated;
    case K::NoFrames:
        return U"В списке нет ни одного кадра." + kNotCreated;
    case K::NoSteps:
        return U"Порядок кадров пуст." + kNotCreated;
    case K::OrderEntry:
        // The upper bound gets a leading 0 below ten, so it reads like a two-digit entry: with 5
        // frames the text says «от 01 до 05».
        return U"Порядок кадров, шаг " + number(r.step) + U": " + quoted(r.entry) +
               U" — нет такого кадра, нужен номер от 01 до " + (r.frames < 10 ? U"0" : U"") +
               number(r.frames) + U"." + kNotCreated;
    case K::DelayEntry:
        return U"Задержка, шаг " + number(r.step) + U": " + quoted(r.entry) +
               U" — нужно целое число не меньше 0." + kNotCreated;
    case K::OrderSeparator:
        return U"Порядок кадров, шаг " + number(r.step) + U": " + quoted(r.entry) +
               U" — после двух цифр должна стоять запятая." + kSequenceForm + kNotCreated;
    case K::DelaySeparator:
        return U"Задержка, шаг " + number(r.step) + U": " + quoted(r.entry) +
               U" — после двух цифр должна стоять запятая." + kSequenceForm + kNotCreated;
    case K::NoOutputPath:
        return U"Не указано имя создаваемого файла." + kNotCreated;
    case K::NotIconFrame:
        // The step is 0 when no step shows the frame (firstStepOf found none), and then only the
        // frame number is given.
        return (r.step ? U"Шаг " + number(r.step) + U", кадр " : Text(U"Кадр ")) +
               number(r.frames) + U": файл " + quoted(r.entry) +
               U" — не значок и не курсор, такой кадр нельзя записать." + kNotCreated;
    case K::InformationCharacters:
        // Singular or plural is chosen by how many characters are missing: one character, or
        // several.
        return (r.entry.size() == 1 ? U"В информации есть знак, которого нет"
                                    : U"В информации есть знаки, которых нет") +
               Text(U" в кодировке Ani файла (Windows-1251): ") + characterNames(r.entry) + U"." +
               kNotCreated;
    }
    // Reached only by a kind value outside the enumerators.
    return kNotCreated;
}

namespace {

// The C library's own Russian text for an errno, whatever language the program
// runs in; nothing when the Russian locale is not installed or the text did
// not come out translated (LANGUAGE can ask for another language first).
std::optional<Text> translatedReason(int error) {
    // LC_CTYPE too: without it the catalogue's Cyrillic would be converted to ASCII.
    static const locale_t russian =
        ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "ru_RU.UTF-8", locale_t{});
    // The locale is made once per program run and is null when ru_RU.UTF-8 is not installed. Zero
    // and negative values are not errno codes.
    if (russian == locale_t{} || error <= 0)
        return std::nullopt;
    const char* text = ::strerror_l(error, russian);
    // strerrordesc_np gives the English text whatever the locale. If the Russian lookup returns
    // the same string, the catalogue had no translation, and the hand-written table is used
    // instead.
    const char* english = ::strerrordesc_np(error);
    if (!text || !english || std::strcmp(text, english) == 0)
        return std::nullopt;
    // It follows a colon inside a sentence: "Нет такого файла" becomes "нет такого файла".
    Text reason = fromUtf8(text);
    if (reason.empty())
        return std::nullopt;
    char32_t& first = reason.front();
    // Uppercase А to Я map to lowercase by a fixed offset. Ё lies outside that range, so it needs
    // its own case.
    if (first >= U'А' && first <= U'Я')
        first += U'а' - U'А';
    else if (first == U'Ё')
        first = U'ё';
    return reason;
}

// The texts for when the C library's translations are missing.
Text handWrittenReason(int error) {
    switch (error) {
    case ENOENT:
        return U"нет такого файла или папки";
    case EACCES:
    case EPERM:
        return U"нет доступа";
    case EISDIR:
        return U"это папка, а не файл";
    case ENOTDIR:
        return U"часть пути не является папкой";
    case ENOSPC:
    case EDQUOT:
        return U"на диске нет места";
    case EROFS:
        return U"диск доступен только для чтения";
    case EFBIG:
        return U"файл превышает допустимый размер";
    case ENAMETOOLONG:
        return U"слишком длинное имя";
    case EIO:
        return U"ошибка ввода-вывода";
    default:
        // Any other errno gets the library's text in the locale the program runs in, which may not
        // be Russian.
        return fromUtf8(std::strerror(error));
    }
}

} // namespace

Text systemReason(int error) {
    switch (error) {
    // 0 means no system error, so the caller adds no reason.
    case 0:
        return U"";
    case formats::kNotRegularFile:
        return U"это не обычный файл, а канал или устройство";
    case formats::kNulInPath:
        return U"в имени есть нулевой символ";
    }
    // formats' own causes are matched before any errno lookup, so the library never describes
    // them.
    if (auto text = translatedReason(error))
        return *text;
    return handWrittenReason(error);
}

Text writeErrorMessage(const formats::Error& e) {
    using K = formats::Error::Kind;
    const Text path = quoted(fromPath(e.path));
    // The reason, with its colon, is added only when the error carries a nonzero system error.
    const Text reason = e.systemError ? U": " + systemReason(e.systemError) : U"";
    switch (e.kind) {
    case K::CreateOutput:
        // Here and for RunProgram, no "file not created" note is added.
        return U"Не удалось создать файл " + path + reason + U".";
    case K::WriteOutput:
        return U"Не удалось записать файл " + path + reason + U"." + kNotCreated;
    case K::ReadFrame:
        return U"Не удалось прочитать кадр " + path + reason + U"." + kNotCreated;
    case K::FrameChanged:
        return U"Файл кадра " + path + U" изменился во время записи." + kNotCreated;
    case K::TooLarge:
        return U"Кадры вместе слишком велики: файл был бы больше 4 ГБ." + kNotCreated;
    case K::BadSequence:
        return U"Порядок кадров, шаг " + number(e.item) + U": нет такого кадра." + kNotCreated;
    case K::ReadOnlyOutput:
        return U"Файл " + path + U" доступен только для чтения: его нельзя заменить." + kNotCreated;
    case K::OutputIsFrame:
        return U"Имя создаваемого файла совпадает с кадром " + number(e.item) + U" " + path +
               U": кадр был бы заменён анимацией." + kNotCreated;
    case K::ReadFile:
        return U"Не удалось прочитать файл " + path + reason + U"." + kNotCreated;
    case K::Malformed:
        return U"Файл " + path + U" повреждён." + kNotCreated;
    case K::BadName:
        return U"Имя " + path + U" не годится для файла." + kNotCreated;
    case K::RunProgram:
        return U"Не удалось выполнить программу " + path + reason + U".";
    }
    return kNotCreated;
}

} // namespace editor
