#include "form1.h"
#include "icon_decoder.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace editor {
namespace {

// No icon comes near this; a larger file is not read into memory.
constexpr std::uintmax_t kMaxIconFile = 64u << 20;

// The whole of a regular file, or nothing when it cannot be read or is too
// large for an icon. One open, one status and one read: previews repeat this
// at every step of the animation.
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> out;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uintmax_t>(st.st_size) <= kMaxIconFile) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
        out = std::move(bytes);
    }
    ::close(fd);
    return out;
}

} // namespace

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
    if (!box)
        return;
    // The animation preview paints each frame over the one before it.
    if (state.pictureTarget != AnimationPreview)
        box->clear();
    std::fill(state.palette.begin(), state.palette.begin() + 256, 0);

    const std::filesystem::path path = toPath(state.sourcePath);
    auto bytes = readFile(path);
    if (!bytes || formats::sniffIcon(*bytes) == formats::IconKind::NotIcon) {
        // Other pictures, and files too large for an icon, go to the picture loader.
        if (auto picture = platform.pictures.load(path))
            box->setPicture(*picture);
        return;
    }
    const formats::DecodedIcon icon = formats::decodeIcon(*bytes, box->background());
    std::copy_n(icon.palette.begin(), icon.paletteSize, state.palette.begin());

    const int selected = List1.selectedIndex();
    if (state.pictureTarget == FramePreview && icon.hotspot && selected >= 0 &&
        selected < static_cast<int>(EditorState::kCells)) {
        const auto i = static_cast<std::size_t>(selected);
        if (state.hotspotRead[i] == 0) {
            state.hotspotX[i] = icon.hotspot->x;
            state.hotspotY[i] = icon.hotspot->y;
            state.hotspotRead[i] = -1;
        }
        // Hotspot bytes above 31 would put a bar below its range; the bars clamp them.
        VScroll1.setValue(static_cast<int>(31 - state.hotspotX[i]));
        VScroll2.setValue(31 - state.hotspotY[i]);
    }

    // Bottom row first, each row left to right, as the pixels were decoded.
    std::size_t i = 0;
    for (int row = icon.height - 1; row >= 0 && i < icon.pixels.size(); --row)
        for (int col = 0; col < icon.width && i < icon.pixels.size(); ++col)
            box->plot(PictureBox::kTwipsPerPixel * col, PictureBox::kTwipsPerPixel * row,
                      icon.pixels[i++]);
}

} // namespace editor
