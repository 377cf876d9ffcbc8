// Loads written files with a reader this project did not write: gdk-pixbuf's
// ANI loader, which plays the "seq " order only when the flags announce it and
// fails on information chunks that break the RIFF structure.
#include "ani_writer.h"
#include "cp1251.h"
#include "test_files.h"

#include "gdk_pixbuf_player.h"

#include <gtest/gtest.h>

using namespace formats;
using testing_support::fixture;
using testing_support::play;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

class GdkPixbufReader : public ::testing::TestWithParam<std::optional<std::u32string>> {};

TEST_P(GdkPixbufReader, PlaysTheTypedOrderDelaysAndHotspots) {
    TempDir dir;
    const std::vector<std::filesystem::path> frames = {fixture("cur32-4bit.cur"),
                                                       fixture("cur32-8bit.cur")};
    AniContent c;
    c.frames = {{frames[0], Hotspot{3, 4}}, {frames[1], Hotspot{9, 10}}};
    c.order = {2, 1, 2};
    c.delays = {6, 12, 30};
    if (GetParam())
        c.information = toWindows1251(*GetParam());
    ASSERT_TRUE(writeAniFile(dir / "out.ani", c));

    // gdk-pixbuf takes the stored delay as jiffies of 1/60 s.
    auto steps = play(dir / "out.ani", frames, 4);
    ASSERT_EQ(steps.size(), 4u);
    const std::vector<std::tuple<int, int, std::string, std::string>> want = {
        {1, 100, "9", "10"}, {0, 200, "3", "4"}, {1, 500, "9", "10"}, {1, 100, "9", "10"}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(steps[i].frame, std::get<0>(want[i])) << "step " << i;
        EXPECT_EQ(steps[i].delayMs, std::get<1>(want[i])) << "step " << i;
        EXPECT_EQ(steps[i].xHot, std::get<2>(want[i])) << "step " << i;
        EXPECT_EQ(steps[i].yHot, std::get<3>(want[i])) << "step " << i;
    }
}

// Without information, with the 29-character credit (odd length) and with an even one.
INSTANTIATE_TEST_SUITE_P(Information, GdkPixbufReader,
                         ::testing::Values(std::nullopt,
                                           std::u32string(U"Создано редактором курсоров: "),
                                           std::u32string(U"Создано редактором курсоров: ab")),
                         [](const auto& info) {
                             return !info.param ? std::string("None")
                                                : "Length" + std::to_string(info.param->size());
                         });

// Icon files come in any length, odd ones too (a PNG entry ends where its data
// ends). A good cursor with one more byte stands in for them here: before the
// padding, the chunk after an odd frame was lost and only the first frame played.
TEST(GdkPixbufReader, PlaysEveryFrameAfterAnOddLengthOne) {
    TempDir dir;
    std::string odd = readString(fixture("cur32-4bit.cur")) + '\0';
    ASSERT_EQ(odd.size() % 2, 1u);
    writeBytes(dir / "odd.cur", odd);
    const std::vector<std::filesystem::path> frames = {dir / "odd.cur", fixture("cur32-8bit.cur")};
    AniContent c;
    c.frames = {{frames[0], Hotspot{1, 2}}, {frames[1], Hotspot{3, 4}}};
    c.order = {1, 2, 1};
    c.delays = {6, 6, 6};
    ASSERT_TRUE(writeAniFile(dir / "out.ani", c));

    auto steps = play(dir / "out.ani", frames, 3);
    ASSERT_EQ(steps.size(), 3u);
    const int want[] = {0, 1, 0};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].frame, want[i]) << "step " << i;
        EXPECT_EQ(steps[i].xHot, want[i] == 0 ? "1" : "3") << "step " << i;
    }
}

// An opened file's author, copyright and comment written back after the title:
// odd ones are padded as RIFF wants, so that every frame after them plays and
// the author is read.
TEST(GdkPixbufReader, ReadsTheAuthorAndPlaysEveryFrameAfterOddEntries) {
    TempDir dir;
    const std::vector<std::filesystem::path> frames = {fixture("cur32-4bit.cur"),
                                                       fixture("cur32-8bit.cur")};
    for (bool title : {true, false}) {
        AniContent c;
        c.frames = {{frames[0], Hotspot{3, 4}}, {frames[1], Hotspot{9, 10}}};
        c.order = {2, 1};
        c.delays = {6, 12};
        if (title)
            c.information = "Title";
        c.otherInfo = {{"IART", std::string("Tester\0", 7)}, {"ICOP", "(c)"}, {"ICMT", "abcd"}};
        ASSERT_TRUE(writeAniFile(dir / "out.ani", c));

        EXPECT_EQ(testing_support::firstFrameOption(dir / "out.ani", "Author"), "Tester") << title;
        EXPECT_EQ(testing_support::firstFrameOption(dir / "out.ani", "Title"),
                  title ? "Title" : "");
        auto steps = play(dir / "out.ani", frames, 2);
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(steps[0].frame, 1);
        EXPECT_EQ(steps[0].xHot, "9");
        EXPECT_EQ(steps[1].frame, 0);
        EXPECT_EQ(steps[1].delayMs, 200);
    }
}

} // namespace
