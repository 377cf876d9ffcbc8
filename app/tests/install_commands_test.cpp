/*
 * Tests the two install commands: installCursor converts one cursor file into a role of a named
 * theme under a temporary icons folder, and installScheme reads a Windows scheme folder's INF and
 * installs each file it lists as a role. Every test runs on the Install fixture. The fixture
 * bundles a TempDir, a FixedTheme standing for the desktop's current theme, and two in-memory
 * streams standing for stdout and stderr into the InstallContext the commands receive. Results are
 * checked three ways: by comparing written bytes with xcursorOfFile's own conversion, by loading
 * each role through the theme under all its names, and by the exit status and messages. Refusals
 * must also leave the icons folder absent.
 */
#include "install_commands.h"

#include "cursor_roles.h"
#include "test_files.h"
#include "xcursor_command.h"
#include "xcursor_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

using testing_support::fixture;
using testing_support::readBytes;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::writeBytes;
namespace fs = std::filesystem;

// A current theme whose name() is whatever the test stores in theme; it stays empty unless a test
// sets it, as the first test does to check the Inherits line.
struct FixedTheme : editor::CurrentCursorTheme {
    std::string theme;
    std::string name() override { return theme; }
};

// What a command printed, caught in memory.
class Captured {
  public:
    // open_memstream makes a stream that grows buffer_ and records its length in size_; both are
    // brought up to date only on fflush or fclose, and file_ is null if the stream cannot be
    // opened.
    Captured() : file_(::open_memstream(&buffer_, &size_)) {}
    ~Captured() {
        if (file_)
            std::fclose(file_);
        // The stream owns the growing buffer until it is closed, so the buffer is freed only after
        // fclose.
        std::free(buffer_);
    }
    std::FILE* file() const { return file_; }
    std::string text() {
        // Flushing updates buffer_ and size_, so each call returns everything written since
        // construction, not just what is new.
        std::fflush(file_);
        return std::string(buffer_, size_);
    }

  private:
    // Declared before file_, so these initial values are set before the constructor hands their
    // addresses to open_memstream.
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

// Members are initialized in declaration order, and context takes dir, current, out and err, so it
// must stay declared after them.
struct Install : ::testing::Test {
    TempDir dir;
    FixedTheme current;
    Captured out, err;
    // The themes root is not created here; refusals are checked by its never coming into being.
    aniframe::InstallContext context{dir / "icons", current, out.file(), err.file()};

    fs::path theme(const std::string& name) const { return dir / "icons" / name; }

    // Every name of the role (its CSS name and aliases), looked up through
    // the theme as libXcursor does, loads what the role's own file holds.
    void expectRoleLoads(const std::string& themeName, const formats::CursorRole& role) {
        // The role's own file is named by its CSS name, and every other name must resolve through
        // the theme to the same images.
        const fs::path file = theme(themeName) / "cursors" / std::string(role.name);
        std::vector<std::string> names = {std::string(role.name)};
        names.insert(names.end(), role.aliases.begin(), role.aliases.end());
        // At each nominal size the lookup must give as many images as the role's file, each with
        // the same size and pixels.
        for (int size : {24, 32, 48}) {
            const auto own = testing_support::loadXcursorImages(file, size);
            ASSERT_TRUE(own) << file;
            for (const std::string& name : names) {
                const auto looked =
                    testing_support::loadThemeXcursorImages(theme(themeName), name, size);
                ASSERT_TRUE(looked) << name << " at " << size;
                // An ASSERT failing inside this void helper returns from the helper only, and the
                // calling test goes on.
                ASSERT_EQ(looked->size(), own->size()) << name;
                for (std::size_t i = 0; i < own->size(); ++i) {
                    EXPECT_EQ((*looked)[i].size, (*own)[i].size) << name;
                    EXPECT_EQ((*looked)[i].pixels, (*own)[i].pixels) << name;
                }
            }
        }
    }

