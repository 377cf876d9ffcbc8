/*
 * Runs the commands that install cursors into the user's Xcursor themes without a display.
 * answerInstallCommands reads argv by hand, builds an InstallContext from the icons folder, the
 * current theme and optional sizes, and hands over to printRoles, installCursor or installScheme.
 * Both installers check the theme name and the icons folder, refuse a source that is already the
 * theme's own role file, convert through xcursorOfPath, and write with installCursorRole before
 * telling how to select the theme. installScheme reads the folder's install.inf, matches its file
 * names without regard to case, and converts every file before writing any.
 */
#include "install_commands.h"

#include "current_cursor_theme.h"
#include "cursor_roles.h"
#include "cursor_theme.h"
#include "file_access.h"
#include "system_desktop_cursors.h"
#include "xcursor_command.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

namespace aniframe {
namespace {

// These usage lines are appended by usageError to each argument error of their command.
constexpr std::string_view kUsageCursor =
    "aniframe --install-cursor IN --theme NAME --role ROLE [--sizes LIST]";
constexpr std::string_view kUsageTheme =
    "aniframe --install-theme FOLDER [--theme NAME] [--inf-encoding cp1251] [--sizes LIST]";
// A scheme folder holds some twenty files; this only bounds a folder that
// is not one.
constexpr std::size_t kMaxFolderEntries = 100000;

// Writes the message with the program's prefix to the given stream and returns exit status 1 for
// the caller to pass on.
int fail(std::FILE* err, const std::string& message) {
    std::fprintf(err, "aniframe: %s\n", message.c_str());
    return 1;
}

// The name as a shell word: quoted unless it is plain.
std::string shellWord(const std::string& name) {
    // all_of is true for an empty name, but theme names reach this point only after
    // themeNameProblem has accepted them.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.' || c == '+';
    });
    if (plain)
        return name;
    // Single quotes, with each quote inside closed, escaped and reopened. For example, it's
    // becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : name)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void tellHowToChoose(std::FILE* out, const std::string& theme) {
    // The same quoted word is used in all three suggestions, for GNOME, KDE Plasma and
    // XCURSOR_THEME.
    const std::string word = shellWord(theme);
    std::fprintf(out,
                 "To use it on GNOME: gsettings set org.gnome.desktop.interface cursor-theme %s; "
                 "on KDE Plasma: plasma-apply-cursortheme %s\n"
                 "Elsewhere: XCURSOR_THEME=%s in the environment (for example in ~/.profile)\n",
                 word.c_str(), word.c_str(), word.c_str());
}

// An empty result means the name is acceptable, and callers test it with empty(). A non-empty
// result is the whole message.
std::string themeNameProblem(const std::string& name) {
    if (!formats::isThemeName(name))
        return "'" + name + "' cannot be a theme name: it is one folder name, not empty, not '.' " +
               "or '..', without '/', NUL or control characters";
    return {};
}

void warnAliasesLeft(std::FILE* err, const formats::InstalledRole& installed) {
    // For each alias the install left alone because it is a regular file rather than a link, the
    // full path is named on err.
    for (const std::string& alias : installed.aliasesLeft)
        std::fprintf(err,
                     "aniframe: warning: '%s' is a file, not a link: left as it is, so it is not "
                     "this cursor\n",
                     (installed.file.parent_path() / alias).c_str());
}

formats::Result<std::string> xcursorOfPath(const std::filesystem::path& path,
                                           const XcursorSizes& sizes) {
    // Reads at most kMaxCursorFile bytes. A read error is passed on unchanged, and conversion is
    // left to xcursorOfFile with the requested sizes.
    auto bytes = formats::readWholeFile(path, kMaxCursorFile);
    if (!bytes)
        return bytes.error();
    return xcursorOfFile(*bytes, sizes);
}

formats::CursorTheme themeOf(const InstallContext& context, const std::string& name) {
    // The target theme is built from the icons folder and the chosen name, together with the name
    // of the current theme.
    return {context.iconsFolder, name, context.currentTheme.name()};
}

