// A whole session through user actions only: browse, preview, add, set the
// hotspots with the scroll bars, type order and delays, preview, create, and
// play the written file with a reader this project did not write.
#include "form_fixture.h"
#include "gdk_pixbuf_player.h"
#include "test_files.h"

#include <gtest/gtest.h>

using namespace editor;
using editor::testing::FormFixture;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::wordAt;

namespace {

const std::filesystem::path kFixtures = ANIFRAME_FIXTURES;

TEST(Session, BuildsAFileThatPlaysAsTyped) {
    FormFixture f;
    TempDir dir;
    Form1& form = f.form;
    f.open(kFixtures);
    f.clickFile(U"cur32-4bit.cur");
    form.Command1.userClick();
    f.addFrame(U"cur32-8bit.cur");

    form.List1.userSelect(0); // hotspot (5, 7) from the file
    form.VScroll1.userMove(31 - 3);
    form.List1.userSelect(1); // (16, 20) from the file
    form.VScroll2.userMove(31 - 9);
    form.Text2.userEdit(U"02,01,02");
    form.Text3.userEdit(U"06,12,30");

    f.window.onPump = [&](int n) {
        if (n == 1)
            form.Command4.userClick();
    };
    form.Command4.userClick();
    EXPECT_EQ(form.Command4.caption(), U"Просмотреть");

    form.Text5.userEdit(fromPath(dir / "session.ani"));
    form.Command5.userClick();
    ASSERT_TRUE(f.window.messages.empty()) << toUtf8(f.window.messages.front());

    const std::string file = readString(dir / "session.ani");
    const std::string a = readString(kFixtures / "cur32-4bit.cur");
    const std::string b = readString(kFixtures / "cur32-8bit.cur");
    ASSERT_EQ(file.size(), 84u + 8 * 3 + 8 * 2 + a.size() + b.size());
    EXPECT_EQ(wordAt(file, 24), 2u);
    EXPECT_EQ(wordAt(file, 28), 3u);
    EXPECT_EQ(wordAt(file, 52), 3u);
    const std::uint32_t delays[] = {6, 12, 30}, order[] = {1, 0, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(wordAt(file, 64 + 4 * i), delays[i]);
        EXPECT_EQ(wordAt(file, 84 + 4 * i), order[i]);
    }
    const std::size_t first = 84 + 12 + 12 + 8;
    EXPECT_EQ(file.substr(first - 8, 4), "icon");
    EXPECT_EQ(wordAt(file, first - 4), a.size());
    EXPECT_EQ(file[first + 10], 3);
    EXPECT_EQ(file[first + 12], 7);
    const std::size_t second = first + a.size() + 8;
    EXPECT_EQ(file[second + 10], 16);
    EXPECT_EQ(file[second + 12], 9);
    EXPECT_EQ(file.substr(second + 14), b.substr(14));

    auto steps = testing_support::play(
        dir / "session.ani", {kFixtures / "cur32-4bit.cur", kFixtures / "cur32-8bit.cur"}, 3);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].frame, 1);
    EXPECT_EQ(steps[1].frame, 0);
    EXPECT_EQ(steps[2].frame, 1);
    EXPECT_EQ((std::pair{steps[0].xHot, steps[0].yHot}),
              (std::pair<std::string, std::string>{"16", "9"}));
    EXPECT_EQ((std::pair{steps[1].xHot, steps[1].yHot}),
              (std::pair<std::string, std::string>{"3", "7"}));
    EXPECT_EQ(steps[1].delayMs, 200);

    form.List1.userSelect(0);
    form.Command2.userClick();
    form.Command3.userClick();
    EXPECT_TRUE(f.window.ended);
}

} // namespace
