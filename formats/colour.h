#pragma once

#include <cstdint>

namespace formats {

// A colour as the picture boxes take it: R + 256·G + 65536·B.
using Colour = std::uint32_t;

constexpr Colour rgb(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}
constexpr unsigned redOf(Colour c) {
    return c & 0xFF;
}
constexpr unsigned greenOf(Colour c) {
    return c >> 8 & 0xFF;
}
constexpr unsigned blueOf(Colour c) {
    return c >> 16 & 0xFF;
}

// Straight alpha over an opaque background, rounded to nearest.
constexpr Colour blend(unsigned red, unsigned green, unsigned blue, unsigned alpha,
                       Colour background) {
    // Nearly every pixel of an icon is opaque or fully transparent; the
    // formula gives exactly these two there.
    if (alpha == 255)
        return rgb(red, green, blue);
    if (alpha == 0)
        return rgb(redOf(background), greenOf(background), blueOf(background));
    auto mix = [alpha](unsigned fg, unsigned bg) {
        return (fg * alpha + bg * (255 - alpha) + 127) / 255;
    };
    return rgb(mix(red, redOf(background)), mix(green, greenOf(background)),
               mix(blue, blueOf(background)));
}

} // namespace formats
