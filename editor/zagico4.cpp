#include "file_access.h"
#include "form1.h"
#include "icon_decoder.h"

#include <algorithm>

namespace editor {

PictureBox* Form1::targetBox() {
    switch (state.pictureTarget) {
    case FilePreview:
        return &Picture1;
    case FramePreview:
        return &Picture2;
    case AnimationPreview:
        return &Picture3;
    default:
        return nullptr;
    }
}

// Paints one image of an icon or cursor file into the target box; the frame
// preview also takes the frame's hotspot from the file the first time and
// moves the hotspot scroll bars to it. Other pictures go to the picture
// loader. A file that cannot be read leaves the box as cleared.
void Form1::zagico4() {
    PictureBox* box = targetBox();
    framePointer_.setDecoded(nullptr);
    if (!box)
        return;
    // Every picture starts on a clear box, the animation's frames too: a frame
    // with transparent parts must not show the one before it through them.
    box->clear();
    std::fill(state.palette.begin(), state.palette.begin() + 256, 0);

    const std::filesystem::path path = toPath(state.sourcePath);
    // Previews repeat this at every step of the animation: one open, one
    // status and one read. A file that cannot be read, or is larger than any
    // picture worth a preview, shows nothing.
    const auto file = formats::readWholeFile(path, kMaxPreviewFile);
    const bool iconFile = file && formats::sniffIcon(*file) != formats::IconKind::NotIcon;
    if (state.pictureTarget == FramePreview)
        fitHotspotBars(iconFile ? formats::firstEntrySides(*file) : std::nullopt);
    if (!file)
        return;
    const std::vector<std::uint8_t>& bytes = *file;
    if (!iconFile) {
        // Pictures of other kinds go to the picture loader.
        if (auto picture = platform.pictures.load(path))
            box->setPicture(*picture);
        return;
    }
    formats::DecodedIcon icon = formats::decodeIcon(bytes);
    std::copy_n(icon.palette.begin(), icon.paletteSize, state.palette.begin());
    if (state.pictureTarget == FramePreview && icon.hotspot)
        takeHotspot(icon);

    // Bottom row first, each row left to right, as the file holds the pixels.
    formats::paintIcon(icon, box->background(), [box](int col, int row, Colour colour) {
        box->plot(kTwipsPerPixel * col, kTwipsPerPixel * row, colour);
    });

    // The pointer shows the file's first image: taken from this decoding, so
    // that a click reads and decodes the file once. A preview step whose frame
    // was shown before already has it.
    if (framePointer_.wantsImage(state.pictureTarget, state.sourcePath))
        if (auto image = formats::firstIconImage(bytes, std::move(icon)))
            framePointer_.setDecoded(std::make_shared<const formats::IconImage>(std::move(*image)));
}

// The selected frame's hotspot: taken from its file the first time, then
// shown on the bars, whose range fits the frame already. A value beyond the
// bars' range shows clamped, and what is stored stays the file's until the
// user moves a bar.
void Form1::takeHotspot(const formats::DecodedIcon& icon) {
    const int selected = List1.selectedIndex();
    if (selected < 0 || selected >= static_cast<int>(EditorState::kCells))
        return;
    const auto i = static_cast<std::size_t>(selected);
    if (state.hotspotRead[i] == 0) {
        // An icon carries no hotspot: those bytes are its plane and bit counts.
        const bool cursor = icon.kind == formats::IconKind::Cursor;
        state.hotspotX[i] = cursor ? icon.hotspot->x : 0;
        state.hotspotY[i] = cursor ? icon.hotspot->y : 0;
        state.hotspotRead[i] = -1;
    }
    showHotspot(state.hotspotX[i], state.hotspotY[i]);
}

} // namespace editor
