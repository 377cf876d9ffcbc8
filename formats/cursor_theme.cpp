/*
 * Installs one cursor into a theme folder laid out as <icons>/<theme>/cursors. It writes the
 * role's file, links the role's X11 aliases to it and creates index.theme when there is none.
 * Every file is written through OutputFile as open, write, commit. Names are checked before they
 * become path components. Existing symlinks are replaced rather than followed, and other entries
 * standing at alias names are left alone and reported in aliasesLeft.
 */
#include "cursor_theme.h"

#include "output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace formats {
namespace {

constexpr std::string_view kFallbackTheme = "default";

// A line break would end index.theme's line early and start a key of its own.
bool hasControlCharacter(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

std::string inheritedTheme(const CursorTheme& theme) {
    // Example: a theme "mine" that inherits "mine", or inherits an empty name, gets "default", so
    // it never names itself.
    if (theme.inherits.empty() || theme.inherits == theme.name || !isThemeName(theme.inherits))
        return std::string(kFallbackTheme);
    return theme.inherits;
}

Error badName(std::string_view name, std::string detail) {
    Error e{Error::Kind::BadName, std::filesystem::path(std::string(name))};
    e.detail = std::move(detail);
    return e;
}

enum class Found { Nothing, Link, Other, Unknown };

// lstat rather than stat, so a link counts as a link even when its target is missing. Any failure
// other than ENOENT is Unknown, and its errno is handed back through error.
Found whatIsAt(const std::filesystem::path& path, int& error) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0)
        return S_ISLNK(st.st_mode) ? Found::Link : Found::Other;
    error = errno;
    return errno == ENOENT ? Found::Nothing : Found::Unknown;
}

// Each step runs only after the previous one succeeds, and the first failure's status is returned.
Status writeFile(const std::filesystem::path& target, std::string_view bytes) {
    OutputFile out;
    Status status = out.open(target);
    if (status)
        status = out.write(bytes);
    if (status)
        status = out.commit();
    return status;
}

// A link made beside its place, then renamed over whatever link was there:
// a desktop that looks the name up meanwhile finds the old link or the new.
Status placeLink(const std::filesystem::path& link, const std::string& to) {
    const std::filesystem::path temporary =
        link.parent_path() / ("." + link.filename().string() + ".aniframe-link");
    ::unlink(temporary.c_str());
    if (::symlink(to.c_str(), temporary.c_str()) != 0)
        return Error{Error::Kind::CreateOutput, link, errno};
    if (::rename(temporary.c_str(), link.c_str()) != 0) {
        // errno is saved first, because the cleanup unlink may overwrite it.
        const int cause = errno;
        ::unlink(temporary.c_str());
        return Error{Error::Kind::CreateOutput, link, cause};
    }
    return done();
}

} // namespace

bool isSingleName(std::string_view name) {
    // The two-character view includes the NUL byte, which a plain literal would drop at its
    // terminator.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool isThemeName(std::string_view name) {
    return isSingleName(name) && !hasControlCharacter(name);
}

std::filesystem::path themeFolder(const CursorTheme& theme) {
    return theme.iconsFolder / theme.name;
}

std::filesystem::path roleFile(const CursorTheme& theme, const CursorRole& role) {
    return themeFolder(theme) / "cursors" / std::string(role.name);
}

std::string indexThemeText(const CursorTheme& theme) {
    // Example: a theme "mine" with no inherits gives "[Icon Theme]\nName=mine\nComment=Pointers
    // installed by aniframe\nInherits=default\n".
    return "[Icon Theme]\nName=" + theme.name + "\nComment=Pointers installed by aniframe\n" +
           "Inherits=" + inheritedTheme(theme) + "\n";
}

Result<InstalledRole> installCursorRole(const CursorTheme& theme, std::string_view roleName,
                                        std::string_view xcursor) {
    if (!isThemeName(theme.name))
        return badName(theme.name, "a theme name is one folder name: not empty, not '.' or "
                                   "'..', without '/', NUL or control characters");
    // Only a name found in the table reaches a path, so roleName itself is never used as a file
    // name.
    const CursorRole* role = findCursorRole(roleName);
    if (!role)
        return badName(roleName, "no pointer role of that name (aniframe --roles lists them)");

    InstalledRole installed;
    installed.file = roleFile(theme, *role);
    const std::filesystem::path cursors = installed.file.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(cursors, ec);
    if (ec)
        return Error{Error::Kind::CreateOutput, cursors, ec.value()};

    // The role's file may be a link into another theme, as themes made by
    // other tools link one role to another: the link is replaced, never the
    // file it points to.
    int lookError = 0;
    // For a link, the new file is staged in the same folder and renamed over the link, which
    // replaces the link and leaves its target as it was. A staged file whose rename fails is
    // removed.
    if (whatIsAt(installed.file, lookError) == Found::Link) {
        const std::filesystem::path staged =
            cursors / ("." + std::string(role->name) + ".aniframe-new");
        Status status = writeFile(staged, xcursor);
        if (status && ::rename(staged.c_str(), installed.file.c_str()) != 0) {
            status = Error{Error::Kind::WriteOutput, installed.file, errno};
            ::unlink(staged.c_str());
        }
        if (!status)
            return status.error();
    } else if (Status status = writeFile(installed.file, xcursor); !status) {
        return status.error();
    }

    for (std::string_view alias : role->aliases) {
        const std::filesystem::path link = cursors / std::string(alias);
        // Alias links point to the bare role name, which resolves inside the same cursors folder.
        // An lstat error stops the install, but the role's file is already in place by then.
        switch (whatIsAt(link, lookError)) {
        case Found::Nothing:
        case Found::Link:
            if (Status status = placeLink(link, std::string(role->name)); !status)
                return status.error();
            break;
        case Found::Other:
            installed.aliasesLeft.emplace_back(alias);
            break;
        case Found::Unknown:
            return Error{Error::Kind::CreateOutput, link, lookError};
        }
    }

    const std::filesystem::path index = themeFolder(theme) / "index.theme";
    // An existing index.theme is never rewritten, even when its Inherits differs. An lstat error
    // also skips the write, without reporting it.
    if (whatIsAt(index, lookError) == Found::Nothing) {
        if (Status status = writeFile(index, indexThemeText(theme)); !status)
            return status.error();
        installed.wroteIndex = true;
    }
    return installed;
}

} // namespace formats
