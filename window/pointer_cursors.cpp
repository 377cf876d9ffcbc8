/*
 * Makes a cursor from each pointer image the model shows and keeps a cache of them, keyed by the
 * image's owner and its hotspot.
 */
#include "pointer_cursors.h"

#include "program_pictures.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>

namespace window {

QCursor makeCursor(const formats::IconImage& image, formats::Hotspot hotspot) {
    const QImage picture = fromStraightRgba(image.width, image.height, image.rgba);
    // An image of zero size or with too few bytes gives the default arrow cursor.
    if (picture.isNull())
        return QCursor();
    return QCursor(QPixmap::fromImage(picture), hotspot.x, hotspot.y);
}

const QCursor& PointerCursors::cursorFor(const editor::Pointer& pointer) {
    // Two pointers match when their images share one owner and their hotspots are equal.
    auto same = [&pointer](const Made& m) {
        return !m.image.owner_before(pointer.image) && !pointer.image.owner_before(m.image) &&
               m.hotspot == pointer.hotspot;
    };
    if (auto found = std::find_if(cursors_.begin(), cursors_.end(), same); found != cursors_.end())
        return found->cursor;
    // Entries whose image the model has dropped are purged only on a miss, before the new cursor
    // is added.
    std::erase_if(cursors_, [](const Made& m) { return m.image.expired(); });
    cursors_.push_back(
        {pointer.image, pointer.hotspot, makeCursor(*pointer.image, pointer.hotspot)});
    return cursors_.back().cursor;
}

} // namespace window
