/*
 * Tests installCursorRole, which writes one cursor's bytes into an icon theme as the role's file
 * under cursors/. It adds each alias as a relative symbolic link to that file and writes
 * index.theme only when none is there. Each test builds a theme in a temporary folder and checks
 * every entry left behind. Existing files, hand-made aliases and other themes must stay as they
 * were. Unsafe theme or role names must be refused before anything is written, and a failed first
 * write must leave the theme unchanged.
 */
#include "cursor_theme.h"

#include "test_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::readString;
using testing_support::TempDir;
using testing_support::writeBytes;
namespace fs = std::filesystem;

// Any bytes serve: the tests only check that they land in the role file.
const std::string kBytes = "Xcur pretend cursor";

// True only when link is itself a symbolic link whose stored target text equals to; a relative
// target is compared as written, not resolved.
bool isLinkTo(const fs::path& link, const std::string& to) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(link)) && fs::read_symlink(link, ec) == to;
}

// Every file, folder and link under folder, as sorted relative paths, so a test can compare the
// whole tree. Empty when folder does not exist.
std::vector<std::string> allEntries(const fs::path& folder) {
    std::vector<std::string> out;
    if (!fs::exists(folder))
        return out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        out.push_back(e.path().lexically_relative(folder).string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(CursorTheme, InstallsTheRoleFileItsAliasesAsRelativeLinksAndAnIndex) {
    TempDir dir;
    const formats::CursorTheme theme{dir / "icons", "mine", "Adwaita"};
    // watch is an alias: the file is written under the role's name, wait, and watch becomes a link
    // to it.
    auto installed = formats::installCursorRole(theme, "watch", kBytes);
    ASSERT_TRUE(installed) << installed.error().detail;
    const fs::path cursors = dir / "icons/mine/cursors";
    EXPECT_EQ(installed->file, cursors / "wait");
    EXPECT_EQ(readString(cursors / "wait"), kBytes);
    // The link target is the bare name "wait", relative, so it keeps working wherever the theme
    // folder lies.
    EXPECT_TRUE(isLinkTo(cursors / "watch", "wait"));
    EXPECT_TRUE(installed->aliasesLeft.empty());
    EXPECT_TRUE(installed->wroteIndex);
    EXPECT_EQ(readString(dir / "icons/mine/index.theme"),
              "[Icon Theme]\nName=mine\nComment=Pointers installed by aniframe\n"
              "Inherits=Adwaita\n");
    EXPECT_EQ(
        allEntries(dir / "icons/mine"),
        (std::vector<std::string>{"cursors", "cursors/wait", "cursors/watch", "index.theme"}));
}

// Inheriting itself, a theme would send libXcursor round a loop for every
// pointer it lacks.
TEST(CursorTheme, InheritsDefaultWhenTheThemeInUseIsItselfOrUnknown) {
    // An inherits value that names the theme itself, is empty, or is not a single-line name gives
    // Inherits=default.
    for (const std::string inherits : {"mine", "", "a/b", "two\nlines"}) {
        TempDir dir;
        ASSERT_TRUE(formats::installCursorRole({dir / "icons", "mine", inherits}, "wait", kBytes));
        EXPECT_NE(readString(dir / "icons/mine/index.theme").find("\nInherits=default\n"),
                  std::string::npos)
            << inherits;
    }
}

TEST(CursorTheme, TouchesNothingElseOfAnExistingTheme) {
    TempDir dir;
    const fs::path folder = dir / "icons/mine";
    fs::create_directories(folder / "cursors");
    writeBytes(folder / "index.theme", "[Icon Theme]\nName=Mine\nInherits=breeze\n");
    writeBytes(folder / "cursors/default", "other pointer");
    fs::create_symlink("default", folder / "cursors/left_ptr");
    // An older wait file and a watch link pointing elsewhere: this install replaces both.
    writeBytes(folder / "cursors/wait", "older wait");
    fs::create_symlink("somewhere", folder / "cursors/watch");
    // Put there by hand: not a link, so not ours to replace.
    writeBytes(folder / "cursors/ibeam", "hand-made");

    // index.theme already exists, so it is left alone and wroteIndex stays false.
    auto wait = formats::installCursorRole({dir / "icons", "mine", "Adwaita"}, "wait", kBytes);
    ASSERT_TRUE(wait);
    auto text = formats::installCursorRole({dir / "icons", "mine", "Adwaita"}, "text", "text!");
    ASSERT_TRUE(text);
    EXPECT_FALSE(wait->wroteIndex);
    // aliasesLeft names the alias that could not be linked because a regular file holds its name,
    // while xterm is linked to text.
    EXPECT_EQ(text->aliasesLeft, std::vector<std::string>{"ibeam"});
    EXPECT_EQ(readString(folder / "index.theme"), "[Icon Theme]\nName=Mine\nInherits=breeze\n");
    EXPECT_EQ(readString(folder / "cursors/default"), "other pointer");
    EXPECT_TRUE(isLinkTo(folder / "cursors/left_ptr", "default"));
    EXPECT_EQ(readString(folder / "cursors/wait"), kBytes);
    EXPECT_TRUE(isLinkTo(folder / "cursors/watch", "wait"));
    EXPECT_EQ(readString(folder / "cursors/ibeam"), "hand-made");
    EXPECT_TRUE(isLinkTo(folder / "cursors/xterm", "text"));
    EXPECT_EQ(allEntries(folder),
              (std::vector<std::string>{"cursors", "cursors/default", "cursors/ibeam",
                                        "cursors/left_ptr", "cursors/text", "cursors/wait",
                                        "cursors/watch", "cursors/xterm", "index.theme"}));
}

// A role file that links into another theme, as converted themes often do:
// the link is replaced, and the other theme's file stays as it was.
TEST(CursorTheme, ReplacesARoleFileThatIsALinkNotWhatItPointsTo) {
    TempDir dir;
    fs::create_directories(dir / "icons/other/cursors");
    writeBytes(dir / "icons/other/cursors/wait", "other theme's wait");
    fs::create_directories(dir / "icons/mine/cursors");
    // A relative link from mine's cursors folder into other's.
    fs::create_symlink("../../other/cursors/wait", dir / "icons/mine/cursors/wait");
    ASSERT_TRUE(formats::installCursorRole({dir / "icons", "mine", ""}, "wait", kBytes));
    EXPECT_EQ(readString(dir / "icons/other/cursors/wait"), "other theme's wait");
    // The link itself was replaced by a regular file, so the write did not go through to its
    // target.
    EXPECT_FALSE(fs::is_symlink(dir / "icons/mine/cursors/wait"));
    EXPECT_EQ(readString(dir / "icons/mine/cursors/wait"), kBytes);
    EXPECT_EQ(
        allEntries(dir / "icons/mine"),
        (std::vector<std::string>{"cursors", "cursors/wait", "cursors/watch", "index.theme"}));
}

TEST(CursorTheme, RefusesNamesThatCouldWriteElsewhereAndWritesNothing) {
    struct Row {
        std::string theme;
        std::string role;
    };
    // In the theme: empty and dot names, separators, an absolute path, an embedded NUL and a
    // newline. In the role: a path part, an unknown role, wrong case, an empty name and an
    // embedded NUL.
    const std::vector<Row> rows = {
        {"", "wait"},           {".", "wait"},       {"..", "wait"},
        {"a/b", "wait"},        {"/abs", "wait"},    {std::string("a\0b", 3), "wait"},
        {"two\nlines", "wait"}, {"mine", "../wait"}, {"mine", "no-such-role"},
        {"mine", ""},           {"mine", "Wait"},    {"mine", std::string("wait\0x", 6)},
    };
    for (const Row& row : rows) {
        TempDir dir;
        auto installed =
            formats::installCursorRole({dir / "icons", row.theme, ""}, row.role, kBytes);
        ASSERT_FALSE(installed) << row.theme << " / " << row.role;
        EXPECT_EQ(installed.error().kind, formats::Error::Kind::BadName);
        // The refusal comes before any write, so the temporary folder stays empty.
        EXPECT_TRUE(dir.names().empty()) << row.theme << " / " << row.role;
    }
}

// The first write fails, before index.theme or any link is made.
TEST(CursorTheme, AThemeThatCannotBeWrittenIsLeftAsItWas) {
    TempDir dir;
    // Where the cursors folder should be stands a file: nothing can go in.
    fs::create_directories(dir / "icons/mine");
    writeBytes(dir / "icons/mine/cursors", "a file");
    auto installed = formats::installCursorRole({dir / "icons", "mine", ""}, "wait", kBytes);
    ASSERT_FALSE(installed);
    EXPECT_EQ(installed.error().kind, formats::Error::Kind::CreateOutput);
    // Only what the test made remains: no index.theme and no link followed the failure.
    EXPECT_EQ(allEntries(dir / "icons"), (std::vector<std::string>{"mine", "mine/cursors"}));

    // A read-only folder, which only holds when we are not root.
    if (::geteuid() != 0) {
        TempDir ro;
        // Both folders are read-only, so neither the role file nor index.theme can be created; the
        // modes are put back afterwards so the temporary folder can be removed.
        fs::create_directories(ro / "icons/mine/cursors");
        ::chmod((ro / "icons/mine/cursors").c_str(), 0555);
        ::chmod((ro / "icons/mine").c_str(), 0555);
        EXPECT_FALSE(formats::installCursorRole({ro / "icons", "mine", ""}, "wait", kBytes));
        EXPECT_EQ(allEntries(ro / "icons"), (std::vector<std::string>{"mine", "mine/cursors"}));
        ::chmod((ro / "icons/mine").c_str(), 0755);
        ::chmod((ro / "icons/mine/cursors").c_str(), 0755);
    }
}

TEST(CursorTheme, InstallingARoleAgainReplacesItsFile) {
    TempDir dir;
    const formats::CursorTheme theme{dir / "icons", "mine", ""};
    // The second install, made through the alias, overwrites the same wait file and leaves a
    // single link rather than a second copy.
    ASSERT_TRUE(formats::installCursorRole(theme, "wait", "first"));
    ASSERT_TRUE(formats::installCursorRole(theme, "watch", "second"));
    EXPECT_EQ(readString(dir / "icons/mine/cursors/wait"), "second");
    EXPECT_EQ(
        allEntries(dir / "icons/mine"),
        (std::vector<std::string>{"cursors", "cursors/wait", "cursors/watch", "index.theme"}));
}

} // namespace