    // The Xcursor file a cursor file becomes on its own.
    static std::string converted(const fs::path& file) {
        // Uses the standard sizes; on failure the test is marked failed and an empty string is
        // returned, so the comparison fails instead of dereferencing nothing.
        auto xcursor = aniframe::xcursorOfFile(readBytes(file));
        EXPECT_TRUE(xcursor);
        return xcursor ? *xcursor : std::string();
    }
};

// The role is given by its alias watch, yet the file is written under the CSS name wait.
TEST_F(Install, OneCursorWithItsAliasesAndHowToChooseTheTheme) {
    current.theme = "Adwaita";
    EXPECT_EQ(aniframe::installCursor(fixture("cur32-4bit.cur"), "mine", "watch", context), 0)
        << err.text();
    EXPECT_EQ(readString(theme("mine") / "cursors/wait"), converted(fixture("cur32-4bit.cur")));
    expectRoleLoads("mine", *formats::findCursorRole("wait"));
    // The new theme inherits from whatever theme is current, here Adwaita.
    EXPECT_NE(readString(theme("mine") / "index.theme").find("\nInherits=Adwaita\n"),
              std::string::npos);
    // On success the command tells on stdout how to pick the theme under GNOME, under Plasma, and
    // through XCURSOR_THEME.
    const std::string said = out.text();
    EXPECT_NE(said.find("gsettings set org.gnome.desktop.interface cursor-theme mine"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("plasma-apply-cursortheme mine"), std::string::npos) << said;
    EXPECT_NE(said.find("XCURSOR_THEME=mine"), std::string::npos) << said;
    EXPECT_EQ(err.text(), "");
}

// --sizes: the cursor and every role of a scheme are converted to exactly
// those sizes, by the same conversion as --xcursor.
TEST_F(Install, TheSizesGivenInsteadOfTheStandardOnes) {
    // The fixture's context is changed before any install, so both commands below use these sizes;
    // they are given out of order on purpose.
    context.sizes = std::vector<int>{64, 32};
    auto convertedTo = [&](const fs::path& file) {
        // The file must equal a conversion with the same sizes, byte for byte.
        auto xcursor = aniframe::xcursorOfFile(readBytes(file), context.sizes);
        EXPECT_TRUE(xcursor);
        return xcursor ? *xcursor : std::string();
    };
    // A set collapses an animation's several images per size and ignores order, so {64, 32} asked
    // is checked as {32, 64}; a file that fails to load gives an empty set.
    auto sizesOf = [](const fs::path& file) {
        std::set<unsigned> sizes;
        if (auto loaded = testing_support::loadAllXcursorImages(file))
            for (const auto& image : *loaded)
                sizes.insert(image.size);
        return sizes;
    };
    ASSERT_EQ(aniframe::installCursor(fixture("cur32-4bit.cur"), "mine", "wait", context), 0)
        << err.text();
    EXPECT_EQ(readString(theme("mine") / "cursors/wait"), convertedTo(fixture("cur32-4bit.cur")));
    EXPECT_EQ(sizesOf(theme("mine") / "cursors/wait"), (std::set<unsigned>{32, 64}));

    const fs::path scheme = dir / "scheme";
    fs::create_directories(scheme);
    // The n-th file of the list goes to the n-th role, so a.cur becomes default and b.cur help;
    // the scheme is named N.
    writeBytes(scheme / "install.inf",
               "HKCU,\"Control Panel\\Cursors\\Schemes\",\"N\",,\"a.cur,b.cur\"\r\n");
    fs::copy_file(fixture("cur32-4bit.cur"), scheme / "a.cur");
    // An icon under a .cur name is converted by its content, not by its extension.
    fs::copy_file(fixture("ico-16-48-32.ico"), scheme / "b.cur");
    // With no name given (nullopt), the theme takes the scheme's name from the INF.
    ASSERT_EQ(
        aniframe::installScheme(scheme, std::nullopt, formats::InfEncoding::Windows1252, context),
        0)
        << err.text();
    EXPECT_EQ(readString(theme("N") / "cursors/default"), convertedTo(scheme / "a.cur"));
    EXPECT_EQ(readString(theme("N") / "cursors/help"), convertedTo(scheme / "b.cur"));
    EXPECT_EQ(sizesOf(theme("N") / "cursors/help"), (std::set<unsigned>{32, 64}));
}

// An unknown role and names that climb out of the themes root are refused before anything is
// created.
TEST_F(Install, RefusesAnUnknownRoleABadNameAndTheRoleFileItself) {
    EXPECT_EQ(aniframe::installCursor(fixture("cur32-4bit.cur"), "mine", "spinner", context), 1);
    EXPECT_EQ(aniframe::installCursor(fixture("cur32-4bit.cur"), "../mine", "wait", context), 1);
    EXPECT_EQ(aniframe::installCursor(fixture("cur32-4bit.cur"), "..", "wait", context), 1);
    EXPECT_FALSE(fs::exists(dir / "icons"));

    ASSERT_EQ(aniframe::installCursor(fixture("cur32-4bit.cur"), "mine", "wait", context), 0);
    const std::string before = readString(theme("mine") / "cursors/wait");
    // By its own name and through an alias's link.
    EXPECT_EQ(aniframe::installCursor(theme("mine") / "cursors/wait", "mine", "wait", context), 1);
    EXPECT_EQ(aniframe::installCursor(theme("mine") / "cursors/watch", "mine", "watch", context),
              1);
    EXPECT_EQ(readString(theme("mine") / "cursors/wait"), before);
    const std::string said = err.text();
    EXPECT_NE(said.find("no pointer role 'spinner'"), std::string::npos) << said;
    // The refusal lists the roles in order, from default through row-resize, and points to
    // aniframe --roles.
    EXPECT_NE(said.find("the roles are default, help, progress, wait,"), std::string::npos) << said;
    EXPECT_NE(said.find(", row-resize (aniframe --roles"), std::string::npos) << said;
    EXPECT_NE(said.find("cannot be installed over itself"), std::string::npos) << said;
}

// A folder as such schemes come: CRLF Windows-1251 INF under an upper-case
// name, files in other letter cases than the INF writes, one file named by a
// path that leaves the folder, one missing.
TEST_F(Install, ASchemeInstallsEveryFileItHasAndNamesTheMissingOne) {
    const fs::path scheme = dir / "download/Курсоры";
    fs::create_directories(scheme);
    // Besides the scheme line, the INF holds a [Version] section, a comment line, %10% prefixes
    // and %D% and %SCHEME_NAME% strings from [Strings], whose bytes are read as Windows-1251
    // because of the encoding passed below.
    writeBytes(scheme / "INSTALL.INF",
               "[Version]\r\nsignature=\"$CHICAGO$\"\r\n; comment\r\n[SCHEME.REG]\r\n"
               "HKCU,\"Control Panel\\Cursors\\Schemes\",\"%SCHEME_NAME%\",,\"%10%\\%D%\\arrow.cur,"
               "%10%\\%D%\\help.cur,,..\\..\\busy.cur,,,,,,,,,,,hand.ico,pin.cur\"\r\n"
               "[Strings]\r\nD = \"Cursors\\\xCA\xF3\xF0\xF1\xEE\xF0\xFB\"\r\n"
               "SCHEME_NAME = \"\xCA\xF3\xF0\xF1\xEE\xF0\xFB\"\r\n");
    // The letter cases differ from the INF's, so files are matched regardless of case.
    fs::copy_file(fixture("cur32-4bit.cur"), scheme / "ARROW.Cur");
    fs::copy_file(fixture("cur48-32bit.cur"), scheme / "Busy.CUR");
    fs::copy_file(fixture("ico-16-48-32.ico"), scheme / "hand.ico");
    fs::copy_file(fixture("cur32-8bit.cur"), scheme / "pin.cur");
    // Where the INF's path would lead: never read.
    fs::copy_file(fixture("cur32-8bit.cur"), dir / "busy.cur");

    // Status 2 means some roles were installed while a file was missing; the error names both the
    // Help role and help.cur.
    EXPECT_EQ(
        aniframe::installScheme(scheme, std::nullopt, formats::InfEncoding::Windows1251, context),
        2);
    const std::string said = err.text();
    EXPECT_NE(said.find("Help"), std::string::npos) << said;
    EXPECT_NE(said.find("help.cur"), std::string::npos) << said;
    const fs::path cursors = theme("Курсоры") / "cursors";
    EXPECT_EQ(readString(cursors / "default"), converted(scheme / "ARROW.Cur"));
    EXPECT_EQ(readString(cursors / "wait"), converted(scheme / "Busy.CUR"));
    EXPECT_EQ(readString(cursors / "pointer"), converted(scheme / "hand.ico"));
    // A role whose file is missing gets no file at all.
    EXPECT_FALSE(fs::exists(cursors / "help"));
    for (const char* role : {"default", "wait", "pointer"})
        expectRoleLoads("Курсоры", *formats::findCursorRole(role));
    // This theme name is printed in single quotes, unlike the plain mine of the first test.
    EXPECT_NE(out.text().find("cursor-theme 'Курсоры'"), std::string::npos) << out.text();
}

// Even though Windows1252 is passed, the INF is read as UTF-16, and the theme takes the name
// given, blue, instead of the INF's Blue.
TEST_F(Install, AUtf16SchemeUnderTheNameGiven) {
    const fs::path scheme = dir / "scheme";
    fs::create_directories(scheme);
    const std::u16string text =
        u"[Scheme.Reg]\r\nHKCU,\"Control Panel\\Cursors\\Schemes\",\"Blue\",,"
        u"\"a.cur,,,,,t.cur\"\r\n";
    // FF FE is the little-endian byte-order mark; each char16_t is then written low byte first,
    // and every character here fits in one unit.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text)
        bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    writeBytes(scheme / "Install.inf", bytes);
    fs::copy_file(fixture("cur32-4bit.cur"), scheme / "a.cur");
    // The INF's t.cur is found as T.cur; being sixth in the list, it becomes the text role.
    fs::copy_file(fixture("cur48-32bit.cur"), scheme / "T.cur");
    EXPECT_EQ(aniframe::installScheme(scheme, "blue", formats::InfEncoding::Windows1252, context),
              0)
        << err.text();
    expectRoleLoads("blue", *formats::findCursorRole("default"));
    expectRoleLoads("blue", *formats::findCursorRole("text"));
    EXPECT_FALSE(fs::exists(theme("Blue")));
}

// Each refusal says what is wrong and writes nothing.
TEST_F(Install, RefusesFoldersThatHoldNoSchemeAndWritesNothing) {
    struct Row {
        const char* what;
        // An empty inf means the folder gets no install.inf at all, which is the first row's case.
        std::string inf; // empty: no INF at all
        std::string said;
    };
    // 10,000 entries, far beyond the 17 roles a scheme can have.
    std::string many = "HKCU,\"Control Panel\\Cursors\\Schemes\",\"N\",,\"";
    for (int i = 0; i < 10000; ++i)
        many += "f" + std::to_string(i) + ".cur,";
    const std::vector<Row> rows = {
        {"no INF", "", "no install.inf in"},
        {"no scheme", "[Version]\r\nsignature=\"$CHICAGO$\"\r\n", "installs no cursor scheme"},
        {"10,000 files", many + "\"\r\n", "a scheme has 17 roles at most"},
        {"no file there", "HKCU,\"Control Panel\\Cursors\\Schemes\",\"N\",,\"gone.cur\"\r\n",
         "nothing installed"},
        {"a name that is a path", "HKCU,\"Control Panel\\Cursors\\Schemes\",\"a/b\",,\"a.cur\"\r\n",
         "cannot be a theme name"},
    };
    for (const Row& row : rows) {
        // Each row gets its own folder holding a.cur, so that no row sees another row's files.
        TempDir folder;
        fs::copy_file(fixture("cur32-4bit.cur"), folder / "a.cur");
        if (!row.inf.empty())
            writeBytes(folder / "install.inf", row.inf);
        Captured rowErr;
        // A fresh err capture per row keeps each message check to that row's output; out is
        // shared, and the themes root is the fixture's, checked after every row.
        aniframe::InstallContext rowContext{dir / "icons", current, out.file(), rowErr.file()};
        EXPECT_EQ(aniframe::installScheme(folder.path(), std::nullopt,
                                          formats::InfEncoding::Windows1252, rowContext),
                  1)
            << row.what;
        EXPECT_NE(rowErr.text().find(row.said), std::string::npos)
            << row.what << ": " << rowErr.text();
        EXPECT_FALSE(fs::exists(dir / "icons")) << row.what;
    }
}

TEST_F(Install, AThemeFolderThatCannotBeWrittenGivesOneErrorAndChangesNothing) {
    // A plain file where the themes root should be makes every write impossible.
    writeBytes(dir / "icons", "a file where the themes folder should be");
    const fs::path scheme = dir / "scheme";
    fs::create_directories(scheme);
    // Three roles from one file; the failure must still produce one error line, not one per role.
    writeBytes(scheme / "install.inf",
               "HKCU,\"Control Panel\\Cursors\\Schemes\",\"N\",,\"a.cur,a.cur,a.cur\"\r\n");
    fs::copy_file(fixture("cur32-4bit.cur"), scheme / "a.cur");
    EXPECT_EQ(
        aniframe::installScheme(scheme, std::nullopt, formats::InfEncoding::Windows1252, context),
        1);
    const std::string said = err.text();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("cannot install into"), std::string::npos) << said;
    EXPECT_EQ(readString(dir / "icons"), "a file where the themes folder should be");
}

} // namespace
