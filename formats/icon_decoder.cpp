#include "icon_decoder.h"

#include "byte_reader.h"
#include "icon_layout.h"
#include "png_image.h"

#include <algorithm>
#include <cstring>

namespace formats {
namespace {

// Icons larger than this exist nowhere; refusing them bounds every allocation.
constexpr int kMaxSide = 1024;

// Together the images of one file hold at most this many pixels: four of the
// largest side, where real icons hold well under a million. Charged before
// each image is decoded, so that a directory naming one huge image many times
// costs no more than this.
constexpr std::size_t kMaxFilePixels = 4u << 20;

struct Entry {
    std::uint8_t widthByte = 0;
    std::uint8_t heightByte = 0;
    // The hotspot in a cursor file; the plane and bit counts in an icon file.
    std::uint16_t field4 = 0;
    std::uint16_t field6 = 0;
    std::uint32_t size = 0;
    std::uint32_t position = 0;
};

std::optional<Entry> readEntry(ByteReader& in) {
    Entry e;
    auto width = in.u8();
    auto height = in.u8();
    if (!width || !height || !in.skip(2))
        return std::nullopt;
    auto field4 = in.u16();
    auto field6 = in.u16();
    auto size = in.u32();
    auto position = in.u32();
    if (!field4 || !field6 || !size || !position)
        return std::nullopt;
    e.widthByte = *width;
    e.heightByte = *height;
    e.field4 = *field4;
    e.field6 = *field6;
    e.size = *size;
    e.position = *position;
    return e;
}

// The first entry 32 pixels wide, else the last complete one, with its
// place in the directory.
std::optional<std::pair<Entry, std::size_t>> chooseEntry(ByteReader& in, std::uint16_t count) {
    std::optional<std::pair<Entry, std::size_t>> chosen;
    for (std::uint16_t i = 0; i < count; ++i) {
        auto entry = readEntry(in);
        if (!entry)
            break;
        chosen = {*entry, i};
        if (entry->widthByte == 32)
            break;
    }
    return chosen;
}

// How many images the directory of an icon or cursor file lists, leaving
// `in` at the first entry; nothing for other files and for an empty list.
std::optional<std::uint16_t> readDirectory(std::span<const std::uint8_t> bytes, ByteReader& in) {
    if (sniffIcon(bytes) == IconKind::NotIcon || !in.seek(kIconCountAt))
        return std::nullopt;
    auto count = in.u16();
    if (!count || *count == 0)
        return std::nullopt;
    return count;
}

// The entry the picture is painted from and its place in the directory;
// `in` is left at its first byte.
struct PaintedEntry {
    Entry entry;
    std::size_t index = 0;
};

std::optional<PaintedEntry> seekPaintedEntry(std::span<const std::uint8_t> bytes, ByteReader& in) {
    auto count = readDirectory(bytes, in);
    auto chosen = count ? chooseEntry(in, *count) : std::nullopt;
    if (!chosen || !in.seek(chosen->first.position))
        return std::nullopt;
    return PaintedEntry{chosen->first, chosen->second};
}

// The bytes of a PNG entry: the entry's size bounds them when it fits in the
// file; else whatever remains.
std::span<const std::uint8_t> pngBytes(std::span<const std::uint8_t> rest, const Entry& entry) {
    return entry.size > 0 && entry.size <= rest.size() ? rest.first(entry.size) : rest;
}

// Some 32-bit icons leave every alpha byte 0 and rely on the mask alone;
// blending those would erase the whole picture, so their alpha is ignored.
bool alphaUnused(ByteReader in, int rows, std::size_t stride) {
    for (int r = 0; r < rows; ++r) {
        auto row = in.upTo(stride);
        for (std::size_t i = 3; i < row.size(); i += 4)
            if (row[i] != 0)
                return false;
        if (!in.skip(row.size()) || row.size() < stride)
            break;
    }
    return true;
}

// Rows are padded to whole 32-bit words; the product cannot overflow for width <= kMaxSide.
std::size_t rowStride(int width, int bits) {
    return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}

// The AND mask follows the colour rows: one bit a pixel, set where the pixel
// is transparent, rows padded and bottom first like the colour rows. Whatever
// part of it the file holds; empty when the file ends before it.
std::span<const std::uint8_t> maskBytes(ByteReader in, int width, int height, std::size_t stride) {
    if (!in.skip(stride * static_cast<std::size_t>(height)))
        return {};
    return in.upTo(rowStride(width, 1) * static_cast<std::size_t>(height));
}

// What a bitmap entry's header says, and its colour table.
struct Bitmap {
    int width = 0;
    std::int32_t heightField = 0; // colour rows and mask rows together
    int bits = 0;
    std::array<Colour, 256> palette{};
    int paletteSize = 0;
};

// Reads the info header and the colour table, leaving `in` at the first pixel row.
std::optional<Bitmap> readBitmapHeader(ByteReader& in) {
    const std::size_t start = in.position();
    auto headerSize = in.u32();
    auto width = in.u32();
    auto height = in.u32();
    if (!headerSize || !width || !height || !in.skip(2))
        return std::nullopt;
    auto bits = in.u16();
    if (!bits)
        return std::nullopt;
    const bool supported = *bits == 1 || *bits == 4 || *bits == 8 || *bits == 24 || *bits == 32;
    if (*width == 0 || *width > static_cast<std::uint32_t>(kMaxSide) || !supported)
        return std::nullopt;
    // The colour table follows the info header, which is 40 bytes in every icon seen in practice.
    const std::size_t header = *headerSize > 40 && *headerSize <= in.size() ? *headerSize : 40;
    if (!in.seek(start) || !in.skip(header))
        return std::nullopt;
    Bitmap b;
    b.width = static_cast<int>(*width);
    b.heightField = static_cast<std::int32_t>(*height);
    b.bits = *bits;
    b.paletteSize = *bits <= 8 ? 1 << *bits : 0;
    for (int k = 0; k < b.paletteSize; ++k) {
        auto entry = in.peek(4);
        if (!entry)
            return std::nullopt;
        b.palette[k] = rgb((*entry)[2], (*entry)[1], (*entry)[0]);
        in.skip(4);
    }
    return b;
}

// Copies an indexed row's pixels through the colour table; each index byte
// holds 8 / Bits pixels, the first in its high bits.
template <int Bits>
void indexedRow(const std::uint8_t* from, std::uint8_t* to, int pixels,
                const std::array<std::uint32_t, 256>& table) {
    constexpr int perByte = 8 / Bits;
    constexpr unsigned mask = (1u << Bits) - 1;
    for (int col = 0; col < pixels; ++from) {
        const unsigned v = *from;
        for (int k = 0; k < perByte && col < pixels; ++k, ++col, to += 4) {
            const std::uint32_t c = table[v >> (8 - Bits * (k + 1)) & mask];
            std::memcpy(to, &c, 4);
        }
    }
}

// Clears the pixels of a row that its mask row marks transparent, eight to
// a mask byte, the first in the high bit.
void maskRow(std::span<const std::uint8_t> mask, std::uint8_t* row, int pixels) {
    for (std::size_t k = 0; k < mask.size() && static_cast<int>(k * 8) < pixels; ++k) {
        const unsigned m = mask[k];
        if (m == 0)
            continue;
        const int first = static_cast<int>(k * 8), end = std::min(first + 8, pixels);
        for (int col = first; col < end; ++col)
            if (m >> (7 - (col - first)) & 1)
                row[static_cast<std::size_t>(col) * 4 + 3] = 0;
    }
}

// The one reader of bitmap pixels. Writes `height` rows of the bitmap into
// `image` (already width × height, all zero), the file's first row at the
// bottom. Pixels that the mask marks transparent get alpha 0, the others 255,
// except that 32-bit alpha in use decides alone; pixels whose mask byte is
// missing stay opaque. Stops at the first pixel whose colour bytes the file
// lacks, and gives how many pixels it read, in the file's order.
std::size_t readBitmapPixels(ByteReader& in, const Bitmap& b, int height, IconImage& image) {
    const int bits = b.bits, width = b.width;
    const std::size_t stride = rowStride(width, bits);
    const bool alphaIgnored = bits == 32 && alphaUnused(in, height, stride);
    // Alpha, when an image uses it, says all about transparency; else the mask does.
    const std::span<const std::uint8_t> mask = bits == 32 && !alphaIgnored
                                                   ? std::span<const std::uint8_t>()
                                                   : maskBytes(in, width, height, stride);
    const std::size_t maskStride = rowStride(width, 1);
    // The colour table as the image's bytes hold a pixel: red, green, blue, 255.
    std::array<std::uint32_t, 256> table{};
    for (int k = 0; k < b.paletteSize; ++k) {
        const Colour c = b.palette[static_cast<std::size_t>(k)];
        const std::uint8_t px[4] = {static_cast<std::uint8_t>(redOf(c)),
                                    static_cast<std::uint8_t>(greenOf(c)),
                                    static_cast<std::uint8_t>(blueOf(c)), 255};
        std::memcpy(&table[static_cast<std::size_t>(k)], px, 4);
    }
    std::size_t read = 0;
    for (int line = 0; line < height; ++line) {
        auto whole = in.peek(stride);
        const std::span<const std::uint8_t> bytes = whole ? *whole : in.upTo(stride);
        // A pixel is there when all its bits are.
        const int pixels = static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(width), bytes.size() * 8 / bits));
        std::uint8_t* to =
            image.rgba.data() + static_cast<std::size_t>(height - 1 - line) * width * 4;
        const std::uint8_t* from = bytes.data();
        switch (bits) {
        case 1:
            indexedRow<1>(from, to, pixels, table);
            break;
        case 4:
            indexedRow<4>(from, to, pixels, table);
            break;
        case 8:
            indexedRow<8>(from, to, pixels, table);
            break;
        default: { // 24 and 32 bits: blue, green, red, and alpha at 32
            const int size = bits / 8;
            const bool alpha = bits == 32 && !alphaIgnored;
            for (int col = 0; col < pixels; ++col, from += size, to += 4) {
                to[0] = from[2];
                to[1] = from[1];
                to[2] = from[0];
                to[3] = alpha ? from[3] : 255;
            }
            break;
        }
        }
        const std::size_t maskAt = static_cast<std::size_t>(line) * maskStride;
        if (maskAt < mask.size())
            maskRow(mask.subspan(maskAt, std::min(maskStride, mask.size() - maskAt)),
                    image.rgba.data() + static_cast<std::size_t>(height - 1 - line) * width * 4,
                    pixels);
        read += static_cast<std::size_t>(pixels);
        if (pixels < width || !in.skip(stride))
            break;
    }
    return read;
}

