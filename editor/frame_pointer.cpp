#include "frame_pointer.h"

#include <utility>

namespace editor {

// A frame's image with the hotspot it will have in the animation: the stored
// one once the frame was shown (the file's, or the user's since), else the
// file's own. The tip stays inside the image, whatever the bars could set.
std::optional<Pointer> FramePointer::pointerOf(std::shared_ptr<const formats::IconImage> image,
                                               std::size_t frame) const {
    if (!image || image->width <= 0 || image->height <= 0)
        return std::nullopt;
    formats::Hotspot hotspot = image->hotspot;
    if (frame < EditorState::kCells &&
        (state_.hotspotRead[frame] != 0 || state_.hotspotSet[frame].any()))
        hotspot = state_.hotspotOf(frame);
    const auto [width, height] = std::pair(image->width, image->height);
    return Pointer{std::move(image), formats::keptInside(hotspot, width, height)};
}

bool FramePointer::wantsImage(std::int32_t target, const Text& path) const {
    return target == FramePreview || (target == AnimationPreview && !stepImages_.contains(path));
}

// The frame just clicked: the image decoded with its picture.
void FramePointer::showFrame(int frame) {
    if (frame < 0) {
        framePreview_.setPointer(std::nullopt);
        return;
    }
    framePreview_.setPointer(pointerOf(decoded_, static_cast<std::size_t>(frame)));
}

void FramePointer::moveFrame(std::size_t frame) {
    if (const auto& shown = framePreview_.pointer())
        framePreview_.setPointer(pointerOf(shown->image, frame));
}

// Each frame's image is kept from the first step that shows it; later steps reuse it.
void FramePointer::showStep(std::size_t frame, const Text& path) {
    auto [at, added] = stepImages_.try_emplace(path);
    if (added)
        at->second = decoded_;
    animationPreview_.setPointer(pointerOf(at->second, frame));
}

void FramePointer::endSteps() {
    animationPreview_.setPointer(std::nullopt);
    stepImages_.clear();
}

} // namespace editor
