#include "fake_platform.h"
#include "form_design.h"

#include <gtest/gtest.h>

using namespace editor;
using editor::testing::FormFixture;

namespace {

TEST(FormLoad, StateAfterStartUp) {
    FormFixture f;
    Form1& form = f.form;
    EXPECT_EQ(form.Text1.text(), U"0");
    EXPECT_EQ(form.Text2.text(), U"");
    EXPECT_EQ(form.Text3.text(), U"");
    EXPECT_EQ(form.Text4.text(), kCredit);
    EXPECT_EQ(form.Text5.text(), U"1.Ani");
    EXPECT_EQ(form.Text6.text(), U"10");
    EXPECT_EQ(form.Text7.text(), U"0");
    EXPECT_EQ(form.Text8.text(), U"0");
    EXPECT_EQ(form.VScroll1.value(), 31);
    EXPECT_EQ(form.VScroll2.value(), 31);
    EXPECT_EQ(form.List1.count(), 0);
    EXPECT_EQ(form.List2.count(), 0);
    EXPECT_FALSE(form.Command4.enabled());
    EXPECT_FALSE(form.Text4.enabled());
    EXPECT_TRUE(form.Command5.enabled());
    EXPECT_EQ(form.Check1.value(), 0);
    EXPECT_EQ(form.Command4.caption(), U"Просмотреть");
    for (PictureBox* box : {&form.Picture1, &form.Picture2, &form.Picture3})
        EXPECT_TRUE(box->retainDrawing());

    // Browsing starts in the program's current folder, on its drive.
    EXPECT_EQ(form.Drive1.drive(), U"/");
    EXPECT_EQ(form.Dir1.folderPath(), U"/home/me");

    const EditorState& s = form.state;
    auto allZero = [](const auto& cells) {
        return std::all_of(cells.begin(), cells.end(), [](auto v) { return v == 0; });
    };
    EXPECT_TRUE(allZero(s.frameOrder));
    EXPECT_TRUE(allZero(s.stepDelay));
    EXPECT_TRUE(allZero(s.palette));
    EXPECT_TRUE(allZero(s.hotspotX));
    EXPECT_TRUE(allZero(s.hotspotY));
    EXPECT_TRUE(allZero(s.hotspotRead));
    EXPECT_EQ(s.frameOrder.size(), 101u);
    EXPECT_EQ(s.sourcePath, U"");
    EXPECT_EQ(s.frameCount, 0);
    EXPECT_EQ(s.stopRequested, 0);
    EXPECT_EQ(s.pictureTarget, 0);
    EXPECT_EQ(s.framesTotalBytes, 0);
}

TEST(FormLoad, RunsTheScrollBarsHandlersOnce) {
    FormFixture f(false);
    int text7Changes = 0;
    f.form.Text7.setObserver([&] { ++text7Changes; });
    int barChanges = 0;
    f.form.VScroll1.onChange = [&] {
        ++barChanges;
        f.form.VScroll1_Change();
    };
    f.form.Form_Load();
    EXPECT_EQ(barChanges, 1);
    EXPECT_EQ(text7Changes, 0) << "with nothing selected the texts keep their design-time 0";
}

} // namespace