// Half the height field, which counts the mask rows too; the directory's
// height (0 meaning 256) where that half is no usable height.
int bitmapHeight(const Bitmap& b, const Entry& entry) {
    const std::int32_t half = b.heightField / 2;
    if (half >= 1 && half <= kMaxSide)
        return half;
    return entry.heightByte == 0 ? 256 : entry.heightByte;
}

// PNG's own size, from its header chunk (width and height, big-endian, at
// byte 16), before anything is decoded.
std::size_t pngPixels(std::span<const std::uint8_t> png) {
    ByteReader in(png);
    auto size = in.seek(16) ? in.peek(8) : std::nullopt;
    if (!size)
        return 0;
    auto bigEndian = [&](std::size_t at) {
        return std::size_t{(*size)[at]} << 24 | std::size_t{(*size)[at + 1]} << 16 |
               std::size_t{(*size)[at + 2]} << 8 | (*size)[at + 3];
    };
    const std::size_t width = bigEndian(0), height = bigEndian(4);
    return width > kMaxSide || height > kMaxSide ? 0 : width * height;
}

// One entry as decodeIconImages takes it, known from its headers before any
// pixel is read: a PNG's bytes, or a bitmap with `in` at its first pixel row.
struct Stored {
    std::span<const std::uint8_t> png;
    std::optional<Bitmap> bitmap;
    ByteReader in;
    int height = 0;
    std::size_t pixels = 0;
};