// The regular files of a folder by their names in lower case; of names that
// differ only in case, the first in byte order.
formats::Result<std::map<std::string, std::filesystem::path>>
filesByLowerName(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // The loop ends on the first iteration error, which is then reported for the whole folder
    // after the loop.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (files.size() >= kMaxFolderEntries)
            break;
        // An entry whose type cannot be read is skipped rather than failing the folder.
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            files.push_back(it->path());
    }
    if (ec)
        return formats::Error{formats::Error::Kind::ReadFile, folder, ec.value()};
    // Sorting first makes emplace, which never overwrites, keep the first name in byte order. For
    // example, with ARROW.CUR and arrow.cur, 'A' (65) sorts before 'a' (97), so ARROW.CUR is kept.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::filesystem::path> byName;
    for (const auto& file : files)
        byName.emplace(formats::lowerAscii(file.filename().string()), file);
    return byName;
}

// A role and its converted file, which stays in the map of converted files.
struct RoleFile {
    // The role comes from the table of roles that the formats functions return.
    const formats::CursorRole* role;
    // This views a string owned by the map of converted files. std::map nodes do not move on
    // insert, so the view stays valid while that map lives.
    std::string_view xcursor;
};

} // namespace

int printRoles(std::FILE* out) {
    // Each row is padded to fixed column widths, and "-" stands in for an empty field so the
    // columns stay aligned.
    std::fprintf(out, "%-14s %-56s %-12s %s\n", "ROLE", "ALIASES", "WINDOWS", "RUSSIAN");
    for (const formats::CursorRole& role : formats::cursorRoles()) {
        std::string aliases;
        for (std::string_view alias : role.aliases)
            aliases += (aliases.empty() ? "" : " ") + std::string(alias);
        const std::string name(role.name);
        const std::string windows(role.windowsRole.empty() ? "-" : role.windowsRole);
        const std::string russian(role.russianName.empty() ? "-" : role.russianName);
        std::fprintf(out, "%-14s %-56s %-12s %s\n", name.c_str(),
                     aliases.empty() ? "-" : aliases.c_str(), windows.c_str(), russian.c_str());
    }
    return 0;
}

// The name, role and icons folder are all checked before the input is read. Nothing is written
// until the conversion has succeeded.
int installCursor(const std::string& in, const std::string& theme, const std::string& roleName,
                  const InstallContext& context) {
    if (auto problem = themeNameProblem(theme); !problem.empty())
        return fail(context.err, problem);
    const formats::CursorRole* role = formats::findCursorRole(roleName);
    // An unknown role is refused with every known role name listed, comma-separated, in the
    // table's order.
    if (!role) {
        std::string names;
        for (const formats::CursorRole& known : formats::cursorRoles())
            names += (names.empty() ? "" : ", ") + std::string(known.name);
        return fail(context.err, "no pointer role '" + roleName + "'; the roles are " + names +
                                     " (aniframe --roles lists their aliases too)");
    }
    if (context.iconsFolder.empty())
        return fail(context.err, "neither XDG_DATA_HOME nor HOME is set: no folder for themes");

    const formats::CursorTheme target = themeOf(context, theme);
    // sameFile gives an optional answer. Only a definite yes refuses the input; when the answer is
    // unknown, the install goes ahead.
    if (const auto same = formats::sameFile(in, formats::roleFile(target, *role)); same && *same)
        return fail(context.err, "'" + in + "' is the theme's own '" + std::string(role->name) +
                                     "' file: it cannot be installed over itself");
    auto xcursor = xcursorOfPath(in, context.sizes);
    if (!xcursor)
        return fail(context.err, "cannot read '" + in + "': " + describeError(xcursor.error()));
    // The error names both the theme folder and the exact path that failed.
    auto installed = formats::installCursorRole(target, role->name, *xcursor);
    if (!installed)
        return fail(context.err, "cannot install into '" + formats::themeFolder(target).string() +
                                     "': '" + installed.error().path.string() +
                                     "': " + describeError(installed.error()));
    warnAliasesLeft(context.err, *installed);
    std::fprintf(context.out, "Installed '%s' as '%s' of the cursor theme '%s' (%s).\n", in.c_str(),
                 std::string(role->name).c_str(), theme.c_str(), installed->file.c_str());
    tellHowToChoose(context.out, theme);
    return 0;
}

