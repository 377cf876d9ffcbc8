/*
 * Checks the eight-byte PNG signature and decodes a PNG held in memory to 8-bit RGBA through
 * libpng's simplified API. Images with a zero side or a side above maxSide are refused after the
 * header is read but before any pixel buffer is allocated.
 */
#include "png_image.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace formats {

bool hasPngSignature(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::equal(signature, signature + 8, bytes.begin());
}

std::optional<RgbaImage> decodePng(std::span<const std::uint8_t> bytes, int maxSide) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    // Refuse before allocating: the dimensions come from the file.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
        image.height > static_cast<png_uint_32>(maxSide)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Asking for RGBA makes libpng convert every colour type, so rgba always holds four bytes a
    // pixel.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // With the format set, this is width × 4 × height, e.g. 1024 bytes for 16×16; the stride of 0
    // below means rows packed end to end.
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

} // namespace formats
