#include "form1.h"

namespace editor {

// A frame's image with the hotspot it will have in the animation: the stored
// one once the frame was shown (the file's, or the user's since), else the
// file's own. The tip stays inside the image, whatever the bars could set.
std::optional<Pointer> Form1::framePointer(std::shared_ptr<const formats::IconImage> image,
                                           std::size_t frame) const {
    if (!image || image->width <= 0 || image->height <= 0)
        return std::nullopt;
    formats::Hotspot hotspot = image->hotspot;
    if (frame < EditorState::kCells &&
        (state.hotspotRead[frame] != 0 || state.hotspotSet[frame].any()))
        hotspot = state.hotspotOf(frame);
    const auto [width, height] = std::pair(image->width, image->height);
    return Pointer{std::move(image), formats::keptInside(hotspot, width, height)};
}

// The frame just clicked becomes the pointer over the frame preview: the
// image that zagico4 decoded with its picture.
void Form1::showFramePointer() {
    const int selected = List1.selectedIndex();
    if (selected < 0) {
        Picture2.setPointer(std::nullopt);
        return;
    }
    Picture2.setPointer(framePointer(pointerImage_, static_cast<std::size_t>(selected)));
}

// A bar moved the selected frame's hotspot: the pointer's tip follows.
void Form1::moveFramePointer(std::size_t frame) {
    if (const auto& shown = Picture2.pointer())
        Picture2.setPointer(framePointer(shown->image, frame));
}

// The pointer over the animation becomes the step's frame. Each frame's image
// is kept from the first step that shows it; later steps reuse it.
void Form1::showStepPointer(std::size_t frame) {
    auto [at, added] = stepImages_.try_emplace(state.sourcePath);
    if (added)
        at->second = pointerImage_;
    Picture3.setPointer(framePointer(at->second, frame));
}

// The preview has ended: the ordinary pointer, and the decoded frames go.
void Form1::endStepPointers() {
    Picture3.setPointer(std::nullopt);
    stepImages_.clear();
}

} // namespace editor