Result<Stored> measureEntry(std::span<const std::uint8_t> bytes, const Entry& entry) {
    Stored s{{}, std::nullopt, ByteReader(bytes), 0, 0};
    if (!s.in.seek(entry.position))
        return malformed("image starts past the end of the file", entry.position);
    auto rest = s.in.upTo(s.in.remaining());
    if (hasPngSignature(rest)) {
        s.png = pngBytes(rest, entry);
        s.pixels = pngPixels(s.png);
        return s;
    }
    s.bitmap = readBitmapHeader(s.in);
    if (!s.bitmap)
        return malformed("bitmap header or colour table unreadable or unsupported", entry.position);
    s.height = bitmapHeight(*s.bitmap, entry);
    s.pixels = static_cast<std::size_t>(s.bitmap->width) * s.height;
    return s;
}

// An image of `height` rows of a bitmap's width, every pixel clear.
IconImage blankImage(const Bitmap& b, int height) {
    IconImage image;
    image.width = b.width;
    image.height = height;
    image.bitCount = b.bits;
    image.rgba.assign(static_cast<std::size_t>(b.width) * height * 4, 0);
    return image;
}

// Decodes a measured entry whole, or not at all.
Result<IconImage> decodeStored(Stored s, const Entry& entry, IconKind kind) {
    IconImage image;
    if (s.bitmap) {
        image = blankImage(*s.bitmap, s.height);
        if (readBitmapPixels(s.in, *s.bitmap, s.height, image) != s.pixels)
            return malformed("pixel rows cut short", entry.position);
    } else {
        auto png = decodePng(s.png, kMaxSide);
        if (!png)
            return malformed("broken or oversized PNG image", entry.position);
        image.width = png->width;
        image.height = png->height;
        image.bitCount = 32;
        image.rgba = std::move(png->rgba);
    }
    if (kind == IconKind::Cursor)
        image.hotspot = {entry.field4, entry.field6};
    return image;
}

