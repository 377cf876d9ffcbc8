/*
 * Checks Form1 just after Form_Load on the fake platform: each text box against its row in the
 * design table, the bars, lists and buttons, the starting drive and folder, and the zeroed editor
 * state. It also checks that the form's controls and the design table's rows match one to one, and
 * that loading runs the VScroll1 change handler once.
 */
#include "form_design.h"
#include "form_fixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace editor;
using editor::testing::FormFixture;

namespace {

TEST(FormLoad, StateAfterStartUp) {
    FormFixture f;
    Form1& form = f.form;
    // Every text box shows its design-time text, but the two sequence texts,
    // which start empty.
    for (const ControlDesign& d : form1Design().controls) {
        if (d.kind != ControlKind::TextBox)
            continue;
        const bool emptied = d.name == "Text2" || d.name == "Text3";
        EXPECT_EQ(d.in<TextBox>(form).text(), emptied ? U"" : d.caption) << d.name;
    }
    // Both bars start at 31, the value the hotspot boxes read as coordinate 0.
    EXPECT_EQ(form.VScroll1.value(), 31);
    EXPECT_EQ(form.VScroll2.value(), 31);
    EXPECT_EQ(form.List1.count(), 0);
    EXPECT_EQ(form.List2.count(), 0);
    EXPECT_FALSE(form.Command4.enabled());
    EXPECT_FALSE(form.Text4.enabled());
    EXPECT_TRUE(form.Command5.enabled());
    EXPECT_EQ(form.Check1.value(), 0);
    EXPECT_EQ(form.Command4.caption(), designOf("Command4").caption);
    for (PictureBox* box : {&form.Picture1, &form.Picture2, &form.Picture3})
        EXPECT_TRUE(box->retainDrawing());

    // Browsing starts in the program's current folder, on its drive.
    EXPECT_EQ(form.Drive1.drive(), U"/");
    EXPECT_EQ(form.Dir1.folderPath(), U"/home/me");

    const EditorState& s = form.state;
    // Takes any container of numbers and is true on an empty one, which is why the size of
    // frameOrder is checked on its own below.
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

// The design table is the one list of controls: every control the form has
// comes from one row, under that row's name, and is found by it.
TEST(FormDesign, TheControlsAreTheTablesRows) {
    FormFixture f;
    const auto& rows = form1Design().controls;
    const std::vector<Control*> controls = f.form.allControls();
    ASSERT_EQ(controls.size(), rows.size());
    std::set<Control*> distinct(controls.begin(), controls.end());
    // The set drops repeated pointers, so a member bound to two rows makes it smaller than the
    // table.
    EXPECT_EQ(distinct.size(), rows.size()) << "two rows bound to one member";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(controls[i]->name(), rows[i].name);
        EXPECT_EQ(f.form.control(rows[i].name), controls[i]);
    }
    EXPECT_EQ(f.form.control("Text9"), nullptr);
    // Text1's row is a text box, so asking for it as a Button throws rather than casting.
    EXPECT_THROW(designOf("Text1").in<Button>(f.form), std::logic_error);
}

TEST(FormLoad, RunsTheScrollBarsHandlersOnce) {
    // Built without loading, so the counters are in place before Form_Load runs.
    FormFixture f(false);
    int text7Changes = 0;
    f.form.Text7.setObserver([&] { ++text7Changes; });
    int barChanges = 0;
    // The wrapper counts the change and still runs the form's handler, so any text the handler
    // sets reaches the Text7 observer.
    f.form.VScroll1.onChange = [&] {
        ++barChanges;
        f.form.VScroll1_Change();
    };
    f.form.Form_Load();
    EXPECT_EQ(barChanges, 1);
    EXPECT_EQ(text7Changes, 0) << "with nothing selected the texts keep their design-time 0";
}

} // namespace
