#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace formats {

// One pointer role of a Linux cursor theme: the file a theme holds for it,
// named by its CSS name, and the older X11 names that desktops and toolkits
// also ask for, which a theme gives as links to that file. Roles that a
// Windows scheme can fill name the scheme's role and the name Russian users
// know it by from their mouse settings (UTF-8); Linux-only roles leave both
// empty.
struct CursorRole {
    std::string_view name;
    std::span<const std::string_view> aliases;
    std::string_view windowsRole;
    std::string_view russianName;
};

// The one table of roles: first the fifteen of a Windows scheme, in the order
// of its mouse settings, then the Linux-only ones.
std::span<const CursorRole> cursorRoles();

// The role a CSS name or one of its aliases names (letter case counts, as it
// does for file names), or nullptr.
const CursorRole* findCursorRole(std::string_view nameOrAlias);

// The role of a Windows scheme's role name (Arrow, IBeam …; any letter case),
// or nullptr, also for the scheme roles no Linux theme has (Pin, Person).
const CursorRole* roleOfWindowsRole(std::string_view windowsRole);

// The Windows role names in the order a scheme's list of files gives them.
std::span<const std::string_view> windowsSchemeRoles();

} // namespace formats
