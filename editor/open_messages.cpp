#include "open_messages.h"

#include "create_messages.h"
#include "text_functions.h"

#include <string>

namespace editor {
namespace {

Text quoted(const std::filesystem::path& path) {
    return U"«" + fromPath(path) + U"»";
}
Text because(const formats::Error& error) {
    return error.systemError ? U": " + systemReason(error.systemError) : U"";
}

const Text kNotOpened = U" Анимация не открыта.";

} // namespace

Text unreadableAnimationMessage(const std::filesystem::path& path, const formats::Error& error) {
    if (error.kind == formats::Error::Kind::TooLarge)
        return U"Файл " + quoted(path) + U" слишком велик для анимированного курсора." + kNotOpened;
    return U"Не удалось прочитать файл " + quoted(path) + because(error) + U"." + kNotOpened;
}

Text malformedAnimationMessage(const std::filesystem::path& path, const formats::Error& error) {
    const Text where = error.index ? U" (ошибка в байте " + digitsOf(error.index) + U")" : U"";
    return U"Файл " + quoted(path) + U" — не анимированный курсор (.ani) или повреждён" + where +
           U"." + kNotOpened;
}

Text tooManyFramesMessage(const std::filesystem::path& path, std::size_t frames, std::size_t listed,
                          std::size_t limit) {
    const Text already = listed ? U", а в списке уже " + digitsOf(listed) : U"";
    return U"В файле " + quoted(path) + U" кадров: " + digitsOf(frames) + already +
           U". Кадров может быть не больше " + digitsOf(limit) + U"." + kNotOpened;
}

Text tooManyStepsMessage(const std::filesystem::path& path, std::size_t steps, std::size_t limit) {
    return U"В файле " + quoted(path) + U" шагов анимации: " + digitsOf(steps) +
           U". Шагов может быть не больше " + digitsOf(limit) + U"." + kNotOpened;
}

Text frameFolderMessage(const formats::Error& error) {
    return U"Не удалось записать кадры в новую папку рядом с анимацией: " + quoted(error.path) +
           because(error) + U"." + kNotOpened;
}

Text shortenedDelaysMessage(std::size_t steps, std::uint32_t limit) {
    return U"Задержка больше " + digitsOf(limit) + U" у шагов: " + digitsOf(steps) +
           U". В поле задержек помещаются две цифры: у этих шагов теперь " + digitsOf(limit) + U".";
}

} // namespace editor
