/*
 * Tests SystemCursorTheme's order of sources and its two parsers against a temporary home. Home
 * points every place into a fresh TempDir and sets gsettings to a path that does not exist, so a
 * test sees only what it writes. fakeGsettings puts a shell script in gsettings' place to act out
 * a given answer, failure or hang.
 */
#include "current_cursor_theme.h"

#include "test_files.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testing_support::TempDir;
using testing_support::writeBytes;
namespace fs = std::filesystem;

// A stand-in for gsettings: a script that prints `answer` and exits with `status`.
fs::path fakeGsettings(const TempDir& dir, const std::string& body) {
    const fs::path script = dir / "gsettings";
    writeBytes(script, "#!/bin/sh\n" + body + "\n");
    ::chmod(script.c_str(), 0755);
    return script;
}

struct Home {
    TempDir dir;
    platform::CursorThemePlaces places;
    Home() {
        places.home = dir.path();
        places.configHome = dir / ".config";
        // Running a missing program fails, so by default gsettings gives no answer.
        places.gsettings = dir / "no-such-gsettings";
        fs::create_directories(dir / ".config");
        fs::create_directories(dir / ".icons/default");
    }
    // A new SystemCursorTheme is built on each call, so changes to places take effect at once.
    std::string theme() { return platform::SystemCursorTheme(places).name(); }
};

// Each place answers when those before it say nothing.
TEST(CurrentCursorTheme, AsksEachPlaceInTurn) {
    Home home;
    EXPECT_EQ(home.theme(), "");
    // Sources are added from the lowest priority up, and each new one must take over from the one
    // before.
    writeBytes(home.dir / ".icons/default/index.theme", "[Icon Theme]\nInherits = DMZ-White\n");
    EXPECT_EQ(home.theme(), "DMZ-White");
    writeBytes(home.dir / ".config/kcminputrc", "[Keyboard]\ncursorTheme=no\n[Mouse]\n"
                                                "cursorSize=24\ncursorTheme=breeze_cursors\n");
    EXPECT_EQ(home.theme(), "breeze_cursors");
    home.places.gsettings = fakeGsettings(home.dir, "echo \"'Adwaita'\"");
    EXPECT_EQ(home.theme(), "Adwaita");
    home.places.environmentTheme = "Neon";
    EXPECT_EQ(home.theme(), "Neon");
}

// A gsettings that fails, prints nothing useful or hangs is no answer, and
// a hanging one is not waited for past its limit.
TEST(CurrentCursorTheme, AFailingOrHangingGsettingsIsNoAnswer) {
    Home home;
    writeBytes(home.dir / ".config/kcminputrc", "[Mouse]\ncursorTheme=breeze_cursors\n");
    for (const std::string body :
         {"echo \"'Adwaita'\"; exit 1", "echo 'No such schema' >&2; exit 1", "echo ''",
          "echo \"''\"", "exec sleep 30"}) {
        home.places.gsettings = fakeGsettings(home.dir, body);
        // With 0.3 seconds, the sleeping script is killed long before the 5-second check below,
        // while the other scripts finish at once.
        home.places.gsettingsSeconds = 0.3;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(home.theme(), "breeze_cursors") << body;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << body;
    }
}

// The arguments reach gsettings as they are, with no shell between.
TEST(CurrentCursorTheme, RunsGsettingsWithItsArguments) {
    Home home;
    home.places.gsettings = fakeGsettings(
        home.dir, "[ \"$*\" = 'get org.gnome.desktop.interface cursor-theme' ] && echo \"'ok'\"");
    EXPECT_EQ(home.theme(), "ok");
}

TEST(CurrentCursorTheme, ReadsTheirTexts) {
    EXPECT_EQ(platform::gsettingsString("'Adwaita'\n"), "Adwaita");
    EXPECT_EQ(platform::gsettingsString("\"Bibata Modern\""), "Bibata Modern");
    // '' parses to an empty string, not to nothing; name() then drops it through nonEmpty.
    EXPECT_EQ(platform::gsettingsString("''"), "");
    EXPECT_EQ(platform::gsettingsString("Adwaita"), std::nullopt);
    // A backslash inside the quotes makes the whole value rejected.
    EXPECT_EQ(platform::gsettingsString("'it\\'s'"), std::nullopt);
    EXPECT_EQ(platform::gsettingsString("'"), std::nullopt);

    const std::string ini = "# comment\r\n[Mouse]\r\n cursorTheme = Oxygen White \r\n[Other]\r\n"
                            "cursorTheme=x\n";
    EXPECT_EQ(platform::iniValue(ini, "Mouse", "cursorTheme"), "Oxygen White");
    EXPECT_EQ(platform::iniValue(ini, "Mouse", "cursorSize"), std::nullopt);
    // A key that comes before any section header belongs to no section and is not found.
    EXPECT_EQ(platform::iniValue("cursorTheme=x\n", "Mouse", "cursorTheme"), std::nullopt);
}

} // namespace
