#pragma once

#include "inf_reader.h"
#include "platform.h"
#include "xcursor_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace aniframe {

// Where the install commands put themes and what they ask and tell.
struct InstallContext {
    // $XDG_DATA_HOME/icons, by default ~/.local/share/icons.
    std::filesystem::path iconsFolder;
    editor::CurrentCursorTheme& currentTheme;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    // The sizes the cursors are converted to, as --xcursor's.
    XcursorSizes sizes = std::nullopt;
};

// aniframe --roles: the table of roles, one a line.
int printRoles(std::FILE* out);

// aniframe --install-cursor IN --theme NAME --role ROLE [--sizes LIST]. The exit status:
// 0, or 1 with the reason on the context's err.
int installCursor(const std::string& in, const std::string& theme, const std::string& role,
                  const InstallContext& context);

// aniframe --install-theme FOLDER [--theme NAME] [--sizes LIST]: the Windows scheme that
// FOLDER's install.inf names, as a theme. 0; 2 when files of the scheme were
// missing or unreadable (each is named) and the rest was installed; 1 when
// nothing was written.
int installScheme(const std::filesystem::path& folder, const std::optional<std::string>& theme,
                  formats::InfEncoding encoding, const InstallContext& context);

// Runs --install-cursor, --install-theme or --roles when the command line
// starts with one, before anything of Qt: they need no display. The exit
// status, or nothing for any other command line.
std::optional<int> answerInstallCommands(int argc, char** argv);

} // namespace aniframe