// Returns 0 when every file was found, 2 when some roles were missing or unreadable, and 1 when it
// stops with an error.
int installScheme(const std::filesystem::path& folder, const std::optional<std::string>& themeName,
                  formats::InfEncoding encoding, const InstallContext& context) {
    auto files = filesByLowerName(folder);
    if (!files)
        return fail(context.err, "cannot read the folder '" + folder.string() +
                                     "': " + describeError(files.error()));
    // install.inf is found in any letter case, because the map keys are lower-case names.
    const auto inf = files->find("install.inf");
    if (inf == files->end())
        return fail(context.err, "no install.inf in '" + folder.string() +
                                     "': a Windows cursor scheme comes with one");
    auto bytes = formats::readWholeFile(inf->second, formats::kInfMaxBytes);
    if (!bytes)
        return fail(context.err,
                    "cannot read '" + inf->second.string() + "': " + describeError(bytes.error()));
    auto scheme = formats::readCursorScheme(*bytes, encoding);
    if (!scheme)
        return fail(context.err,
                    "cannot read '" + inf->second.string() + "': " + describeError(scheme.error()));
    // A name given with --theme takes the place of the scheme's own name.
    const std::string theme = themeName ? *themeName : scheme->name;
    if (theme.empty())
        return fail(context.err,
                    "'" + inf->second.string() +
                        "' gives the scheme no name: name the theme with --theme NAME");
    if (auto problem = themeNameProblem(theme); !problem.empty())
        return fail(context.err, problem + (themeName ? "" : "; name it with --theme NAME"));
    if (context.iconsFolder.empty())
        return fail(context.err, "neither XDG_DATA_HOME nor HOME is set: no folder for themes");

    // Everything is read and converted before anything is written, so that
    // a scheme no file of which can be read leaves the theme as it was.
    const formats::CursorTheme target = themeOf(context, theme);
    std::vector<RoleFile> roles;
    // A file that several roles share is converted only once: later roles find it in this map by
    // its path.
    std::map<std::filesystem::path, std::string> converted; // one file may fill several roles
    bool missing = false;
    for (const formats::SchemeFile& file : scheme->files) {
        // Windows roles with no matching cursor role are skipped and do not count as missing.
        const formats::CursorRole* role = formats::roleOfWindowsRole(file.windowsRole);
        if (!role)
            continue; // Pin and Person: no Linux desktop asks for them
        const auto found = files->find(formats::lowerAscii(file.fileName));
        // An entry with an empty file name, or one naming no file in the folder, is reported and
        // counted as missing. The remaining roles are still tried.
        if (file.fileName.empty() || found == files->end()) {
            std::fprintf(context.err, "aniframe: %s: '%s' is not in '%s'\n",
                         file.windowsRole.c_str(), file.path.c_str(), folder.c_str());
            missing = true;
            continue;
        }
        // Refusing here returns 1 before anything has been written.
        if (const auto same = formats::sameFile(found->second, formats::roleFile(target, *role));
            same && *same)
            return fail(context.err, "'" + found->second.string() + "' is the theme's own '" +
                                         std::string(role->name) +
                                         "' file: it cannot be installed over itself");
        auto known = converted.find(found->second);
        if (known == converted.end()) {
            auto xcursor = xcursorOfPath(found->second, context.sizes);
            if (!xcursor) {
                std::fprintf(context.err, "aniframe: %s: cannot read '%s': %s\n",
                             file.windowsRole.c_str(), found->second.c_str(),
                             describeError(xcursor.error()).c_str());
                missing = true;
                continue;
            }
            // The converted bytes are moved into the map, which owns them from then on for the
            // views in roles.
            known = converted.emplace(found->second, std::move(*xcursor)).first;
        }
        roles.push_back({role, known->second});
    }
    // When every role failed, the result is 1 and the theme is left untouched.
    if (roles.empty())
        return fail(context.err, "no file of the scheme '" + scheme->name +
                                     "' could be read: nothing installed");

    // Roles are written in the order the scheme lists them, each from its shared converted bytes.
    for (const RoleFile& role : roles) {
        auto installed = formats::installCursorRole(target, role.role->name, role.xcursor);
        if (!installed)
            return fail(context.err, "cannot install into '" +
                                         formats::themeFolder(target).string() + "': '" +
                                         installed.error().path.string() +
                                         "': " + describeError(installed.error()));
        warnAliasesLeft(context.err, *installed);
    }
    std::fprintf(
        context.out, "Installed %zu pointers of the scheme '%s' as the cursor theme '%s' (%s).\n",
        roles.size(), scheme->name.c_str(), theme.c_str(), formats::themeFolder(target).c_str());
    tellHowToChoose(context.out, theme);
    // Roles that were missing still leave the rest installed, and the status 2 tells the caller
    // so.
    return missing ? 2 : 0;
}

