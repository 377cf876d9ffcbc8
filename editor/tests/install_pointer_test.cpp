// Installing the animation being edited as a pointer of the user's theme.
#include "form_fixture.h"
#include "test_files.h"
#include "xcursor_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace editor;
using editor::testing::FormFixture;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

const Text kInstalled = U"Указатель «Занят» установлен в тему курсоров aniframe.";

// Three frames with their steps, a hotspot set and the information ticked,
// and a theme folder of their own.
struct Animation : FormFixture {
    TempDir dir;
    std::filesystem::path themes = dir / "icons";
    std::filesystem::path theme = themes / "aniframe";
    Animation() {
        desktop.folder = themes;
        writeBytes(dir / "a.cur", readString(testing_support::fixture("cur32-8bit.cur")));
        writeBytes(dir / "b.cur", readString(testing_support::fixture("cur32-4bit.cur")));
        writeBytes(dir / "c.cur", readString(testing_support::fixture("cur48-32bit.cur")));
        open(dir.path());
        for (const Text name : {U"a.cur", U"b.cur", U"c.cur"})
            addFrame(name);
        form.List1.userSelect(1);
        form.VScroll1.userMove(20); // X 11
        form.Text2.userEdit(U"01,02,03,02");
        form.Text3.userEdit(U"10,05,20,07");
        form.Check1.userClick();
        form.Text5.userEdit(fromPath(dir / "out.ani"));
        window.messages.clear();
    }
    static std::size_t role(const Text& name) {
        const auto names = Form1::pointerRoleNames();
        const auto at = std::find(names.begin(), names.end(), name);
        EXPECT_NE(at, names.end()) << toUtf8(name);
        return static_cast<std::size_t>(at - names.begin());
    }
    void install(const Text& name) { form.Picture3_InstallPointer(role(name)); }
    // What the create command writes, converted as the command line converts it.
    std::string createdAndConverted() {
        form.Text5.userEdit(fromPath(dir / "created.ani"));
        form.Command5.userClick();
        const std::string ani = readString(dir / "created.ani");
        std::filesystem::remove(dir / "created.ani");
        form.Text5.userEdit(fromPath(dir / "out.ani"));
        const auto xcursor =
            formats::xcursorOfFile({reinterpret_cast<const std::uint8_t*>(ani.data()), ani.size()});
        EXPECT_TRUE(xcursor);
        return xcursor ? *xcursor : std::string{};
    }
};

// The pointer is the created animation, frame for frame, and the output file
// is not written; the theme falls back on the user's theme for every other role.
TEST(InstallPointer, InstallsWhatCreateWouldWriteAndNoFile) {
    Animation a;
    a.install(U"Занят");
    EXPECT_FALSE(std::filesystem::exists(a.dir / "out.ani"));
    ASSERT_EQ(a.window.messages, std::vector<Text>{kInstalled});
    EXPECT_EQ(a.window.choiceButtons.back(), (std::vector<Text>{U"Включить тему", U"Закрыть"}));
    EXPECT_TRUE(a.desktop.turnedOn.empty());

    const std::string installed = readString(a.theme / "cursors" / "wait");
    EXPECT_EQ(installed, a.createdAndConverted());
    EXPECT_TRUE(std::filesystem::is_symlink(a.theme / "cursors" / "watch"));
    EXPECT_EQ(readString(a.theme / "cursors" / "watch"), installed);
    const std::string index = readString(a.theme / "index.theme");
    EXPECT_NE(index.find("Name=aniframe"), std::string::npos) << index;
    EXPECT_NE(index.find("Inherits=Adwaita"), std::string::npos) << index;
}

// Another role joins the same theme; the same role again replaces its file;
// once the theme is the one in use, it keeps what it inherits.
TEST(InstallPointer, RolesAddUpAndTheSameRoleIsReplaced) {
    Animation a;
    a.install(U"Занят");
    const std::string first = readString(a.theme / "cursors" / "wait");
    a.desktop.current = "aniframe";
    a.form.Text2.userEdit(U"03,01");
    a.form.Text3.userEdit(U"30,30");
    a.install(U"Выбор ссылки");
    a.install(U"Занят");
    ASSERT_EQ(a.window.messages.size(), 3u);
    EXPECT_EQ(a.window.messages[1],
              U"Указатель «Выбор ссылки» установлен в тему курсоров aniframe.");

    const std::string second = readString(a.theme / "cursors" / "wait");
    EXPECT_NE(second, first);
    EXPECT_EQ(second, a.createdAndConverted());
    EXPECT_EQ(readString(a.theme / "cursors" / "pointer"), second);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(a.theme / "cursors"))
        if (!entry.is_symlink())
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"pointer", "wait"})) << "no temporary left";
    EXPECT_NE(readString(a.theme / "index.theme").find("Inherits=Adwaita"), std::string::npos);
}

