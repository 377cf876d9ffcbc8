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

enum class FileRead { Read, TooLarge, Failed };

// The whole of a regular file. One open, one status and one read: previews
// repeat this at every step of the animation. The open does not wait: a FIFO
// or a device named like an icon would otherwise block the window for good.
FileRead readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return FileRead::Failed;
    FileRead result = FileRead::Failed;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (static_cast<std::uintmax_t>(st.st_size) > kMaxIconFile) {
            result = FileRead::TooLarge;
        } else {
            bytes.resize(static_cast<std::size_t>(st.st_size));
            std::size_t done = 0;
            ssize_t n = 1;
            while (done < bytes.size() && n > 0) {
                n = ::read(fd, bytes.data() + done, bytes.size() - done);
                if (n < 0 && errno == EINTR)
                    n = 1;
                else if (n > 0)
                    done += static_cast<std::size_t>(n);
            }
            // A file that shrank since its length was taken is read as it now
            // is; one whose read failed is not shown at all.
            bytes.resize(done);
            result = n < 0 ? FileRead::Failed : FileRead::Read;
        }
    }
    ::close(fd);
    return result;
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
    // Every picture starts on a clear box, the animation's frames too: a frame
    // with transparent parts must not show the one before it through them.
    box->clear();
    std::fill(state.palette.begin(), state.palette.begin() + 256, 0);

    const std::filesystem::path path = toPath(state.sourcePath);
    std::vector<std::uint8_t> bytes;
    const FileRead read = readFile(path, bytes);
    if (read == FileRead::Failed)
        return;
    if (read == FileRead::TooLarge || formats::sniffIcon(bytes) == formats::IconKind::NotIcon) {
        // Other pictures, and files too large for an icon, go to the picture loader.
        if (auto picture = platform.pictures.load(path))
            box->setPicture(*picture);
        return;
    }
    const formats::DecodedIcon icon = formats::decodeIcon(bytes, box->background());
    std::copy_n(icon.palette.begin(), icon.paletteSize, state.palette.begin());
    if (state.pictureTarget == FramePreview && icon.hotspot)
        takeHotspot(icon);

    // Bottom row first, each row left to right, as the pixels were decoded.
    std::size_t i = 0;
    for (int row = icon.height - 1; row >= 0 && i < icon.pixels.size(); --row)
        for (int col = 0; col < icon.width && i < icon.pixels.size(); ++col)
            box->plot(PictureBox::kTwipsPerPixel * col, PictureBox::kTwipsPerPixel * row,
                      icon.pixels[i++]);
}

// The selected frame's hotspot: taken from its file the first time, then
// shown on the bars. What is stored is what the bars show, also when a byte
// above the bars' range was clamped and the bars did not move.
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
    VScroll1.setValue(static_cast<int>(kHotspotLimit - state.hotspotX[i]));
    VScroll2.setValue(kHotspotLimit - state.hotspotY[i]);
    state.hotspotX[i] = kHotspotLimit - VScroll1.value();
    state.hotspotY[i] = kHotspotLimit - VScroll2.value();
}

} // namespace editor
