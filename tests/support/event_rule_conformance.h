#pragma once

// The control model's event rules, checked on every implementation of the
// controls: the in-memory one the editor's tests drive, and the one bound to
// real widgets. Each test program includes this once and instantiates the
// suite with a factory of its own implementation.
#include "controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace conformance {

// A text box, a scroll bar, a button and an empty list of one
// implementation, and the user's actions on them as that implementation
// receives them.
class BoundControls {
  public:
    virtual ~BoundControls() = default;
    virtual editor::TextBox& box() = 0;
    virtual editor::ScrollBar& bar() = 0;
    virtual editor::Button& button() = 0;
    virtual editor::ListBox& list() = 0;
    virtual void userTypes(const editor::Text& text) = 0;
    virtual void userMovesBarUp() = 0;
    virtual void userClicksButton() = 0;
    virtual void userClicksItem(int row) = 0;
    // The next item down, as the arrow key chooses it.
    virtual void userMovesDownTheList() = 0;
    // Puts the keyboard's focus on the list, which by itself chooses nothing.
    virtual void userFocusesList() {}
    // Lets the implementation deliver what is pending.
    virtual void settle() {}
};

struct Implementation {
    std::string name;
    std::function<std::unique_ptr<BoundControls>()> make;
};
inline void PrintTo(const Implementation& i, std::ostream* os) {
    *os << i.name;
}
inline std::string nameOf(const ::testing::TestParamInfo<Implementation>& info) {
    return info.param.name;
}

class EventRules : public ::testing::TestWithParam<Implementation> {
  protected:
    std::unique_ptr<BoundControls> c = GetParam().make();
};

TEST_P(EventRules, AnEqualWriteRunsNothing) {
    int runs = 0;
    c->box().setText(U"same");
    c->box().onChange = [&] { ++runs; };
    c->box().setText(U"same");
    const int value = c->bar().value();
    c->bar().onChange = [&] { ++runs; };
    c->bar().setValue(value);
    c->settle();
    EXPECT_EQ(runs, 0);
}

TEST_P(EventRules, ADifferentWriteRunsTheHandlerNestedBeforeItReturns) {
    std::vector<editor::Text> seen;
    int depth = 0, deepest = 0;
    c->box().onChange = [&] {
        seen.push_back(c->box().text());
        deepest = std::max(deepest, ++depth);
        c->box().setText(U"kept"); // the handler keeps its own box right
        --depth;
    };
    c->box().setText(U"written");
    EXPECT_EQ(seen, (std::vector<editor::Text>{U"written", U"kept"}));
    EXPECT_EQ(deepest, 2);
    c->settle();
    EXPECT_EQ(seen.size(), 2u) << "the view's own mirroring came back as a user action";
    EXPECT_EQ(c->box().text(), U"kept");
}

void addItems(editor::ListBox& list, std::initializer_list<const char32_t*> items) {
    for (const char32_t* item : items)
        list.addItem(item);
}

// Items that come and go move the selection without the user; a widget
// toolkit reports those moves as its own selection changes, which the view
// must not pass on as the user's.
TEST_P(EventRules, NoOtherWriteRunsAHandler) {
    editor::ListBox& list = c->list();
    addItems(list, {U"a", U"b", U"c"});
    c->settle();
    c->userClicksItem(1);
    c->settle();
    ASSERT_EQ(list.selectedIndex(), 1);
    int runs = 0;
    c->button().onClick = [&] { ++runs; };
    list.onClick = [&] { ++runs; };
    c->button().setCaption(U"Остановить");
    c->button().setEnabled(false);
    c->button().setEnabled(true);
    list.removeItem(0);
    c->settle();
    EXPECT_EQ(list.selectedIndex(), 0) << "the selected item moved up with its text";
    list.addItem(U"d");
    list.removeItem(0);
    c->settle();
    EXPECT_EQ(list.selectedIndex(), -1) << "the selected item is gone";
    list.setEnabled(false);
    list.setEnabled(true);
    c->settle();
    EXPECT_EQ(runs, 0);
}

TEST_P(EventRules, EachChoiceOfTheUserInAListRunsItsClickOnce) {
    editor::ListBox& list = c->list();
    addItems(list, {U"a", U"b", U"c"});
    c->settle();
    std::vector<int> seen;
    list.onClick = [&] { seen.push_back(list.selectedIndex()); };
    c->userFocusesList();
    c->settle();
    EXPECT_TRUE(seen.empty()) << "taking the focus chose an item";
    EXPECT_EQ(list.selectedIndex(), -1);
    c->userClicksItem(0);
    c->settle();
    c->userMovesDownTheList();
    c->settle();
    c->userClicksItem(2);
    c->settle();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST_P(EventRules, TheUsersActionsRunTheirHandlers) {
    int changes = 0, moves = 0, clicks = 0;
    c->box().onChange = [&] { ++changes; };
    c->bar().onChange = [&] { ++moves; };
    c->button().onClick = [&] { ++clicks; };
    c->userTypes(U"x");
    c->userMovesBarUp();
    c->userClicksButton();
    c->settle();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_P(EventRules, ADisabledControlIgnoresTheUser) {
    int runs = 0;
    addItems(c->list(), {U"a", U"b"});
    c->box().onChange = [&] { ++runs; };
    c->bar().onChange = [&] { ++runs; };
    c->button().onClick = [&] { ++runs; };
    c->list().onClick = [&] { ++runs; };
    const editor::Text text = c->box().text();
    const int value = c->bar().value();
    for (editor::Control* control :
         std::vector<editor::Control*>{&c->box(), &c->bar(), &c->button(), &c->list()})
        control->setEnabled(false);
    c->settle();
    c->userTypes(U"x");
    c->userMovesBarUp();
    c->userClicksButton();
    c->userClicksItem(1);
    c->userMovesDownTheList();
    c->settle();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(c->box().text(), text);
    EXPECT_EQ(c->bar().value(), value);
    EXPECT_EQ(c->list().selectedIndex(), -1);
}

} // namespace conformance
