#include "icon_decoder.h"

#include "byte_reader.h"
#include "png_image.h"

namespace formats {
namespace {

// Icons larger than this exist nowhere; refusing them bounds every allocation.
constexpr int kMaxSide = 1024;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kDirectoryStart = 6;

struct Entry {
    std::uint8_t widthByte = 0;
    std::uint32_t size = 0;
    std::uint32_t position = 0;
};

std::optional<Entry> readEntry(ByteReader& in) {
    Entry e;
    auto width = in.u8();
    if (!width || !in.skip(7))
        return std::nullopt;
    auto size = in.u32();
    auto position = in.u32();
    if (!size || !position)
        return std::nullopt;
    e.widthByte = *width;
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
bool alphaUnused(ByteReader in, int side, std::size_t stride) {
    for (int r = 0; r < side; ++r) {
        auto row = in.upTo(stride);
        for (std::size_t i = 3; i < row.size(); i += 4)
            if (row[i] != 0)
                return false;
        if (!in.skip(row.size()) || row.size() < stride)
            break;
    }
    return true;
}

// Rows are padded to whole 32-bit words; the product cannot overflow for side <= kMaxSide.
std::size_t rowStride(int side, int bits) {
    return (static_cast<std::size_t>(side) * bits + 31) / 32 * 4;
}

// The AND mask follows the colour rows: one bit a pixel, set where the pixel
// is transparent, rows padded and bottom first like the colour rows. Whatever
// part of it the file holds; empty when the file ends before it.
std::span<const std::uint8_t> maskBytes(ByteReader in, int side, std::size_t stride) {
    if (!in.skip(stride * static_cast<std::size_t>(side)))
        return {};
    return in.upTo(rowStride(side, 1) * static_cast<std::size_t>(side));
}

void decodeBitmapRows(ByteReader& in, int side, int bits, Colour background, DecodedIcon& out) {
    const std::size_t stride = rowStride(side, bits);
    const bool alphaIgnored = bits == 32 && alphaUnused(in, side, stride);
    // Alpha, when an image uses it, says all about transparency; else the mask does.
    const std::span<const std::uint8_t> mask =
        bits == 32 && !alphaIgnored ? std::span<const std::uint8_t>() : maskBytes(in, side, stride);
    const std::size_t maskStride = rowStride(side, 1);
    out.pixels.reserve(static_cast<std::size_t>(side) * side);
    for (int row = 0; row < side; ++row) {
        auto line = in.peek(stride);
        std::span<const std::uint8_t> bytes = line ? *line : in.upTo(stride);
        for (int col = 0; col < side; ++col) {
            const std::size_t bit = static_cast<std::size_t>(col) * bits;
            const std::size_t need = (bit + bits + 7) / 8;
            if (need > bytes.size())
                return;
            // Pixels whose mask byte is missing stay opaque.
            const std::size_t maskAt = static_cast<std::size_t>(row) * maskStride + col / 8;
            if (maskAt < mask.size() && (mask[maskAt] >> (7 - col % 8) & 1)) {
                out.pixels.push_back(background);
                continue;
            }
            const std::uint8_t* p = &bytes[bit / 8];
            switch (bits) {
            case 1:
                out.pixels.push_back(out.palette[(p[0] >> (7 - bit % 8)) & 1]);
                break;
            case 4:
                out.pixels.push_back(out.palette[bit % 8 ? p[0] & 0x0F : p[0] >> 4]);
                break;
            case 8:
                out.pixels.push_back(out.palette[p[0]]);
                break;
            case 24:
                out.pixels.push_back(rgb(p[2], p[1], p[0]));
                break;
            case 32:
                out.pixels.push_back(alphaIgnored ? rgb(p[2], p[1], p[0])
                                                  : blend(p[2], p[1], p[0], p[3], background));
                break;
            }
        }
        if (!in.skip(stride))
            return;
    }
}

void decodeBitmapEntry(ByteReader& in, Colour background, DecodedIcon& out) {
    const std::size_t start = in.position();
    auto headerSize = in.u32();
    auto width = in.u32();
    if (!headerSize || !width || !in.skip(6))
        return;
    auto bits = in.u16();
    if (!bits)
        return;
    const int side = static_cast<int>(*width);
    const bool supported = *bits == 1 || *bits == 4 || *bits == 8 || *bits == 24 || *bits == 32;
    if (*width == 0 || *width > static_cast<std::uint32_t>(kMaxSide) || !supported)
        return;
    // The colour table follows the info header, which is 40 bytes in every icon seen in practice.
    const std::size_t header = *headerSize > 40 && *headerSize <= in.size() ? *headerSize : 40;
    if (!in.seek(start) || !in.skip(header))
        return;
    out.paletteSize = *bits <= 8 ? 1 << *bits : 0;
    for (int k = 0; k < out.paletteSize; ++k) {
        auto entry = in.peek(4);
        if (!entry)
            return;
        out.palette[k] = rgb((*entry)[2], (*entry)[1], (*entry)[0]);
        in.skip(4);
    }
    out.width = side;
    out.height = side;
    decodeBitmapRows(in, side, *bits, background, out);
}

} // namespace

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
    in.skip(4);
    auto count = in.u16();
    if (!count || *count == 0)
        return out;
    if (bytes.size() > 12)
        out.hotspot = Hotspot{bytes[10], bytes[12]};

    auto entry = chooseEntry(in, *count);
    if (!entry || !in.seek(entry->position))
        return out;

    auto rest = in.upTo(in.remaining());
    if (hasPngSignature(rest)) {
        // The entry's size bounds the PNG when it fits in the file; else take what remains.
        decodePngEntry(entry->size > 0 && entry->size <= rest.size() ? rest.first(entry->size)
                                                                     : rest,
                       background, out);
        return out;
    }
    decodeBitmapEntry(in, background, out);
    return out;
}

} // namespace formats
