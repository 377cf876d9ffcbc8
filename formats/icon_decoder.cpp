#include "icon_decoder.h"

#include "byte_reader.h"
#include "icon_layout.h"
#include "png_image.h"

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

// The first entry 32 pixels wide, else the last complete one.
std::optional<Entry> chooseEntry(ByteReader& in, std::uint16_t count) {
    std::optional<Entry> chosen;
    for (std::uint16_t i = 0; i < count; ++i) {
        auto entry = readEntry(in);
        if (!entry)
            break;
        chosen = entry;
        if (entry->widthByte == 32)
            break;
    }
    return chosen;
}

// The number of images the directory lists, read from the start of the file;
// nothing when it lists none.
std::optional<std::uint16_t> imageCount(ByteReader& in) {
    in.skip(4);
    auto count = in.u16();
    if (!count || *count == 0)
        return std::nullopt;
    return count;
}

// Leaves `in`, just past the image count, at the first byte of the entry
// the picture is painted from.
std::optional<Entry> seekPaintedEntry(ByteReader& in, std::uint16_t count) {
    auto entry = chooseEntry(in, count);
    if (!entry || !in.seek(entry->position))
        return std::nullopt;
    return entry;
}

// The bytes of a PNG entry: the entry's size bounds them when it fits in the
// file; else whatever remains.
std::span<const std::uint8_t> pngBytes(std::span<const std::uint8_t> rest, const Entry& entry) {
    return entry.size > 0 && entry.size <= rest.size() ? rest.first(entry.size) : rest;
}

