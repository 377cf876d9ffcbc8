/*
 * Reports and changes the desktop's pointer theme through outside programs. way() picks the tool:
 * plasma-apply-cursortheme on Plasma, otherwise gsettings when its interface key is writable,
 * otherwise the Plasma tool if it is installed at all. canTurnOn and turnOn each call way() again,
 * so each call runs the probes again. currentTheme asks SystemCursorTheme with this process's own
 * places.
 */
#include "system_desktop_cursors.h"

#include "current_cursor_theme.h"
#include "run_program.h"

#include <cerrno>

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

const std::string kGnomeSchema = "org.gnome.desktop.interface";
const std::string kGnomeKey = "cursor-theme";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Keeps only whether the run succeeded or its error, dropping the program's output.
formats::Status ran(const formats::Result<std::string>& run) {
    if (!run)
        return run.error();
    return formats::done();
}

bool onPlasma() {
    // Any XDG_CURRENT_DESKTOP that contains "KDE" counts, including colon-separated lists.
    return environment("XDG_CURRENT_DESKTOP").find("KDE") != std::string::npos;
}

} // namespace

std::filesystem::path userIconsFolder() {
    // An unset or relative XDG_DATA_HOME is not absolute, so the HOME fallback is used instead.
    const std::filesystem::path data = environment("XDG_DATA_HOME");
    if (data.is_absolute())
        return data / "icons";
    const std::string home = environment("HOME");
    if (home.empty())
        return {};
    return std::filesystem::path(home) / ".local" / "share" / "icons";
}

std::filesystem::path SystemDesktopCursors::themesFolder() {
    return userIconsFolder();
}

// gsettings alone does not tell the desktop: it is installed on many that do
// not read GNOME's settings, so Plasma's own program goes first on Plasma.
SystemDesktopCursors::Way SystemDesktopCursors::way() {
    const auto plasma = findProgram("plasma-apply-cursortheme");
    if (plasma && onPlasma())
        return Way::Plasma;
    // Without the schema gsettings fails, saying so.
    if (findProgram("gsettings") && runProgram({"gsettings", "writable", kGnomeSchema, kGnomeKey}))
        return Way::Gnome;
    // Off Plasma and without a usable gsettings, the Plasma tool still serves if it is installed.
    return plasma ? Way::Plasma : Way::None;
}

std::string SystemDesktopCursors::currentTheme() {
    return SystemCursorTheme().name();
}

bool SystemDesktopCursors::canTurnOn() {
    return way() != Way::None;
}

formats::Status SystemDesktopCursors::turnOn(const std::string& theme) {
    switch (way()) {
    case Way::Gnome:
        return ran(runProgram({"gsettings", "set", kGnomeSchema, kGnomeKey, theme}));
    case Way::Plasma:
        return ran(runProgram({"plasma-apply-cursortheme", theme}));
    case Way::None:
        break;
    }
    // With no way found, the error names gsettings with ENOENT.
    return formats::Error{formats::Error::Kind::RunProgram, "gsettings", ENOENT};
}

} // namespace platform
