#include "pointer_cursors.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>

namespace window {

QCursor makeCursor(const formats::IconImage& image, int hotspotX, int hotspotY) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return QCursor();
    // The conversion copies: the pixmap must not hold on to the model's bytes.
    const QImage straight(image.rgba.data(), image.width, image.height, image.width * 4,
                          QImage::Format_RGBA8888);
    return QCursor(
        QPixmap::fromImage(straight.convertToFormat(QImage::Format_ARGB32_Premultiplied)), hotspotX,
        hotspotY);
}

const QCursor& PointerCursors::cursorFor(const editor::Pointer& pointer) {
    auto same = [&pointer](const Made& m) {
        return !m.image.owner_before(pointer.image) && !pointer.image.owner_before(m.image) &&
               m.hotspotX == pointer.hotspotX && m.hotspotY == pointer.hotspotY;
    };
    if (auto found = std::find_if(cursors_.begin(), cursors_.end(), same); found != cursors_.end())
        return found->cursor;
    std::erase_if(cursors_, [](const Made& m) { return m.image.expired(); });
    cursors_.push_back({pointer.image, pointer.hotspotX, pointer.hotspotY,
                        makeCursor(*pointer.image, pointer.hotspotX, pointer.hotspotY)});
    return cursors_.back().cursor;
}

} // namespace window
