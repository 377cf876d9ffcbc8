/*
 * Installs the current animation as one pointer role in the editor's cursor theme, then offers to
 * turn that theme on. The role comes from a menu position. The steps run in order (build the .ani
 * bytes, convert them to Xcursor, check the themes folder, install, report), and each failure
 * shows one message and stops. pointerRoleNames and Picture3_InstallPointer share windowsRoles, so
 * a menu position indexes the same role in both.
 */
#include "create_messages.h"
#include "cursor_roles.h"
#include "cursor_theme.h"
#include "form1.h"
#include "install_messages.h"
#include "xcursor_conversion.h"

#include <span>
#include <vector>

namespace editor {
namespace {

// The roles a Windows user knows by name, in the order of the table.
std::vector<const formats::CursorRole*> windowsRoles() {
    // Only roles with a Russian name are kept, in table order; this filtered list, not the full
    // table, is what menu indices refer to.
    std::vector<const formats::CursorRole*> roles;
    for (const formats::CursorRole& role : formats::cursorRoles())
        if (!role.russianName.empty())
            roles.push_back(&role);
    return roles;
}

// A view of the string's bytes, not a copy; it is valid only while the string lives, which here is
// *animation for the rest of the install.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

// The menu's labels, in the same filtered order as windowsRoles, so that label i installs role i.
std::vector<Text> Form1::pointerRoleNames() {
    std::vector<Text> names;
    for (const formats::CursorRole* role : windowsRoles())
        names.push_back(fromUtf8(role->russianName));
    return names;
}

// The animation goes into the theme, never to the output file; the pointer
// shown over the box stays the editor's own.
void Form1::Picture3_InstallPointer(std::size_t index) {
    const auto roles = windowsRoles();
    // A stale or out-of-range index, or a menu that is not offered or enabled, does nothing.
    if (!Picture3_MenuOffered() || !Picture3_MenuEnabled() || index >= roles.size())
        return;
    const formats::CursorRole& role = *roles[index];
    const Text roleName = fromUtf8(role.russianName);
    const auto content = checkedAnimation();
    if (!content)
        return;
    const auto animation = formats::buildAni(*content, platform.frames);
    if (!animation) {
        platform.window.showMessage(writeErrorMessage(animation.error()));
        return;
    }
    const auto xcursor = formats::xcursorOfFile(bytesOf(*animation));
    if (!xcursor) {
        platform.window.showMessage(pointerNotInstalledMessage(roleName, xcursor.error()));
        return;
    }
    DesktopCursors& desktop = platform.desktopCursors;
    // A relative folder would put the theme wherever the program was started.
    const std::filesystem::path folder = desktop.themesFolder();
    // themesFolder gives a relative path when neither HOME nor XDG_DATA_HOME is set, which is what
    // the message reports.
    if (!folder.is_absolute()) {
        platform.window.showMessage(noThemesFolderMessage(roleName));
        return;
    }
    const formats::CursorTheme theme{folder, kPointerTheme, desktop.currentTheme()};
    const auto installed = formats::installCursorRole(theme, role.name, *xcursor);
    if (!installed) {
        platform.window.showMessage(pointerNotInstalledMessage(roleName, installed.error()));
        return;
    }

    const Text themeName = fromUtf8(kPointerTheme);
    const Text done = pointerInstalledMessage(roleName, themeName);
    // When the desktop cannot switch themes itself, the user gets the manual steps and only a
    // close button.
    if (!desktop.canTurnOn()) {
        platform.window.askChoice(done + U"\n\n" + turnThemeOnByHandMessage(themeName),
                                  {kCloseButton});
        return;
    }
    // askChoice returns the pressed button's position, so 0 is the turn-on button; close or any
    // other answer ends here.
    if (platform.window.askChoice(done, {kTurnThemeOnButton, kCloseButton}) != 0u)
        return;
    if (const auto on = desktop.turnOn(kPointerTheme); !on)
        platform.window.showMessage(themeNotTurnedOnMessage(themeName, on.error()));
}

} // namespace editor
