#pragma once

#include "icon_decoder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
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

// One image made at other widths and heights: the image is taken as the
// squares of colour its pixels are and each new pixel is the average of the
// area it covers, weighted by how much of each square it covers, in
// premultiplied alpha, of the 8-bit values premultipliedPixels gives; rounded
// to nearest, halves up.
//
// Reducing by a whole factor k, each new pixel is thus the exact average of a
// k × k block; enlarging by one, each old pixel becomes a k × k block of its
// own value, so pixel art stays crisp. Any other factor gives what enlarging
// by the next whole factor and then reducing to the size would give.
//
// The unrounded sums of each size made are kept until the next start() (4 MiB
// of them at most), and a size whose sides divide a kept one's is added up
// from the blocks of the smallest such, which gives the same sums at a
// fraction of the cost. The image's own pixels count as kept: asking for the
// sizes largest first, 64 of a 256-pixel image is made of blocks of its
// pixels, 32 of 64's sums, 48 of 96's and 24 of 48's.
class ImageScaler {
  public:
    // Starts on `image`, which must stay alive and unchanged until the next
    // start(). Working memory is kept from one image to the next.
    void start(const IconImage& image, PixelOrder order);
    // The image at `to`, both sides at least 1, its pixels as the file holds
    // them; overwrites `out`.
    void scaled(Sides to, std::vector<std::uint8_t>& out);
    // Whether start() was last given this image.
    bool holds(const IconImage& image, PixelOrder order) const {
        return image_ == &image && order_ == order;
    }

  private:
    // The sums of one size: blue and red, green and alpha, each pair in the
    // 32-bit lanes of one word; `total` is the weight behind each pixel.
    struct Sums {
        Sides sides;
        std::uint64_t total = 0;
        std::vector<std::uint64_t> blueRed, greenAlpha;
    };
    // Sums to add blocks of: kept ones, or the image's own pixels (kept < 0).
    struct Base {
        Sides sides;
        std::uint64_t total = 0;
        std::ptrdiff_t kept = -1;
    };
    void pack();
    std::optional<Base> baseFor(Sides to) const;
    Sums& newSums(Sides to, std::uint64_t total);
    template <typename RowDone> void addBlocks(const Base& base, Sides to, RowDone rowDone);
    template <typename RowDone> void addWeighted(Sides to, RowDone rowDone);

    const IconImage* image_ = nullptr;
    PixelOrder order_ = PixelOrder::Straight;
    // The image's pixels premultiplied, channels in the 16-bit lanes of one
    // word, and which of its rows are clear; made once, when first needed.
    bool packed_ = false;
    std::vector<std::uint64_t> pixels_;
    std::vector<std::uint8_t> clearRows_;
    // The sums of the sizes kept since start(), the first kept_ of sums_.
    std::vector<Sums> sums_;
    std::size_t kept_ = 0, keptPixels_ = 0;
    // Working memory: each old row's sums across, and one new row's sums.
    std::vector<std::uint64_t> rowBlueRed_, rowGreenAlpha_, lineBlueRed_, lineGreenAlpha_;
};

} // namespace formats