void decodePngEntry(std::span<const std::uint8_t> data, Colour background, DecodedIcon& out) {
    auto png = decodePng(data, kMaxSide);
    if (!png)
        return;
    out.width = png->width;
    out.height = png->height;
    out.pixels.reserve(static_cast<std::size_t>(png->width) * png->height);
    for (int row = png->height - 1; row >= 0; --row) {
        for (int col = 0; col < png->width; ++col) {
            const std::uint8_t* p =
                &png->rgba[(static_cast<std::size_t>(row) * png->width + col) * 4];
            out.pixels.push_back(blend(p[0], p[1], p[2], p[3], background));
        }
    }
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

struct Rgba {
    std::uint8_t red, green, blue, alpha;
};

Rgba opaque(Colour c) {
    return {static_cast<std::uint8_t>(redOf(c)), static_cast<std::uint8_t>(greenOf(c)),
            static_cast<std::uint8_t>(blueOf(c)), 255};
}

// The one reader of bitmap pixels. Hands each pixel to visit(col, line, rgba),
// line 0 being the bottom row, in the order the file holds them. Pixels that
// the mask marks transparent have alpha 0, the others 255, except that 32-bit
// alpha in use decides alone. Stops at the first pixel whose colour bytes the
// file lacks and says whether all were there; pixels whose mask byte is
// missing stay opaque.
template <class Visit>
bool readBitmapPixels(ByteReader& in, const Bitmap& b, int height, Visit&& visit) {
    const int bits = b.bits;
    const std::size_t stride = rowStride(b.width, bits);
    const bool alphaIgnored = bits == 32 && alphaUnused(in, height, stride);
    // Alpha, when an image uses it, says all about transparency; else the mask does.
    const std::span<const std::uint8_t> mask = bits == 32 && !alphaIgnored
                                                   ? std::span<const std::uint8_t>()
                                                   : maskBytes(in, b.width, height, stride);
    const std::size_t maskStride = rowStride(b.width, 1);
    for (int line = 0; line < height; ++line) {
        auto row = in.peek(stride);
        std::span<const std::uint8_t> bytes = row ? *row : in.upTo(stride);
        for (int col = 0; col < b.width; ++col) {
            const std::size_t bit = static_cast<std::size_t>(col) * bits;
            if ((bit + bits + 7) / 8 > bytes.size())
                return false;
            const std::size_t maskAt = static_cast<std::size_t>(line) * maskStride + col / 8;
            const bool masked = maskAt < mask.size() && (mask[maskAt] >> (7 - col % 8) & 1);
            const std::uint8_t* p = &bytes[bit / 8];
            Rgba pixel{};
            switch (bits) {
            case 1:
                pixel = opaque(b.palette[(p[0] >> (7 - bit % 8)) & 1]);
                break;
            case 4:
                pixel = opaque(b.palette[bit % 8 ? p[0] & 0x0F : p[0] >> 4]);
                break;
            case 8:
                pixel = opaque(b.palette[p[0]]);
                break;
            default: // 24 and 32 bits: blue, green, red, and alpha at 32
                pixel = {p[2], p[1], p[0], bits == 32 && !alphaIgnored ? p[3] : std::uint8_t{255}};
                break;
            }
            if (masked)
                pixel.alpha = 0;
            visit(col, line, pixel);
        }
        if (!in.skip(stride))
            return line + 1 == height;
    }
    return true;
}

// The painted picture is a square of the bitmap's width, whatever its height.
void decodeBitmapEntry(ByteReader& in, Colour background, DecodedIcon& out) {
    auto bitmap = readBitmapHeader(in);
    if (!bitmap)
        return;
    out.palette = bitmap->palette;
    out.paletteSize = bitmap->paletteSize;
    out.width = bitmap->width;
    out.height = bitmap->width;
    out.pixels.reserve(static_cast<std::size_t>(out.width) * out.height);
    readBitmapPixels(in, *bitmap, out.height, [&](int, int, Rgba p) {
        out.pixels.push_back(blend(p.red, p.green, p.blue, p.alpha, background));
    });
}

// Whether every colour row the painted picture needs is in the file, as
// readBitmapPixels finds them: each row whole, the last one up to its last pixel.
bool bitmapRowsPresent(const ByteReader& in, const Bitmap& b, int height) {
    const std::size_t lastRow = (static_cast<std::size_t>(b.width) * b.bits + 7) / 8;
    return in.remaining() >=
           (static_cast<std::size_t>(height) - 1) * rowStride(b.width, b.bits) + lastRow;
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

Error tooLarge() {
    Error e;
    e.kind = Error::Kind::TooLarge;
    e.detail = "the images together are larger than any real icon";
    return e;
}

// Decodes one directory entry, charging its pixels to `budget` first.
Result<IconImage> decodeImage(std::span<const std::uint8_t> bytes, const Entry& entry,
                              std::size_t& budget) {
    ByteReader in(bytes);
    if (!in.seek(entry.position))
        return malformed("image starts past the end of the file", entry.position);
    auto rest = in.upTo(in.remaining());
    IconImage image;
    if (hasPngSignature(rest)) {
        auto data = pngBytes(rest, entry);
        const std::size_t pixels = pngPixels(data);
        if (pixels > budget)
            return tooLarge();
        budget -= pixels;
        auto png = decodePng(data, kMaxSide);
        if (!png)
            return malformed("broken or oversized PNG image", entry.position);
        image.width = png->width;
        image.height = png->height;
        image.bitCount = 32;
        image.rgba = std::move(png->rgba);
        return image;
    }
    auto bitmap = readBitmapHeader(in);
    if (!bitmap)
        return malformed("bitmap header or colour table unreadable or unsupported", entry.position);
    image.width = bitmap->width;
    image.height = bitmapHeight(*bitmap, entry);
    image.bitCount = bitmap->bits;
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    if (pixels > budget)
        return tooLarge();
    budget -= pixels;
    image.rgba.assign(pixels * 4, 0);
    const bool whole = readBitmapPixels(in, *bitmap, image.height, [&](int col, int line, Rgba p) {
        const std::size_t row = static_cast<std::size_t>(image.height - 1 - line);
        std::uint8_t* out = &image.rgba[(row * image.width + col) * 4];
        out[0] = p.red;
        out[1] = p.green;
        out[2] = p.blue;
        out[3] = p.alpha;
    });
    if (!whole)
        return malformed("pixel rows cut short", entry.position);
    return image;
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

DecodedIcon decodeIcon(std::span<const std::uint8_t> bytes, Colour background) {
    DecodedIcon out;
    out.kind = sniffIcon(bytes);
    if (out.kind == IconKind::NotIcon)
        return out;

    ByteReader in(bytes);
    auto count = imageCount(in);
    if (!count)
        return out;
    out.hotspot = firstHotspot(bytes);

    auto entry = seekPaintedEntry(in, *count);
    if (!entry)
        return out;

    auto rest = in.upTo(in.remaining());
    if (hasPngSignature(rest)) {
        decodePngEntry(pngBytes(rest, *entry), background, out);
        return out;
    }
    decodeBitmapEntry(in, background, out);
    return out;
}

bool holdsWholePicture(std::span<const std::uint8_t> bytes) {
    if (sniffIcon(bytes) == IconKind::NotIcon)
        return false;
    ByteReader in(bytes);
    auto count = imageCount(in);
    auto entry = count ? seekPaintedEntry(in, *count) : std::nullopt;
    if (!entry)
        return false;
    auto rest = in.upTo(in.remaining());
    if (hasPngSignature(rest))
        return decodePng(pngBytes(rest, *entry), kMaxSide).has_value();
    // The painted picture is a square of the bitmap's width.
    auto bitmap = readBitmapHeader(in);
    return bitmap && bitmapRowsPresent(in, *bitmap, bitmap->width);
}

Result<std::vector<IconImage>> decodeIconImages(std::span<const std::uint8_t> bytes) {
    const IconKind kind = sniffIcon(bytes);
    if (kind == IconKind::NotIcon)
        return malformed("not an icon or cursor file");
    ByteReader in(bytes);
    auto count = imageCount(in);
    if (!count)
        return malformed("the directory lists no images", 4);

    std::vector<IconImage> images;
    std::optional<Error> firstError;
    std::size_t budget = kMaxFilePixels;
    for (std::uint16_t i = 0; i < *count; ++i) {
        const std::size_t at = in.position();
        auto entry = readEntry(in);
        if (!entry) {
            if (!firstError)
                firstError = malformed("the directory is cut short", at);
            break;
        }
        auto image = decodeImage(bytes, *entry, budget);
        if (!image) {
            if (image.error().kind == Error::Kind::TooLarge)
                return image.error();
            if (!firstError)
                firstError = image.error();
            continue;
        }
        if (kind == IconKind::Cursor) {
            image->hotspotX = entry->field4;
            image->hotspotY = entry->field6;
        }
        images.push_back(std::move(*image));
    }
    if (images.empty())
        return *firstError;
    return images;
}

} // namespace formats
