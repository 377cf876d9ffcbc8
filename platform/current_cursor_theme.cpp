/*
 * Finds the name of the user's pointer theme by asking several sources in a fixed order and taking
 * the first one that gives a non-empty name. SystemCursorTheme::name first takes the environment
 * value held in its places. It then runs gsettings through runProgram under a time limit and
 * unquotes what it prints with gsettingsString. Last it reads kcminputrc and index.theme through
 * readConfig, picking one key from each with iniValue. A source that fails, times out, is missing
 * or yields an empty name falls through to the next, and when none answers the name is empty.
 */
#include "current_cursor_theme.h"

#include "file_access.h"
#include "run_program.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Far longer than any settings file or any answer of gsettings.
constexpr std::uint64_t kMaxConfigFile = 1 << 20;

// Strips blanks, tabs and line ends from both ends, and text made only of those gives an empty
// view. For "  a b \r\n", first is 2 and last is 4, which gives "a b".
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<std::string> readConfig(const std::string& path) {
    // Any failure that readWholeFile reports gives nothing here, and name() then moves on to the
    // next place.
    auto bytes = formats::readWholeFile(path, kMaxConfigFile);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// What a program prints on its standard output, or nothing when it cannot
// be started, fails or takes longer than `seconds` (it is then killed).
std::optional<std::string> outputOf(const std::vector<std::string>& arguments, double seconds) {
    // Only a run that ends in time with status 0 gives text; runProgram's error is dropped,
    // because name() only needs to know that this source gave no answer.
    auto run = runProgram(arguments, seconds);
    if (!run)
        return std::nullopt;
    return std::move(*run);
}

// Treats an empty name like no name, so an empty answer from one source (gsettings printing '' for
// example) lets the next source answer.
std::optional<std::string> nonEmpty(std::optional<std::string> name) {
    if (name && !name->empty())
        return name;
    return std::nullopt;
}

} // namespace

CursorThemePlaces systemCursorThemePlaces() {
    CursorThemePlaces places;
    if (const char* theme = std::getenv("XCURSOR_THEME"))
        places.environmentTheme = theme;
    if (const char* home = std::getenv("HOME"))
        places.home = home;
    // A relative or empty XDG_CONFIG_HOME is passed over like an unset one and falls back to
    // HOME/.config; with neither set, configHome stays empty and kcminputrc is never read.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        places.configHome = config;
    else if (!places.home.empty())
        places.configHome = places.home + "/.config";
    return places;
}

SystemCursorTheme::SystemCursorTheme(CursorThemePlaces places) : places_(std::move(places)) {}

// An earlier source wins over every later one, even when both name a theme.
std::string SystemCursorTheme::name() {
    if (places_.environmentTheme && !places_.environmentTheme->empty())
        return *places_.environmentTheme;
    // The schema and key reach gsettings as separate arguments with no shell, and the program is
    // killed after gsettingsSeconds; its output must still be a quoted string.
    if (auto printed =
            outputOf({places_.gsettings, "get", "org.gnome.desktop.interface", "cursor-theme"},
                     places_.gsettingsSeconds))
        if (auto theme = nonEmpty(gsettingsString(*printed)))
            return *theme;
    if (!places_.configHome.empty())
        if (auto text = readConfig(places_.configHome + "/kcminputrc"))
            if (auto theme = nonEmpty(iniValue(*text, "Mouse", "cursorTheme")))
                return *theme;
    if (!places_.home.empty())
        if (auto text = readConfig(places_.home + "/.icons/default/index.theme"))
            if (auto theme = nonEmpty(iniValue(*text, "Icon Theme", "Inherits")))
                return *theme;
    return {};
}

// Walks the text line by line, each line trimmed, and tracks whether the last section header
// matched `section` exactly. The first matching key in that section wins, with its value trimmed.
// Keys that come before any header are never matched.
std::optional<std::string> iniValue(std::string_view text, std::string_view section,
                                    std::string_view key) {
    bool inSection = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // The last line need not end in a newline; after it the view is emptied, which ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.starts_with('[')) {
            // A malformed header such as "[Mouse" still ends the current section, since inSection
            // turns false.
            inSection = line.size() >= 2 && line.ends_with(']') &&
                        line.substr(1, line.size() - 2) == section;
            continue;
        }
        if (!inSection || line.starts_with('#') || line.starts_with(';'))
            continue;
        const auto equals = line.find('=');
        // Lines without '=' are skipped. For " cursorTheme = Oxygen White ", the key compares as
        // "cursorTheme" and the value is "Oxygen White".
        if (equals != std::string_view::npos && trimmed(line.substr(0, equals)) == key)
            return std::string(trimmed(line.substr(equals + 1)));
    }
    return std::nullopt;
}

// Accepts only trimmed text wrapped in one matching pair of single or double quotes. "'Adwaita'\n"
// gives "Adwaita", "''" gives an empty string, and unquoted text or a single quote character gives
// nothing.
std::optional<std::string> gsettingsString(std::string_view printed) {
    std::string_view value = trimmed(printed);
    if (value.size() < 2 || value.front() != value.back() ||
        (value.front() != '\'' && value.front() != '"'))
        return std::nullopt;
    value = value.substr(1, value.size() - 2);
    // A theme name has no quotes or backslashes; one that does is no name to trust.
    if (value.find_first_of("'\"\\") != std::string_view::npos)
        return std::nullopt;
    return std::string(value);
}

} // namespace platform
