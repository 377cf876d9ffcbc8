#pragma once

#include "colour.h"
#include "error.h"
#include "hotspot.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace formats {

enum class IconKind { NotIcon, Icon, Cursor };

// One image of an icon or cursor file as it is meant to look: straight
// (not premultiplied) colour and alpha, rows top to bottom, 4 bytes a pixel
// in the order red, green, blue, alpha.
struct IconImage {
    int width = 0;
    int height = 0;
    // The entry's hotspot in a cursor file; (0, 0) in an icon file.
    Hotspot hotspot;
    // Bits a pixel as stored: 1, 4, 8, 24 or 32; 32 for a PNG entry.
    int bitCount = 0;
    std::vector<std::uint8_t> rgba;
};

// The picture the previews paint of an icon or cursor file: the first
// directory entry 32 pixels wide, else the last one.
struct DecodedIcon {
    IconKind kind = IconKind::NotIcon;
    // Low bytes of the first directory entry's hotspot fields (file positions
    // 10 and 12); in an icon file these hold the plane and bit counts.
    std::optional<Hotspot> hotspot;
    // A bitmap entry as a square of its width, whatever its height; a PNG
    // entry at its own size. Pixels the file lacks are clear (all zero).
    IconImage picture;
    // How many of the picture's pixels the file holds, counted in the order it
    // holds them: the bottom row first, each row left to right. A truncated
    // file paints only these.
    std::size_t painted = 0;
    // Colour table of a 1, 4 or 8-bit image; unused cells stay black.
    std::array<Colour, 256> palette{};
    int paletteSize = 0;
    // Whether `picture` is exactly the first image decodeIconImages gives.
    bool firstImage = false;

    bool complete() const {
        return picture.width > 0 &&
               painted == static_cast<std::size_t>(picture.width) * picture.height;
    }
};

// Tells icon (00 00 01 00) and cursor (00 00 02 00) files from everything else.
IconKind sniffIcon(std::span<const std::uint8_t> bytes);

// The low bytes of the first directory entry's hotspot fields (file positions
// 10 and 12), where the file holds them; in an icon the plane and bit counts.
std::optional<Hotspot> firstHotspot(std::span<const std::uint8_t> bytes);

// The sides of the first directory entry, the image whose hotspot
// firstHotspot reads (a side byte of 0 meaning 256), where the file holds them.
struct EntrySides {
    int width = 0;
    int height = 0;
};
std::optional<EntrySides> firstEntrySides(std::span<const std::uint8_t> bytes);

// Picks the first directory entry 32 pixels wide, else the last one, and
// decodes it. Bitmaps of 1, 4, 8, 24 and 32 bits and PNG entries are read.
// Bitmap pixels that the AND mask marks transparent get alpha 0, the others
// 255; where the file ends before the mask does, pixels stay opaque. 32-bit
// alpha, when in use, decides alone; a 32-bit image whose alpha bytes are all
// 0 takes the mask. Never reads outside `bytes`.
DecodedIcon decodeIcon(std::span<const std::uint8_t> bytes);

// Hands the painted pixels to plot(col, row, colour), blended over
// `background`, in the order the file holds them; row 0 is the top.
template <class Plot> void paintIcon(const DecodedIcon& icon, Colour background, Plot&& plot) {
    const IconImage& p = icon.picture;
    std::size_t left = icon.painted;
    for (int row = p.height - 1; row >= 0 && left > 0; --row) {
        const std::uint8_t* at = p.rgba.data() + static_cast<std::size_t>(row) * p.width * 4;
        for (int col = 0; col < p.width && left > 0; ++col, --left, at += 4)
            plot(col, row, blend(at[0], at[1], at[2], at[3], background));
    }
}

// Whether decodeIcon gives a whole picture of these bytes: told from the
// sizes of a bitmap entry without reading its pixels; a PNG entry is decoded.
bool holdsWholePicture(std::span<const std::uint8_t> bytes);

// Decodes every directory entry, in directory order, with the same pixel
// reading as decodeIcon. An entry's height is half its bitmap's height field,
// which counts the colour rows and the mask together. Entries that cannot be
// decoded are left out; Malformed when the bytes hold no icon or cursor or no
// entry decodes, TooLarge when the images together are beyond any real icon.
Result<std::vector<IconImage>> decodeIconImages(std::span<const std::uint8_t> bytes);

// The first image decodeIconImages gives, with the same errors: the decoded
// picture itself when it is that image, as in a cursor of one size; else
// decoded from `bytes`, which the picture was decoded from.
Result<IconImage> firstIconImage(std::span<const std::uint8_t> bytes, DecodedIcon decoded);

} // namespace formats
