#include "form_fixture.h"

#include <gtest/gtest.h>

using namespace editor;
using editor::testing::FormFixture;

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

} // namespace
