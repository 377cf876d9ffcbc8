#include "form_fixture.h"
#include "icon_layout.h"
#include "test_files.h"

#include <gtest/gtest.h>

using namespace editor;
using editor::testing::FormFixture;
using testing_support::fixture;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

// Two frames added as the user adds them, from a folder that exists only in
// the fake: nothing here reads their files.
struct TwoFrames : FormFixture {
    TwoFrames() {
        folders.folders.insert(U"/x");
        folders.files[U"/x"] = {U"a.cur", U"b.cur"};
        form.Dir1.userOpen(U"/x");
        addFrame(U"a.cur");
        addFrame(U"b.cur");
    }
};

TEST(HotspotControls, WithoutASelectionTheBarsGoBackTo31) {
    TwoFrames f;
    f.form.VScroll1.userMove(10);
    f.form.VScroll2.userMove(0);
    EXPECT_EQ(f.form.VScroll1.value(), 31);
    EXPECT_EQ(f.form.VScroll2.value(), 31);
    EXPECT_EQ(f.form.Text7.text(), U"0");
    EXPECT_EQ(f.form.Text8.text(), U"0");
    EXPECT_EQ(f.form.state.hotspotX[0], 0);
    EXPECT_EQ(f.form.state.hotspotY[0], 0);
}

TEST(HotspotControls, MovingABarSetsTheSelectedFramesHotspot) {
    TwoFrames f;
    Form1& form = f.form;
    form.List1.userSelect(1);
    const std::tuple<ScrollBar*, int, Text, double, std::int32_t> moves[] = {
        {&form.VScroll1, 26, U"5", 5, 0},
        {&form.VScroll2, 0, U"31", 5, 31},
        {&form.VScroll2, 31, U"0", 5, 0},
        {&form.VScroll1, 0, U"31", 31, 0},
    };
    for (const auto& [bar, value, text, x, y] : moves) {
        bar->userMove(value);
        EXPECT_EQ((bar == &form.VScroll1 ? form.Text7 : form.Text8).text(), text);
        EXPECT_EQ(form.state.hotspotX[1], x);
        EXPECT_EQ(form.state.hotspotY[1], y);
    }
    EXPECT_EQ(form.state.hotspotX[0], 0);
}

TEST(HotspotControls, TypingIntoTheCoordinateIsUndone) {
    TwoFrames f;
    f.form.List1.userSelect(0);
    f.form.VScroll2.userMove(24);
    f.form.Text8.userEdit(U"7");
    EXPECT_EQ(f.form.Text8.text(), U"7") << "7 is what the bar shows already";
    f.form.Text8.userEdit(U"17");
    EXPECT_EQ(f.form.Text8.text(), U"7");
    f.form.Text7.userEdit(U"");
    EXPECT_EQ(f.form.Text7.text(), U"0");
    EXPECT_EQ(f.form.state.hotspotY[0], 7);
}

// Frames of 256, 48 and 32 pixels, as cursors with their own hotspots.
struct SizedFrames : FormFixture {
    TempDir dir;
    SizedFrames() {
        // The 256-pixel PNG icon made a cursor with hotspot (100, 120).
        std::string big = readString(fixture("ico256-png.ico"));
        big[formats::kIconTypeAt] = 2;
        big[formats::kHotspotXAt] = 100;
        big[formats::kHotspotYAt] = 120;
        writeBytes(dir / "a256.cur", big);
        writeBytes(dir / "b48.cur", readString(fixture("cur48-32bit.cur"))); // (30, 2)
        writeBytes(dir / "c32.cur", readString(fixture("cur32-4bit.cur")));  // (5, 7)
        open(dir.path());
        addFrame(U"a256.cur");
        addFrame(U"b48.cur");
        addFrame(U"c32.cur");
    }
    void select(int frame) { form.List1.userSelect(frame); }
    std::pair<int, int> tops() const { return {form.VScroll1.maximum(), form.VScroll2.maximum()}; }
    std::pair<Text, Text> shown() const { return {form.Text7.text(), form.Text8.text()}; }
    std::pair<double, std::int32_t> stored(std::size_t frame) const {
        return {form.state.hotspotX[frame], form.state.hotspotY[frame]};
    }
};

