#pragma once

#include "platform.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where the user's pointer theme is written down. The defaults are the
// system's; tests point them elsewhere.
struct CursorThemePlaces {
    // XCURSOR_THEME, which libXcursor itself obeys first.
    std::optional<std::string> environmentTheme;
    // The home folder, for KDE's ~/.config/kcminputrc (or $XDG_CONFIG_HOME's)
    // and ~/.icons/default/index.theme.
    std::string home;
    std::string configHome;
    // GNOME's settings tool, run with its arguments, no shell; a missing one
    // is no answer.
    std::string gsettings = "gsettings";
    double gsettingsSeconds = 2.0;
};

// The places of this process's environment.
CursorThemePlaces systemCursorThemePlaces();

// Asks in turn XCURSOR_THEME, GNOME's
// `gsettings get org.gnome.desktop.interface cursor-theme`, KDE's
// kcminputrc [Mouse] cursorTheme and ~/.icons/default/index.theme's
// Inherits=; the first that names a theme answers.
class SystemCursorTheme : public editor::CurrentCursorTheme {
  public:
    explicit SystemCursorTheme(CursorThemePlaces places = systemCursorThemePlaces());
    std::string name() override;

  private:
    CursorThemePlaces places_;
};

// The value of `key` in `[section]` of an INI-like text (KDE's config files,
// index.theme); nothing when absent.
std::optional<std::string> iniValue(std::string_view text, std::string_view section,
                                    std::string_view key);

// A GVariant string as gsettings prints it ('Adwaita'), unquoted.
std::optional<std::string> gsettingsString(std::string_view printed);

} // namespace platform