// Walks the directory as decodeIconImages does, charging each entry's pixels
// to one budget before it is decoded: decode(index, entry, stored) decodes it,
// or gives an empty image to leave it out without an error.
template <class Decode>
Result<std::vector<IconImage>> walkImages(std::span<const std::uint8_t> bytes, Decode&& decode) {
    ByteReader in(bytes);
    const auto count = readDirectory(bytes, in);
    if (!count) {
        if (sniffIcon(bytes) == IconKind::NotIcon)
            return malformed("not an icon or cursor file");
        return malformed("the directory lists no images", kIconCountAt);
    }
    std::vector<IconImage> images;
    std::optional<Error> firstError;
    std::size_t budget = kMaxFilePixels;
    for (std::uint16_t i = 0; i < *count; ++i) {
        const std::size_t at = in.position();
        auto entry = readEntry(in);
        if (!entry) {
            firstError = firstError.value_or(malformed("the directory is cut short", at));
            break;
        }
        auto stored = measureEntry(bytes, *entry);
        if (!stored) {
            firstError = firstError.value_or(stored.error());
            continue;
        }
        if (stored->pixels > budget)
            return tooLarge("the images together are larger than any real icon");
        budget -= stored->pixels;
        auto image = decode(i, *entry, std::move(*stored));
        if (!image)
            firstError = firstError.value_or(image.error());
        else if (image->width > 0)
            images.push_back(std::move(*image));
    }
    if (images.empty()) // the directory lists at least one entry, and each left out says why
        return firstError.value_or(malformed("no image decodes", kIconDirectoryAt));
    return images;
}

} // namespace

// The low bytes of the first entry's hotspot fields, where the file holds them.
std::optional<Hotspot> firstHotspot(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    const auto x = in.seek(kHotspotXAt) ? in.u8() : std::nullopt;
    const auto y = in.seek(kHotspotYAt) ? in.u8() : std::nullopt;
    if (!x || !y)
        return std::nullopt;
    return Hotspot{*x, *y};
}

