#pragma once

#include "icon_decoder.h"

#include <memory>

namespace editor {

// A frame as the mouse pointer: its image at real size, straight RGBA, and
// the point of it that acts, always inside the image. One image is shared by
// every pointer made of it, so that a view can tell it again by its address
// and make its cursor once.
struct Pointer {
    std::shared_ptr<const formats::IconImage> image; // never null
    formats::Hotspot hotspot;

    friend bool operator==(const Pointer&, const Pointer&) = default;
};

} // namespace editor
