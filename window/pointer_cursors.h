#pragma once

#include "pointer.h"

#include <QCursor>
#include <memory>
#include <vector>

namespace window {

// The cursors of the pointers a picture box shows, each made once and reused
// as long as the model keeps its image: a step of the preview only sets one.
class PointerCursors {
  public:
    const QCursor& cursorFor(const editor::Pointer& pointer);
    // Lets go of every cursor, once the box shows the ordinary pointer.
    void clear() { cursors_.clear(); }
    std::size_t size() const { return cursors_.size(); }

  private:
    struct Made {
        // Held weakly: an image the model dropped frees its cursors at the
        // next one made, and its address cannot come back meanwhile.
        std::weak_ptr<const formats::IconImage> image;
        formats::Hotspot hotspot;
        QCursor cursor;
    };
    std::vector<Made> cursors_;
};

// A cursor of this image with this hotspot, made from pixels of its own: the
// X11 plugin keeps its cursors by pixmap alone, so a pixmap shared with
// another hotspot would bring that hotspot back.
QCursor makeCursor(const formats::IconImage& image, formats::Hotspot hotspot);

} // namespace window
