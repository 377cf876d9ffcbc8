#include "form1.h"
#include "text_functions.h"

#include <string>

namespace editor {
namespace {

// The coordinate a bar's value stands for, as plain digits.
Text coordinateText(const ScrollBar& bar) {
    return fromUtf8(std::to_string(Form1::kHotspotLimit - bar.value()));
}

} // namespace

// Whatever the user types is replaced at once by the bar's coordinate.
void Form1::Text7_Change() {
    Text7.setText(coordinateText(VScroll1));
}
void Form1::Text8_Change() {
    Text8.setText(coordinateText(VScroll2));
}

// What a bar shows becomes the selected frame's hotspot, unless the decoder
// is only showing the stored one.
void Form1::storeHotspot(std::size_t frame, bool x, double value) {
    if (showingHotspot_ || frame >= EditorState::kCells)
        return;
    if (x)
        state.hotspotX[frame] = value;
    else
        state.hotspotY[frame] = static_cast<std::int32_t>(value);
    state.hotspotSet[frame] = true;
    moveFramePointer(frame);
}

void Form1::VScroll1_Change() {
    const int selected = List1.selectedIndex();
    if (selected > -1) {
        Text7.setText(coordinateText(VScroll1));
        storeHotspot(static_cast<std::size_t>(selected), true, numericValue(Text7.text()));
    } else {
        VScroll1.setValue(kHotspotLimit);
    }
}

void Form1::VScroll2_Change() {
    const int selected = List1.selectedIndex();
    if (selected > -1) {
        Text8.setText(coordinateText(VScroll2));
        storeHotspot(static_cast<std::size_t>(selected), false, numericValue(Text8.text()));
    } else {
        VScroll2.setValue(kHotspotLimit);
    }
}

} // namespace editor
