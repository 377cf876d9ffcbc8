// The event rules hold for the controls bound to real widgets, with the
// user's actions arriving as real input events.
#include "event_rule_conformance.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

using window::testing::WindowFixture;

// Adapts the shared event-rule suite to the real window. Each control accessor returns a model
// control of its own fixture's form, and each user action drives the matching Qt widget through
// QTest input events.
class WidgetControls : public conformance::BoundControls {
  public:
    editor::TextBox& box() override { return f_.form->Text2; }
    editor::ScrollBar& bar() override { return f_.form->VScroll1; }
    editor::Button& button() override { return f_.form->Command1; }
    editor::ListBox& list() override { return f_.form->List1; }
    void userTypes(const editor::Text& text) override {
        // Each character of the text arrives as its own key event in the Text2 line edit.
        QTest::keyClicks(f_.w<QLineEdit>("Text2"), QString::fromStdU32String(text));
    }
    void userMovesBarUp() override {
        auto* bar = f_.w<QScrollBar>("VScroll1");
        // The bar takes the focus first, as it would under a user's hand, before the arrow key
        // reaches it.
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Up);
    }
    void userClicksButton() override { f_.click("Command1"); }
    void userClicksItem(int row) override {
        auto* view = f_.w<QListWidget>("List1");
        // item() gives null for a row that is not there, and then no click is sent.
        if (QListWidgetItem* item = view->item(row))
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualItemRect(item).center());
    }
    void userMovesDownTheList() override { QTest::keyClick(f_.w("List1"), Qt::Key_Down); }
    void userFocusesList() override { f_.w("List1")->setFocus(); }
    // Lets queued events run, so work posted by the widgets lands before the suite checks.
    void settle() override { QApplication::processEvents(); }

  private:
    // Each WidgetControls owns a fixture, so every factory call builds a new window, folder and
    // form.
    WindowFixture f_;
};

} // namespace

namespace conformance {
// Runs the suite once, under the name "Qt", with a factory that makes fresh controls for each
// test.
INSTANTIATE_TEST_SUITE_P(Widgets, EventRules,
                         ::testing::Values(Implementation{
                             "Qt", [] { return std::make_unique<WidgetControls>(); }}),
                         nameOf);
} // namespace conformance