std::optional<EntrySides> firstEntrySides(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    const auto width = in.seek(kIconDirectoryAt + kEntryWidth) ? in.u8() : std::nullopt;
    const auto height = in.seek(kIconDirectoryAt + kEntryHeight) ? in.u8() : std::nullopt;
    if (!width || !height)
        return std::nullopt;
    const auto side = [](std::uint8_t byte) { return byte == 0 ? 256 : int{byte}; };
    return EntrySides{side(*width), side(*height)};
}

IconKind sniffIcon(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0 || bytes[1] != 0 || bytes[3] != 0)
        return IconKind::NotIcon;
    if (bytes[2] == 1)
        return IconKind::Icon;
    if (bytes[2] == 2)
        return IconKind::Cursor;
    return IconKind::NotIcon;
}

DecodedIcon decodeIcon(std::span<const std::uint8_t> bytes) {
    DecodedIcon out;
    out.kind = sniffIcon(bytes);
    ByteReader in(bytes);
    if (!readDirectory(bytes, in))
        return out;
    out.hotspot = firstHotspot(bytes);
    auto painted = seekPaintedEntry(bytes, in);
    if (!painted)
        return out;
    const Entry& entry = painted->entry;
    IconImage& picture = out.picture;
    bool stored = true;
    auto rest = in.upTo(in.remaining());
    if (hasPngSignature(rest)) {
        auto png = decodePng(pngBytes(rest, entry), kMaxSide);
        if (!png)
            return out;
        picture.width = png->width;
        picture.height = png->height;
        picture.bitCount = 32;
        picture.rgba = std::move(png->rgba);
        out.painted = static_cast<std::size_t>(png->width) * png->height;
    } else {
        auto bitmap = readBitmapHeader(in);
        if (!bitmap)
            return out;
        out.palette = bitmap->palette;
        out.paletteSize = bitmap->paletteSize;
        // The painted picture is a square of the bitmap's width, whatever its height.
        picture = blankImage(*bitmap, bitmap->width);
        out.painted = readBitmapPixels(in, *bitmap, bitmap->width, picture);
        // The entry's own image is as tall as the painted square only when its height says so.
        stored = bitmapHeight(*bitmap, entry) == bitmap->width;
    }
    if (out.kind == IconKind::Cursor)
        picture.hotspot = {entry.field4, entry.field6};
    out.firstImage = painted->index == 0 && stored && out.complete();
    return out;
}

bool holdsWholePicture(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    auto painted = seekPaintedEntry(bytes, in);
    if (!painted)
        return false;
    auto rest = in.upTo(in.remaining());
    if (hasPngSignature(rest))
        return decodePng(pngBytes(rest, painted->entry), kMaxSide).has_value();
    // The painted picture is a square of the bitmap's width; a pixel is there
    // when all its bits are, and a row after a short one is not read.
    auto b = readBitmapHeader(in);
    if (!b)
        return false;
    const std::size_t lastRow = (static_cast<std::size_t>(b->width) * b->bits + 7) / 8;
    return in.remaining() >=
           (static_cast<std::size_t>(b->width) - 1) * rowStride(b->width, b->bits) + lastRow;
}

Result<std::vector<IconImage>> decodeIconImages(std::span<const std::uint8_t> bytes) {
    const IconKind kind = sniffIcon(bytes);
    return walkImages(bytes, [&](std::size_t, const Entry& entry, Stored stored) {
        return decodeStored(std::move(stored), entry, kind);
    });
}

Result<IconImage> firstIconImage(std::span<const std::uint8_t> bytes, DecodedIcon decoded) {
    const IconKind kind = sniffIcon(bytes);
    // Later entries are only measured: charging them tells a file too large
    // as decodeIconImages does, without decoding what is not shown.
    bool found = false;
    auto images = walkImages(bytes, [&](std::size_t index, const Entry& entry, Stored stored) {
        if (found)
            return Result<IconImage>(IconImage{});
        Result<IconImage> image = index == 0 && decoded.firstImage
                                      ? Result<IconImage>(std::move(decoded.picture))
                                      : decodeStored(std::move(stored), entry, kind);
        found = image.ok();
        return image;
    });
    if (!images)
        return images.error();
    return std::move(images->front());
}

} // namespace formats
