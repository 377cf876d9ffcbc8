#pragma once

#include "desktop_cursors.h"

namespace platform {

// The folder desktops look for a user's themes in: $XDG_DATA_HOME/icons when
// that is absolute (a relative one is to be ignored, as the base directory
// rules say), else ~/.local/share/icons; empty when HOME is not set either.
std::filesystem::path userIconsFolder();

// The user's themes under $XDG_DATA_HOME/icons, and the desktop's own program
// for the theme in use: gsettings where GNOME's interface settings are
// installed, plasma-apply-cursortheme on KDE Plasma.
class SystemDesktopCursors : public editor::DesktopCursors {
  public:
    std::filesystem::path themesFolder() override;
    std::string currentTheme() override;
    bool canTurnOn() override;
    formats::Status turnOn(const std::string& theme) override;

  private:
    enum class Way { None, Gnome, Plasma };
    Way way();
};

} // namespace platform