// A frame larger than 32 pixels has bars over its whole image: the boxes show
// its real hotspot, and an arrow click moves it by one pixel.
TEST(HotspotControls, TheBarsOfALargerFrameReachItsWholeImage) {
    SizedFrames f;
    EXPECT_EQ(f.tops(), (std::pair{31, 31})) << "no frame selected";
    f.select(0);
    EXPECT_EQ(f.tops(), (std::pair{255, 255}));
    EXPECT_EQ(f.form.VScroll1.value(), 155);
    EXPECT_EQ(f.shown(), (std::pair<Text, Text>{U"100", U"120"}));
    EXPECT_EQ(f.stored(0), (std::pair<double, std::int32_t>{100, 120}));
    EXPECT_FALSE(f.form.state.hotspotSet[0].any()) << "showing stores nothing";

    f.form.VScroll1.userMove(f.form.VScroll1.value() + 1); // the down arrow
    EXPECT_EQ(f.shown(), (std::pair<Text, Text>{U"99", U"120"}));
    EXPECT_EQ(f.stored(0), (std::pair<double, std::int32_t>{99, 120}));
    f.form.VScroll2.userMove(0);
    EXPECT_EQ(f.stored(0), (std::pair<double, std::int32_t>{99, 255}));
    f.form.VScroll2.userMove(255);
    EXPECT_EQ(f.stored(0), (std::pair<double, std::int32_t>{99, 0}));

    // Each frame brings its own range; the boxes follow even where a bar's
    // value stays the same.
    const struct {
        int frame;
        std::pair<int, int> tops;
        std::pair<Text, Text> shown;
    } selections[] = {
        {1, {47, 47}, {U"30", U"2"}}, {2, {31, 31}, {U"5", U"7"}},  {0, {255, 255}, {U"99", U"0"}},
        {2, {31, 31}, {U"5", U"7"}},  {1, {47, 47}, {U"30", U"2"}},
    };
    for (const auto& s : selections) {
        f.select(s.frame);
        EXPECT_EQ(f.tops(), s.tops) << s.frame;
        EXPECT_EQ(f.shown(), s.shown) << s.frame;
    }
    EXPECT_EQ(f.stored(1), (std::pair<double, std::int32_t>{30, 2}));
    EXPECT_EQ(f.stored(2), (std::pair<double, std::int32_t>{5, 7}));
}

// With no frame selected a bar goes back to its top, whatever the range of
// the frame shown last; the next frame selected brings its own.
TEST(HotspotControls, RemovingALargerFrameLeavesNoSelectionAndNothingStored) {
    SizedFrames f;
    f.select(1);
    f.select(0);
    f.form.Command2.userClick();
    ASSERT_EQ(f.form.List1.selectedIndex(), -1);
    f.form.VScroll1.userMove(3);
    EXPECT_EQ(f.form.VScroll1.value(), f.form.VScroll1.maximum());
    EXPECT_EQ(f.stored(0), (std::pair<double, std::int32_t>{30, 2}));
    EXPECT_FALSE(f.form.state.hotspotSet[0].any());
    f.select(1); // the 32-pixel frame, now second
    EXPECT_EQ(f.tops(), (std::pair{31, 31}));
    EXPECT_EQ(f.shown(), (std::pair<Text, Text>{U"5", U"7"}));
    EXPECT_FALSE(f.form.state.hotspotSet[1].any());
}

// A frame whose file is gone, or is no icon, has the bars of a small frame.
TEST(HotspotControls, AFrameThatCannotBeReadHasTheBarsOfASmallOne) {
    SizedFrames f;
    f.select(0);
    std::filesystem::remove(f.dir / "a256.cur");
    f.select(0);
    EXPECT_EQ(f.tops(), (std::pair{31, 31}));
    EXPECT_EQ(f.form.VScroll1.value(), 31);
    EXPECT_EQ(f.shown(), (std::pair<Text, Text>{U"0", U"0"})) << "the boxes show what the bars do";
    EXPECT_EQ(f.stored(0), (std::pair<double, std::int32_t>{100, 120}));
}

} // namespace
