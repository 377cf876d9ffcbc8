// A whole session through user actions only: browse, preview, add, set the
// hotspots with the scroll bars, type order and delays, preview, create, and
// play the written file with a reader this project did not write.
#include "form_fixture.h"
#include "gdk_pixbuf_player.h"
#include "icon_layout.h"
#include "riff_walker.h"
#include "test_files.h"

#include <gtest/gtest.h>

using namespace editor;
using editor::testing::FormFixture;
using testing_support::readString;
using testing_support::TempDir;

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

    std::string fault;
    const auto ani = testing_support::walkAni(readString(dir / "session.ani"), fault);
    ASSERT_TRUE(ani) << fault;
    EXPECT_EQ(ani->frames, 2u);
    EXPECT_EQ(ani->steps, 3u);
    EXPECT_EQ(ani->rate, (std::vector<std::uint32_t>{6, 12, 30}));
    EXPECT_EQ(ani->sequence, (std::vector<std::uint32_t>{1, 0, 1}));
    // Each frame is its file with the hotspot set, the rest unchanged.
    std::string a = readString(kFixtures / "cur32-4bit.cur");
    std::string b = readString(kFixtures / "cur32-8bit.cur");
    a[formats::kHotspotXAt] = 3;
    a[formats::kHotspotYAt] = 7;
    b[formats::kHotspotXAt] = 16;
    b[formats::kHotspotYAt] = 9;
    EXPECT_EQ(ani->icons, (std::vector<std::string>{a, b}));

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
