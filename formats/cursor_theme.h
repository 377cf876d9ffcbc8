#pragma once

#include "cursor_roles.h"
#include "error.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

// True for a name that is one folder or file name: not empty, not "." or
// "..", without '/' and without a NUL byte. Anything else could write
// outside the folder it is meant for.
bool isSingleName(std::string_view name);

// A single name without control characters, which would break index.theme's
// lines: what a theme may be called.
bool isThemeName(std::string_view name);

// A user's cursor theme: the folder `iconsFolder/name`, as desktops look
// for themes (~/.local/share/icons), and the theme it falls back on for the
// roles it does not hold.
struct CursorTheme {
    std::filesystem::path iconsFolder;
    std::string name;
    // The theme the user has now; "default" is used in its place when it is
    // empty or the theme itself (a theme that inherits itself is a loop).
    std::string inherits;
};

// The theme's folder, its cursors folder and a role's own file in it.
std::filesystem::path themeFolder(const CursorTheme& theme);
std::filesystem::path roleFile(const CursorTheme& theme, const CursorRole& role);

// The index.theme written into a theme that has none.
std::string indexThemeText(const CursorTheme& theme);

// What installing one role did beside writing its file.
struct InstalledRole {
    std::filesystem::path file;
    // Alias names that are regular files, not links: someone put them there,
    // so they are left alone, and the caller tells the user.
    std::vector<std::string> aliasesLeft;
    bool wroteIndex = false;
};

// Installs the Xcursor bytes as the role's file (`cursors/<CSS name>`),
// replaced in one step, and its alias names as relative symbolic links to it
// (an older link is replaced). Writes index.theme only when the theme has
// none. Nothing else of the theme is touched.
//
// BadName, with nothing written, for a theme name that is no single name or
// holds a control character (it would break index.theme's lines), or a role that is not in the
// table (looked up by CSS name or alias); CreateOutput (path: the folder or link that could not be
// made), WriteOutput or ReadOnlyOutput otherwise. When the theme's folder cannot be written,
// nothing is changed.
Result<InstalledRole> installCursorRole(const CursorTheme& theme, std::string_view role,
                                        std::string_view xcursor);

} // namespace formats