std::optional<int> answerInstallCommands(int argc, char** argv) {
    // nullopt lets main go on to the other commands and the window.
    if (argc < 2)
        return std::nullopt;
    const std::string_view command = argv[1];
    if (command != "--install-cursor" && command != "--install-theme" && command != "--roles")
        return std::nullopt;
    if (command == "--roles") {
        // --roles must be the whole command line, so any extra argument is refused.
        if (argc != 2)
            return fail(stderr, "--roles takes nothing more: aniframe --roles");
        return printRoles(stdout);
    }

    // The first argument after the command is its file or folder; then
    // options with their values, each at most once.
    const std::string_view usage = command == "--install-cursor" ? kUsageCursor : kUsageTheme;
    auto usageError = [&](const std::string& what) {
        return fail(stderr, what + ": " + std::string(usage));
    };
    if (argc < 3)
        return usageError(std::string(command) + " needs a " +
                          (command == "--install-cursor" ? "file" : "folder"));
    std::map<std::string, std::string> options;
    // argv[2] is always the file or folder, even when it starts with a dash, so options start at
    // argv[3]. For example, "--theme=mine" splits at the '=' into the option and its value, while
    // "--theme mine" takes the next argument as the value.
    for (int i = 3; i < argc;) {
        std::string option = argv[i++];
        std::optional<std::string> value;
        if (const auto equals = option.find('='); equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        // --role is accepted only by --install-cursor and --inf-encoding only by --install-theme.
        // --theme and --sizes go with both.
        const bool known =
            option == "--theme" || option == "--sizes" ||
            (command == "--install-cursor" ? option == "--role" : option == "--inf-encoding");
        if (!known)
            return usageError("unexpected argument '" + option + "'");
        if (!value && i >= argc)
            return usageError(option + " needs a value");
        if (!value)
            value = argv[i++];
        // emplace fails for an option already present, so "--theme a --theme=b" is refused.
        if (!options.emplace(option, *value).second)
            return usageError(option + " given twice");
    }

    // current stays on this stack frame for as long as the context holds a reference to it.
    platform::SystemCursorTheme current;
    InstallContext context{platform::userIconsFolder(), current};
    if (auto list = options.find("--sizes"); list != options.end()) {
        // An invalid list stops the command before anything is read or written.
        auto sizes = parseSizeList(list->second);
        if (!sizes)
            return fail(stderr, "--sizes " + list->second + ": " + describeError(sizes.error()));
        context.sizes = std::move(*sizes);
    }
    if (command == "--install-cursor") {
        if (!options.contains("--theme") || !options.contains("--role"))
            return usageError("--install-cursor needs --theme and --role");
        // operator[] finds both entries here, because contains has just checked for them.
        return installCursor(argv[2], options["--theme"], options["--role"], context);
    }
    // The default is cp1252. Names are compared in lower case, so "CP1251" and "Windows-1251" are
    // accepted too.
    formats::InfEncoding encoding = formats::InfEncoding::Windows1252;
    if (auto chosen = options.find("--inf-encoding"); chosen != options.end()) {
        const std::string name = formats::lowerAscii(chosen->second);
        if (name == "cp1251" || name == "windows-1251")
            encoding = formats::InfEncoding::Windows1251;
        else if (name != "cp1252" && name != "windows-1252")
            return usageError("--inf-encoding is cp1251 or cp1252, not '" + chosen->second + "'");
    }
    std::optional<std::string> theme;
    if (auto named = options.find("--theme"); named != options.end())
        theme = named->second;
    // The theme stays empty unless --theme was given, in which case installScheme uses the
    // scheme's own name instead.
    return installScheme(argv[2], theme, encoding, context);
}

} // namespace aniframe