// "Включить тему" runs the desktop's way once; its failure is told with the
// program's own words; without a way the message says how instead.
TEST(InstallPointer, TurningTheThemeOn) {
    {
        Animation a;
        a.window.choice = 0;
        a.install(U"Занят");
        EXPECT_EQ(a.desktop.turnedOn, std::vector<std::string>{"aniframe"});
        EXPECT_EQ(a.window.messages, std::vector<Text>{kInstalled});
    }
    {
        Animation a;
        a.window.choice = 1; // "Закрыть"
        a.install(U"Занят");
        EXPECT_TRUE(a.desktop.turnedOn.empty());
    }
    {
        Animation a;
        a.window.choice = 0;
        formats::Error failure{formats::Error::Kind::RunProgram, "/usr/bin/gsettings"};
        failure.detail = "No such schema “org.gnome.desktop.interface”";
        a.desktop.failure = failure;
        a.install(U"Занят");
        EXPECT_EQ(a.desktop.turnedOn.size(), 1u);
        ASSERT_EQ(a.window.messages.size(), 2u);
        EXPECT_EQ(a.window.messages[1],
                  U"Не удалось включить тему курсоров aniframe: программа «gsettings» сообщила: "
                  U"No such schema “org.gnome.desktop.interface”");
    }
    {
        Animation a;
        a.desktop.hasWay = false;
        a.window.choice = 0;
        a.install(U"Занят");
        EXPECT_TRUE(a.desktop.turnedOn.empty());
        ASSERT_EQ(a.window.messages.size(), 1u);
        EXPECT_EQ(a.window.messages[0].rfind(kInstalled, 0), 0u);
        EXPECT_NE(a.window.messages[0].find(U"XCURSOR_THEME=aniframe"), Text::npos);
        EXPECT_EQ(a.window.choiceButtons.back(), std::vector<Text>{U"Закрыть"});
    }
}

// The menu is the form's to offer: not during the preview, and with its
// entries at rest while there are no frames; an install asked for then does nothing.
TEST(InstallPointer, TheMenuFollowsThePreviewAndTheFrames) {
    {
        FormFixture f;
        TempDir dir;
        f.desktop.folder = dir / "icons";
        EXPECT_TRUE(f.form.Picture3_MenuOffered());
        EXPECT_FALSE(f.form.Picture3_MenuEnabled());
        f.form.Picture3_InstallPointer(0);
        EXPECT_TRUE(f.window.messages.empty());
        EXPECT_FALSE(std::filesystem::exists(dir / "icons"));
    }
    Animation a;
    EXPECT_TRUE(a.form.Picture3_MenuEnabled());
    EXPECT_EQ(Form1::pointerRoleNames().size(), 15u);
    bool offeredWhilePlaying = true;
    a.window.onPump = [&](int pump) {
        if (pump != 1)
            return;
        offeredWhilePlaying = a.form.Picture3_MenuOffered();
        a.install(U"Занят");
        a.form.Command4.userClick(); // stop
    };
    a.form.Command4.userClick();
    EXPECT_FALSE(offeredWhilePlaying);
    EXPECT_FALSE(std::filesystem::exists(a.theme));
    EXPECT_TRUE(a.form.Picture3_MenuOffered());
}

// Without a folder for themes the pointer goes nowhere else.
TEST(InstallPointer, NoThemesFolderNoInstall) {
    Animation a;
    a.desktop.folder = "icons";
    a.install(U"Занят");
    ASSERT_EQ(a.window.messages.size(), 1u);
    EXPECT_NE(a.window.messages[0].find(U"не установлен"), Text::npos);
    EXPECT_FALSE(std::filesystem::exists("icons"));
}

} // namespace
