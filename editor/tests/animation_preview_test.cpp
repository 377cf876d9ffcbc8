#include "form_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace editor;
using editor::testing::FormFixture;

namespace {

const std::filesystem::path kFixtures = ANIFRAME_FIXTURES;

// Two frames in the list and a record of what the preview shows and waits.
struct Preview : FormFixture {
    std::vector<Text> shown;                     // the frame file painted at each step
    std::map<int, std::function<void()>> atPump; // user actions waiting at pump n

    Preview() {
        open(kFixtures);
        addFrame(U"cur32-4bit.cur");
        addFrame(U"cur32-8bit.cur");
        window.onShowPainted = [this] { shown.push_back(form.List1.itemText(frameShown())); };
        window.onPump = [this](int n) {
            if (auto it = atPump.find(n); it != atPump.end())
                it->second();
        };
    }
    int frameShown() {
        for (int i = 0; i < form.List2.count(); ++i)
            if (form.List2.itemText(i) == form.state.sourcePath)
                return i;
        return -1;
    }
    void click() { form.Command4.userClick(); }
};

const Text kA = U"cur32-4bit.cur", kB = U"cur32-8bit.cur";

TEST(AnimationPreview, PlaysEachStepForItsDelayUntilStopped) {
    Preview p;
    p.form.Text3.userEdit(U"10,50");
    p.atPump[5] = [&] { p.click(); }; // during the second pass's first step
    p.click();
    // Pumps: 1 and 2 after the steps, 3 after the pass; 4, 5 and 6 in the second pass.
    EXPECT_EQ(p.shown, (std::vector<Text>{kA, kB, kA, kB}));
    EXPECT_EQ(p.clock.sleeps, (std::vector<long>{100, 500, 100, 500}));
    EXPECT_EQ(p.window.pumps, 6);
    EXPECT_EQ(p.window.lastPainted, &p.form.Picture3);
    EXPECT_EQ(p.form.Command4.caption(), U"Просмотреть");
    EXPECT_EQ(p.form.state.stopRequested, 1);
    for (Control* c : p.form.lockList())
        EXPECT_EQ(c->enabled(), c != &p.form.Text4) << c->name();
}

TEST(AnimationPreview, LocksTheListWhilePlayingAndUnlocksAtTheStopClick) {
    Preview p;
    // Only these stay usable while the preview plays.
    const std::set<Control*> open = {&p.form.Command4, &p.form.Check1,   &p.form.List2,
                                     &p.form.Picture1, &p.form.Picture2, &p.form.Picture3,
                                     &p.form.Image1};
    const std::vector<Control*> lockList = p.form.lockList();
    std::vector<std::string> misplaced;
    for (Control* c : p.form.allControls()) {
        const bool locked = std::find(lockList.begin(), lockList.end(), c) != lockList.end();
        if (locked == (open.count(c) > 0))
            misplaced.push_back(c->name());
    }
    EXPECT_EQ(misplaced, std::vector<std::string>{});
    EXPECT_EQ(std::set<Control*>(lockList.begin(), lockList.end()).size(), lockList.size())
        << "a control twice in the lock list";

    bool lockedAtFirstPump = true, unlockedRightAfterStop = false;
    p.atPump[1] = [&] {
        for (Control* c : p.form.lockList())
            lockedAtFirstPump = lockedAtFirstPump && !c->enabled();
        EXPECT_EQ(p.form.Command4.caption(), U"Остановить");
        EXPECT_TRUE(p.form.Command4.enabled());
        EXPECT_TRUE(p.form.Check1.enabled());
        p.click(); // stop during the first step
        unlockedRightAfterStop =
            p.form.Command5.enabled() && p.form.Command4.caption() == U"Просмотреть";
    };
    p.click();
    EXPECT_TRUE(lockedAtFirstPump);
    EXPECT_TRUE(unlockedRightAfterStop);
    EXPECT_EQ(p.shown, (std::vector<Text>{kA, kB})) << "the pass still finishes";
    EXPECT_FALSE(p.form.Text4.enabled()) << "Check1 is not ticked";
}

// After a stop the information text can be edited exactly when it is to be
// stored, also when Check1 was clicked while the preview played.
TEST(AnimationPreview, TheStopLeavesTheInformationTextFollowingCheck1) {
    for (int clicks : {0, 1, 2}) {
        Preview p;
        p.atPump[1] = [&] {
            for (int i = 0; i < clicks; ++i)
                p.form.Check1.userClick();
            p.click();
        };
        p.click();
        EXPECT_EQ(p.form.Text4.enabled(), clicks == 1) << clicks << " clicks";
    }
}

// One pass of a typed order: each entry that names a frame paints it, and
// every step waits its delay, also one whose entry names no frame.
TEST(AnimationPreview, PlaysOnePassOfTheTypedOrder) {
    struct Case {
        Text order, delays;
        std::vector<Text> shown;
        std::vector<long> sleeps;
    };
    const Case cases[] = {
        {U"02,01,02", U"05,05,05", {kB, kA, kB}, {50, 50, 50}},
        {U"01,07,00,ab", U"10,20,30,40", {kA}, {100, 200, 300, 400}},
    };
    for (const Case& c : cases) {
        Preview p;
        p.form.Text2.userEdit(c.order);
        p.form.Text3.userEdit(c.delays);
        p.atPump[1] = [&] { p.click(); };
        p.click();
        EXPECT_EQ(p.shown, c.shown) << toUtf8(c.order);
        EXPECT_EQ(p.clock.sleeps, c.sleeps) << toUtf8(c.order);
    }
}

TEST(AnimationPreview, MissingDelaysUseWhatAnEarlierParseLeft) {
    Preview p;
    p.form.Text3.userEdit(U"10,10,30");
    p.form.Command5.userClick(); // refused (3 delays for 2 steps), but parses Text3
    p.form.Text2.userEdit(U"01,02,01");
    p.form.Text3.userEdit(U"20");
    p.atPump[1] = [&] { p.click(); };
    p.click();
    EXPECT_EQ(p.clock.sleeps, (std::vector<long>{200, 100, 300}));
}

// Steps beyond the cells any parse filled: the delay text is far shorter
// than the order. They read as 0 and no cell outside the arrays is touched
// (the library's assertions catch that in the sanitized build).
TEST(AnimationPreview, StepsWithoutAParsedDelayDoNotWait) {
    Preview p;
    Text order = U"01";
    for (int i = 1; i < 120; ++i)
        order += U",01";
    p.form.Text2.userEdit(order);
    p.form.Text3.userEdit(U"10");
    p.atPump[1] = [&] { p.click(); };
    p.click();
    EXPECT_EQ(p.shown.size(), 120u);
    EXPECT_EQ(p.clock.sleeps, std::vector<long>{100});
    EXPECT_EQ(p.window.waits.size(), 119u);
}

// Nothing to wait for must not mean spinning: an empty order waits for the
// user between passes, a step of no delay for one refresh of the screen.
TEST(AnimationPreview, PassesThatWaitOnNothingStillWait) {
    struct Case {
        Text order, delays;
        std::vector<long> waits;
    };
    const Case cases[] = {
        {U"", U"", {250, 250, 250, 250, 250}},
        {U"01,02", U"00,00", {17, 17, 17, 17}},
        {U"01,02", U"-5,10", {17, 17}},
    };
    for (const Case& c : cases) {
        Preview p;
        p.form.Text2.userEdit(c.order);
        p.form.Text3.userEdit(c.delays);
        p.atPump[5] = [&] { p.click(); }; // in the second pass
        p.click();
        EXPECT_EQ(p.window.waits, c.waits) << toUtf8(c.order) << " / " << toUtf8(c.delays);
        EXPECT_FALSE(p.form.previewPlaying());
    }
}

// A start click during the finishing pass plays a second preview inside the
// first; the first then finishes its pass with the newly parsed cells.
TEST(AnimationPreview, ARestartDuringTheFinishingPassNests) {
    Preview p;
    p.form.Text2.userEdit(U"01,02");
    p.atPump[1] = [&] {
        p.click(); // stop
        p.form.Text2.userEdit(U"02,02");
        p.click(); // start again, nested
    };
    // Nested pumps: 2 and 3 after its steps, 4 after its pass.
    p.atPump[2] = [&] { p.click(); };
    p.click();
    // Outer step 1 (frame 1), nested pass (2, 2), outer step 2 reads the new cell: frame 2.
    EXPECT_EQ(p.shown, (std::vector<Text>{kA, kB, kB, kB}));
    EXPECT_EQ(p.window.pumps, 6);
    EXPECT_EQ(p.form.Command4.caption(), U"Просмотреть");
    EXPECT_EQ(p.form.state.stopRequested, 1);
}

TEST(AnimationPreview, ClosingTheWindowEndsThePreviewAtItsNextStep) {
    Preview p;
    p.atPump[1] = [&] { p.form.programEnding(); };
    p.click();
    EXPECT_EQ(p.shown, std::vector<Text>{kA});
    EXPECT_EQ(p.window.pumps, 1);
}

} // namespace
