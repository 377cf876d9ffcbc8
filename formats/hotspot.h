#pragma once

#include <algorithm>
#include <cstdint>

namespace formats {

// The pixel of a cursor's image that acts, counted from its top left corner.
// 16 bits unsigned: the widest field a file keeps it in is a directory
// entry's 16-bit word (a frame file's first entry is written through its low
// byte alone), and every image, 256 px included, has its pixels well inside
// that range; a hotspot is never left of or above its image.
struct Hotspot {
    std::uint16_t x = 0;
    std::uint16_t y = 0;

    friend bool operator==(const Hotspot&, const Hotspot&) = default;
};

// The hotspot moved onto the nearest pixel of an image of width × height:
// one on or past the edge points nowhere, and libXcursor refuses it. An empty
// image keeps (0, 0).
constexpr Hotspot keptInside(Hotspot h, int width, int height) {
    auto inside = [](std::uint16_t v, int side) {
        return static_cast<std::uint16_t>(side <= 0 ? 0 : std::min<int>(v, side - 1));
    };
    return {inside(h.x, width), inside(h.y, height)};
}

// The hotspot of an image of fromWidth × fromHeight, moved to the same place
// in an image of toWidth × toHeight: each axis scaled by its own sides,
// rounded to nearest, then kept inside. An empty source side scales nothing.
constexpr Hotspot scaledHotspot(Hotspot h, int fromWidth, int fromHeight, int toWidth,
                                int toHeight) {
    auto scaled = [](std::uint16_t v, int from, int to) {
        if (from <= 0 || to <= 0)
            return v;
        // At most 65535 · to: within 64 bits for any side an int holds.
        const std::int64_t s = (std::int64_t{v} * to + from / 2) / from;
        return static_cast<std::uint16_t>(std::min<std::int64_t>(s, 0xFFFF));
    };
    return keptInside({scaled(h.x, fromWidth, toWidth), scaled(h.y, fromHeight, toHeight)}, toWidth,
                      toHeight);
}

} // namespace formats
