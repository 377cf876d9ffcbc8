/*
 * Composes the Russian texts shown after an attempt to install the animation as a pointer in a
 * cursor theme. Role names are put in guillemets, and failures are worded according to the
 * formats::Error's kind and fields.
 */
#include "install_messages.h"

#include "create_messages.h"
#include "text_functions.h"

namespace editor {
namespace {

Text quoted(const Text& text) {
    return U"«" + text + U"»";
}

} // namespace

Text pointerInstalledMessage(const Text& role, const Text& theme) {
    return U"Указатель " + quoted(role) + U" установлен в тему курсоров " + theme + U".";
}

Text turnThemeOnByHandMessage(const Text& theme) {
    return U"Чтобы включить тему, задайте переменную окружения XCURSOR_THEME=" + theme +
           U" (например, в файле ~/.profile) и войдите в систему заново.";
}

Text noThemesFolderMessage(const Text& role) {
    return U"Указатель " + quoted(role) +
           U" не установлен: неизвестна папка тем курсоров (не заданы HOME и XDG_DATA_HOME).";
}

// Create, write, read-only and bad-name failures all name the file. A system error code, when one
// is present (non-zero), adds its reason. Too-large frames have their own sentence, and every
// other kind shares the generic conversion wording.
Text pointerNotInstalledMessage(const Text& role, const formats::Error& e) {
    using K = formats::Error::Kind;
    const Text start = U"Указатель " + quoted(role) + U" не установлен: ";
    switch (e.kind) {
    case K::CreateOutput:
    case K::WriteOutput:
    case K::ReadOnlyOutput:
    case K::BadName:
        return start + U"не удалось записать " + quoted(fromPath(e.path)) +
               (e.systemError ? U": " + systemReason(e.systemError) : Text()) + U".";
    case K::TooLarge:
        return start + U"кадры слишком велики для курсора Linux.";
    default:
        return start + U"кадры не удалось перевести в курсор Linux.";
    }
}

// The program's own last line of errors, as it wrote it, where it wrote one.
Text themeNotTurnedOnMessage(const Text& theme, const formats::Error& e) {
    const Text start = U"Не удалось включить тему курсоров " + theme + U": программа " +
                       quoted(fromPath(e.path.filename()));
    // The detail comes first, when present, and is shown as the program's own words; a system
    // error means the program could not be started at all.
    if (!e.detail.empty())
        return start + U" сообщила: " + fromUtf8(e.detail);
    if (e.systemError)
        return start + U" не запускается: " + systemReason(e.systemError) + U".";
    // Neither detail nor system error: only the exit status is known.
    return start + U" завершилась с ошибкой.";
}

} // namespace editor
