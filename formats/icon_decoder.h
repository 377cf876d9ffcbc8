#pragma once

#include "colour.h"
#include "error.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace formats {

enum class IconKind { NotIcon, Icon, Cursor };

struct Hotspot {
    std::uint8_t x = 0;
    std::uint8_t y = 0;
};

// One image taken out of an icon or cursor file.
//
// `pixels` holds the painted pixels in the order they are painted: the
// bottom row first, each row left to right, so pixel i lands at column
// i % width and row height - 1 - i / width (row 0 at the top). A truncated
// file yields fewer than width·height pixels: only what real bytes describe.
struct DecodedIcon {
    IconKind kind = IconKind::NotIcon;
    // Low bytes of the first directory entry's hotspot fields (file positions
    // 10 and 12); in an icon file these hold the plane and bit counts.
    std::optional<Hotspot> hotspot;
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
    // Colour table of a 1, 4 or 8-bit image; unused cells stay black.
    std::array<Colour, 256> palette{};
    int paletteSize = 0;

    bool complete() const {
        return width > 0 && pixels.size() == static_cast<std::size_t>(width) * height;
    }
};

// One image of an icon or cursor file as it is meant to look: straight
// (not premultiplied) colour and alpha, rows top to bottom, 4 bytes a pixel
// in the order red, green, blue, alpha.
struct IconImage {
    int width = 0;
    int height = 0;
    // The entry's hotspot in a cursor file; (0, 0) in an icon file.
    int hotspotX = 0;
    int hotspotY = 0;
    // Bits a pixel as stored: 1, 4, 8, 24 or 32; 32 for a PNG entry.
    int bitCount = 0;
    std::vector<std::uint8_t> rgba;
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
// Bitmap pixels that the AND mask marks transparent paint as `background`,
// the others in their own colour; where the file ends before the mask does,
// pixels stay opaque. 32-bit pixels with alpha in use, and PNG pixels, are
// blended over `background` instead; a 32-bit image whose alpha bytes are all
// 0 takes the mask. Never reads outside `bytes`.
DecodedIcon decodeIcon(std::span<const std::uint8_t> bytes, Colour background);

// Whether decodeIcon gives a whole picture of these bytes: told from the
// sizes of a bitmap entry without reading its pixels; a PNG entry is decoded.
bool holdsWholePicture(std::span<const std::uint8_t> bytes);

// Decodes every directory entry, in directory order, with the same pixel
// reading as decodeIcon: bitmap pixels that the AND mask marks transparent
// get alpha 0 and the others 255, except that 32-bit alpha, when in use,
// decides alone. An entry's height is half its bitmap's height field, which
// counts the colour rows and the mask together. Entries that cannot be decoded
// are left out; Malformed when the bytes hold no icon or cursor or no entry
// decodes, TooLarge when the images together are beyond any real icon.
Result<std::vector<IconImage>> decodeIconImages(std::span<const std::uint8_t> bytes);

} // namespace formats
