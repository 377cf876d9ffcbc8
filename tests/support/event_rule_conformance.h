#pragma once

// The control model's event rules, checked on every implementation of the
// controls: the in-memory one the editor's tests drive, and the one bound to
// real widgets. Each test program includes this once and instantiates the
// suite with a factory of its own implementation.
#include "controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace conformance {

// A text box, a scroll bar and a button of one implementation, and the
// user's actions on them as that implementation receives them.
class BoundControls {
  public:
    virtual ~BoundControls() = default;
    virtual editor::TextBox& box() = 0;
    virtual editor::ScrollBar& bar() = 0;
    virtual editor::Button& button() = 0;
    virtual void userTypes(const editor::Text& text) = 0;
    virtual void userMovesBarUp() = 0;
    virtual void userClicksButton() = 0;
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
    c->box().onChange = [&] { ++runs; };
    c->bar().onChange = [&] { ++runs; };
    c->button().onClick = [&] { ++runs; };
    const editor::Text text = c->box().text();
    const int value = c->bar().value();
    for (editor::Control* control :
         std::vector<editor::Control*>{&c->box(), &c->bar(), &c->button()})
        control->setEnabled(false);
    c->settle();
    c->userTypes(U"x");
    c->userMovesBarUp();
    c->userClicksButton();
    c->settle();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(c->box().text(), text);
    EXPECT_EQ(c->bar().value(), value);
}

} // namespace conformance
