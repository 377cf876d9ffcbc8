#include "file_access.h"
#include "form1.h"

#include <algorithm>
#include <cmath>

namespace editor {
namespace {

// The first image of an icon or cursor file, as the pointer shows it; null
// when the file cannot be read or holds no image.
std::shared_ptr<const formats::IconImage> firstImage(const Text& path) {
    const auto bytes = formats::readWholeFile(toPath(path), kMaxPreviewFile);
    if (!bytes)
        return nullptr;
    auto images = formats::decodeIconImages(*bytes);
    if (!images || images->empty())
        return nullptr;
    return std::make_shared<const formats::IconImage>(std::move(images->front()));
}

int clampedInto(double value, int size) {
    if (!(value > 0)) // also NaN
        return 0;
    return static_cast<int>(std::min(std::floor(value), static_cast<double>(size - 1)));
}

} // namespace

// A frame's image with the hotspot it will have in the animation: the stored
// one once the frame was shown (the file's, or the user's since), else the
// file's own. The tip stays inside the image, whatever the bars could set.
std::optional<Pointer> Form1::framePointer(std::shared_ptr<const formats::IconImage> image,
                                           std::size_t frame) const {
    if (!image || image->width <= 0 || image->height <= 0)
        return std::nullopt;
    double x = image->hotspotX, y = image->hotspotY;
    if (frame < EditorState::kCells &&
        (state.hotspotRead[frame] != 0 || state.hotspotSet[frame].any())) {
        x = state.hotspotX[frame];
        y = state.hotspotY[frame];
    }
    const int hotspotX = clampedInto(x, image->width), hotspotY = clampedInto(y, image->height);
    return Pointer{std::move(image), hotspotX, hotspotY};
}

// The frame just clicked becomes the pointer over the frame preview, decoded
// once for this click.
void Form1::showFramePointer() {
    const int selected = List1.selectedIndex();
    if (selected < 0) {
        Picture2.setPointer(std::nullopt);
        return;
    }
    Picture2.setPointer(
        framePointer(firstImage(state.sourcePath), static_cast<std::size_t>(selected)));
}

// A bar moved the selected frame's hotspot: the pointer's tip follows.
void Form1::moveFramePointer(std::size_t frame) {
    if (const auto& shown = Picture2.pointer())
        Picture2.setPointer(framePointer(shown->image, frame));
}

// The pointer over the animation becomes the step's frame. Each frame file is
// decoded the first time the preview shows it; later steps reuse it.
void Form1::showStepPointer(std::size_t frame) {
    auto [at, added] = stepImages_.try_emplace(state.sourcePath);
    if (added)
        at->second = firstImage(state.sourcePath);
    Picture3.setPointer(framePointer(at->second, frame));
}

// The preview has ended: the ordinary pointer, and the decoded frames go.
void Form1::endStepPointers() {
    Picture3.setPointer(std::nullopt);
    stepImages_.clear();
}

} // namespace editor
