#include "form1.h"
#include "form_design.h"

#include <array>
#include <cmath>

namespace editor {

namespace {

// A step of no delay still shows its frame for one refresh of the screen; a
// pass of no steps waits for the user. Either way the preview never spins.
constexpr double kShortestStep = 1.0 / 60;
constexpr double kIdleWait = 0.25;

// A cell of the parsed steps; one that no parse ever stored reads as 0.
double cellAt(const std::vector<double>& cells, std::size_t i) {
    return i < cells.size() ? cells[i] : 0;
}

// Named by member, as the design table names them.
#define LOCKED(member) &controlIn<&Form1::member>
constexpr std::array<Control& (*)(Form1&), 29> kLockList = {
    LOCKED(Drive1),   LOCKED(Dir1),     LOCKED(File1),    LOCKED(Text1),   LOCKED(Text2),
    LOCKED(Text3),    LOCKED(Text4),    LOCKED(Text5),    LOCKED(List1),   LOCKED(Command1),
    LOCKED(Command2), LOCKED(Command3), LOCKED(Command5), LOCKED(Label1),  LOCKED(Label2),
    LOCKED(Label3),   LOCKED(Label4),   LOCKED(Label5),   LOCKED(Label6),  LOCKED(Label7),
    LOCKED(Label8),   LOCKED(Label9),   LOCKED(Label10),  LOCKED(Label11), LOCKED(VScroll1),
    LOCKED(VScroll2), LOCKED(Text6),    LOCKED(Text7),    LOCKED(Text8)};
#undef LOCKED

} // namespace

std::vector<Control*> Form1::lockList() {
    std::vector<Control*> out;
    for (auto member : kLockList)
        out.push_back(&member(*this));
    return out;
}

// Starts the preview, or stops it when it plays. The preview runs inside the
// start click: the stop click arrives through the pump after a step, and the
// pass in which it arrives still plays to its end.
void Form1::Command4_Click() {
    if (Command4.caption() != kPreviewCaption) {
        state.stopRequested = 1;
        for (Control* c : lockList())
            c->setEnabled(true);
        // The information text stays editable only while it is to be stored.
        Text4.setEnabled(Check1.value() == 1);
        Command4.setCaption(kPreviewCaption);
        return;
    }
    state.stopRequested = 0;
    for (Control* c : lockList())
        c->setEnabled(false);
    Command4.setCaption(kStopCaption);
    const std::size_t steps = parseSequence(Text2.text(), state.frameOrder);
    parseSequence(Text3.text(), state.stepDelay);
    do {
        playPass(steps);
        if (ending_)
            break;
        if (steps == 0)
            platform.window.waitForEvents(kIdleWait);
        else
            platform.window.pumpEvents();
    } while (state.stopRequested != 1 && !ending_);
    framePointer_.endSteps();
}

void Form1::playPass(std::size_t steps) {
    // The cells are read afresh at every step: a create click during the
    // finishing pass may parse the texts again.
    for (std::size_t i = 1; i <= steps && !ending_; ++i) {
        // Entries are rounded to whole frame numbers, halves to the even one.
        const double index = std::nearbyint(cellAt(state.frameOrder, i) - 1);
        if (index >= 0 && index < List2.count()) {
            state.pictureTarget = AnimationPreview;
            state.sourcePath = List2.itemText(static_cast<int>(index));
            zagico4();
            // The pointer changes with the picture, and reaches the screen with it.
            framePointer_.showStep(static_cast<std::size_t>(index), state.sourcePath);
            platform.window.showPainted(Picture3);
        }
        // The wait sleeps on a monotonic clock.
        const double start = platform.clock.now();
        const double delay = cellAt(state.stepDelay, i) / 100;
        if (delay > 0 && std::isfinite(delay)) {
            platform.clock.sleepUntil(start + delay);
            platform.window.pumpEvents();
        } else {
            platform.window.waitForEvents(kShortestStep);
        }
    }
}

} // namespace editor
