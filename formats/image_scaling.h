#pragma once

#include "icon_decoder.h"

#include <cstdint>
#include <vector>

namespace formats {

// An image's width and height at a nominal size: that size on its larger
// side, the other side in proportion, rounded to nearest (halves up) and at
// least 1 pixel.
struct Sides {
    int width = 0;
    int height = 0;
};
Sides sidesAt(const IconImage& image, int nominalSize);

// The nominal size of an image: its larger side.
inline int nominalSizeOf(const IconImage& image) {
    return image.width > image.height ? image.width : image.height;
}

// The pixels of `image` as an Xcursor file holds them: premultiplied alpha
// (each colour channel c · a / 255, rounded to nearest), 4 bytes a pixel in
// the order blue, green, red, alpha, rows top to bottom. Overwrites `out`.
void premultipliedPixels(const IconImage& image, std::vector<std::uint8_t>& out);

// The same pixels in place of the image's own: done once for an image that
// is written at several sizes, instead of once for each.
void premultiplyInPlace(IconImage& image);

// What an image's `rgba` holds: straight RGBA as decoded, or the pixels as
// the file holds them (premultiplyInPlace).
enum class PixelOrder { Straight, Premultiplied };

// The same, at width × height: the image is taken as the squares of colour
// its pixels are and each new pixel is the average of the area it covers,
// weighted by how much of each square it covers, in premultiplied alpha, of
// the 8-bit values premultipliedPixels gives; rounded to nearest, halves up.
//
// Reducing by a whole factor k, each new pixel is thus the exact average of a
// k × k block; enlarging by one, each old pixel becomes a k × k block of its
// own value, so pixel art stays crisp. Any other factor gives what enlarging
// by the next whole factor and then reducing to the size would give.
// `to` must have both sides at least 1. `buffers` is working memory kept
// from one image to the next.
struct ScalingBuffers {
    std::vector<std::uint64_t> row, blueRed, greenAlpha, columnBlueRed, columnGreenAlpha;
    std::vector<std::uint8_t> clearRows;
};
void scaledPixels(const IconImage& image, PixelOrder order, Sides to,
                  std::vector<std::uint8_t>& out, ScalingBuffers& buffers);

} // namespace formats
