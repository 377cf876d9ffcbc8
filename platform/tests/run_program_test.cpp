// The desktop's programs, run without a shell: stand-ins written as scripts
// into a folder that PATH alone names.
#include "run_program.h"
#include "system_desktop_cursors.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include <sys/stat.h>

using namespace platform;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

// Sets an environment variable for the life of the object.
class Environment {
  public:
    // Reads the old value before changing anything, so the destructor can put back exactly what
    // the process had, including "unset".
    Environment(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The string getenv returns may not survive the next setenv or unsetenv, so it is copied
        // into saved_ first.
        if (const char* old = std::getenv(name))
            saved_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~Environment() {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; every use here passes a
    // string literal.
    const char* name_;
    std::optional<std::string> saved_;
};

// dir is declared before path, so the folder exists before PATH names it, and PATH is restored
// before the folder is removed. PATH names nothing else, so the scripts call outside programs by
// absolute path.
struct Programs {
    TempDir dir;
    Environment path{"PATH", dir.path().string()};
    // A program that writes each argument on a line of `name`.args, then runs `body`.
    void add(const std::string& name, const std::string& body = "") {
        const auto file = dir / name;
        // The args file is created by the redirection even when there are no arguments, so its
        // absence later means the program never ran. The single quotes keep a temporary path with
        // blanks whole.
        writeBytes(file, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                             (dir / (name + ".args")).string() + "'\n" + body + "\n");
        ::chmod(file.c_str(), 0755);
    }
    std::string arguments(const std::string& name) { return readString(dir / (name + ".args")); }
};

// Arguments with blanks, "$", ";" and "*" must arrive unchanged, which only a run without a shell
// gives. The detail is the last non-empty error line with trailing blanks removed: "last trouble
// " followed by an empty line gives "last trouble".
TEST(RunProgram, PassesArgumentsWholeAndTellsTheLastErrorLine) {
    Programs p;
    p.add("tool",
          "echo printed; echo 'first trouble' >&2; echo 'last trouble  ' >&2; echo >&2; exit 3");
    const auto run = runProgram({"tool", "a b", "$HOME;x", "*"});
    ASSERT_FALSE(run);
    EXPECT_EQ(run.error().kind, formats::Error::Kind::RunProgram);
    EXPECT_EQ(run.error().detail, "last trouble");
    // The error names the program as found through PATH, not as asked for.
    EXPECT_EQ(run.error().path, p.dir / "tool");
    EXPECT_EQ(p.arguments("tool"), "a b\n$HOME;x\n*\n");

    p.add("good", "echo printed; echo 'a warning' >&2");
    const auto good = runProgram({"good"});
    ASSERT_TRUE(good);
    // A successful run yields its standard output; what it wrote to standard error is dropped.
    EXPECT_EQ(*good, "printed\n");
}

TEST(RunProgram, MissingSlowAndKilledPrograms) {
    Programs p;
    const auto missing = runProgram({"nowhere"});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().systemError, ENOENT);

    p.add("slow", "exec /bin/sleep 30");
    // The second argument is the time limit in seconds. exec makes the sleeper the process that is
    // waited on.
    const auto slow = runProgram({"slow"}, 0.2);
    ASSERT_FALSE(slow);
    EXPECT_EQ(slow.error().systemError, ETIMEDOUT);

    p.add("killed", "kill -9 $$");
    const auto killed = runProgram({"killed"});
    ASSERT_FALSE(killed);
    // Death by a signal carries no system error, which sets it apart from a missing or timed-out
    // program.
    EXPECT_EQ(killed.error().systemError, 0);
}

// GNOME's way where gsettings knows its schema, Plasma's on Plasma, and none
// where neither is installed.
TEST(SystemDesktopCursors, TurnsTheThemeOnTheDesktopsWay) {
    // Holds for every block below; the last block sets its own value on top of it.
    Environment desktop("XDG_CURRENT_DESKTOP", "GNOME");
    {
        Programs p;
        SystemDesktopCursors cursors;
        EXPECT_FALSE(cursors.canTurnOn());
        EXPECT_FALSE(cursors.turnOn("aniframe"));
    }
    {
        Programs p;
        p.add("gsettings");
        SystemDesktopCursors cursors;
        EXPECT_TRUE(cursors.canTurnOn());
        ASSERT_TRUE(cursors.turnOn("aniframe"));
        EXPECT_EQ(p.arguments("gsettings"),
                  "set\norg.gnome.desktop.interface\ncursor-theme\naniframe\n");
    }
    {
        Programs p; // gsettings without GNOME's schemas
        p.add("gsettings", "echo 'No such schema “org.gnome.desktop.interface”' >&2; exit 1");
        SystemDesktopCursors cursors;
        EXPECT_FALSE(cursors.canTurnOn());
        p.add("plasma-apply-cursortheme", "echo 'Could not find theme' >&2; exit 1");
        // The same object answers differently once the tool appears, so canTurnOn looks for the
        // tools on each call.
        EXPECT_TRUE(cursors.canTurnOn());
        const auto on = cursors.turnOn("aniframe");
        ASSERT_FALSE(on);
        EXPECT_EQ(on.error().detail, "Could not find theme");
        EXPECT_EQ(p.arguments("plasma-apply-cursortheme"), "aniframe\n");
    }
    {
        Environment plasma("XDG_CURRENT_DESKTOP", "KDE");
        Programs p;
        p.add("gsettings");
        p.add("plasma-apply-cursortheme");
        ASSERT_TRUE(SystemDesktopCursors().turnOn("aniframe"));
        EXPECT_EQ(p.arguments("plasma-apply-cursortheme"), "aniframe\n");
        // On Plasma its own tool wins even with gsettings present, and gsettings is never run.
        EXPECT_FALSE(std::filesystem::exists(p.dir / "gsettings.args"));
    }
}

TEST(SystemDesktopCursors, ThemesLiveInTheUsersDataFolder) {
    Environment home("HOME", "/home/someone");
    {
        Environment data("XDG_DATA_HOME", "/data/place");
        EXPECT_EQ(SystemDesktopCursors().themesFolder(), "/data/place/icons");
    }
    {
        Environment data("XDG_DATA_HOME", "relative"); // to be ignored
        EXPECT_EQ(SystemDesktopCursors().themesFolder(), "/home/someone/.local/share/icons");
    }
}

} // namespace
