#pragma once

#include "error.h"

#include <filesystem>
#include <string>

namespace editor {

// The user's cursor themes and the desktop's setting of the one in use.
class DesktopCursors {
  public:
    virtual ~DesktopCursors() = default;
    // The folder of the user's own themes ($XDG_DATA_HOME/icons).
    virtual std::filesystem::path themesFolder() = 0;
    // The cursor theme in use now; empty when it cannot be told.
    virtual std::string currentTheme() = 0;
    // Whether this desktop has a way to turn a cursor theme on.
    virtual bool canTurnOn() = 0;
    // Turns the theme on for the user's session. RunProgram when the
    // desktop's program fails: path names it, detail holds its last error line.
    virtual formats::Status turnOn(const std::string& theme) = 0;
};

// For an editor that installs no pointers.
inline DesktopCursors& noDesktopCursors() {
    struct Nothing : DesktopCursors {
        std::filesystem::path themesFolder() override { return {}; }
        std::string currentTheme() override { return {}; }
        bool canTurnOn() override { return false; }
        formats::Status turnOn(const std::string&) override {
            return formats::Error{formats::Error::Kind::RunProgram};
        }
    };
    static Nothing nothing;
    return nothing;
}

} // namespace editor
