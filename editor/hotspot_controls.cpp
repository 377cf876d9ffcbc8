#include "form1.h"
#include "text_functions.h"

#include <algorithm>
#include <string>

namespace editor {
namespace {

// The coordinate a bar's value stands for, as plain digits: the bar's top
// end is coordinate 0.
Text coordinateText(const ScrollBar& bar) {
    return fromUtf8(std::to_string(bar.maximum() - bar.value()));
}

// A bar's top value for a side of the image: 31 covers 32 pixels, and the
// bar of a larger side reaches all of it (256 at most: the file's hotspot is
// one byte).
int barTop(int side) {
    return std::max(side - 1, Form1::kHotspotLimit);
}

} // namespace

// Whatever the user types is replaced at once by the bar's coordinate.
void Form1::Text7_Change() {
    Text7.setText(coordinateText(VScroll1));
}
void Form1::Text8_Change() {
    Text8.setText(coordinateText(VScroll2));
}

// The bars' range follows the selected frame's first image, the one its
// hotspot belongs to; a file that is no icon or cursor counts as small. A
// value stands for another coordinate once the range changes, so the boxes
// show it anew; nothing is stored.
void Form1::fitHotspotBars(const std::optional<formats::EntrySides>& sides) {
    const int topX = sides ? barTop(sides->width) : kHotspotLimit;
    const int topY = sides ? barTop(sides->height) : kHotspotLimit;
    if (VScroll1.maximum() == topX && VScroll2.maximum() == topY)
        return;
    VScroll1.setRange(0, static_cast<std::int16_t>(topX));
    VScroll2.setRange(0, static_cast<std::int16_t>(topY));
    Text7.setText(coordinateText(VScroll1));
    Text8.setText(coordinateText(VScroll2));
}

// Shows a stored hotspot on the bars, storing nothing. The boxes are written
// too: a bar already at its value runs no handler, and the boxes may still
// show a frame removed since.
void Form1::showHotspot(double x, double y) {
    showingHotspot_ = true;
    VScroll1.setValue(static_cast<int>(VScroll1.maximum() - x));
    VScroll2.setValue(static_cast<int>(VScroll2.maximum() - y));
    showingHotspot_ = false;
    Text7.setText(coordinateText(VScroll1));
    Text8.setText(coordinateText(VScroll2));
}

// What a bar shows becomes the selected frame's hotspot, unless the decoder
// is only showing the stored one.
void Form1::storeHotspot(std::size_t frame, bool x, double value) {
    if (showingHotspot_ || frame >= EditorState::kCells)
        return;
    if (x) {
        state.hotspotX[frame] = value;
        state.hotspotSet[frame].x = true;
    } else {
        state.hotspotY[frame] = static_cast<std::int32_t>(value);
        state.hotspotSet[frame].y = true;
    }
    framePointer_.moveFrame(frame);
}

void Form1::VScroll1_Change() {
    const int selected = List1.selectedIndex();
    if (selected > -1) {
        Text7.setText(coordinateText(VScroll1));
        storeHotspot(static_cast<std::size_t>(selected), true, numericValue(Text7.text()));
    } else {
        VScroll1.setValue(VScroll1.maximum());
    }
}

void Form1::VScroll2_Change() {
    const int selected = List1.selectedIndex();
    if (selected > -1) {
        Text8.setText(coordinateText(VScroll2));
        storeHotspot(static_cast<std::size_t>(selected), false, numericValue(Text8.text()));
    } else {
        VScroll2.setValue(VScroll2.maximum());
    }
}

} // namespace editor
