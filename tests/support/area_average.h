#pragma once
// Pictures at other sizes worked out the long way, to judge the Xcursor
// writer's fast sums by: no library, so the fuzzers use it too.
#include "icon_decoder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace testing_support {

// The pixel as an Xcursor file holds it: 0xAARRGGBB, colour premultiplied by alpha.
inline std::uint32_t premultipliedPixel(const std::uint8_t* rgba) {
    auto times = [a = rgba[3]](std::uint8_t c) { return std::uint32_t((c * a + 127) / 255); };
    return std::uint32_t{rgba[3]} << 24 | times(rgba[0]) << 16 | times(rgba[1]) << 8 |
           times(rgba[2]);
}

// The pixel at (x, y) of an image as the file holds it.
inline std::uint32_t filePixel(const formats::IconImage& image, int x, int y) {
    return premultipliedPixel(&image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]);
}

// The image at width × height worked out the long way, in two dimensions at
// once: enlarged by the next whole factor into blocks, then each new pixel the
// average of the enlarged pixels it covers, weighted by the area covered,
// rounded to nearest.
inline std::vector<std::uint32_t> areaAverage(const formats::IconImage& from, int width,
                                              int height) {
    const int larger = std::max(from.width, from.height);
    const int k = std::max(1, (std::max(width, height) + larger - 1) / larger);
    const std::int64_t ew = std::int64_t{k} * from.width, eh = std::int64_t{k} * from.height;
    auto overlap = [](std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
        return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
    };
    std::vector<std::uint32_t> out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::int64_t sum[4] = {};
            for (std::int64_t j = y * eh / height; j <= ((y + 1) * eh - 1) / height; ++j) {
                for (std::int64_t i = x * ew / width; i <= ((x + 1) * ew - 1) / width; ++i) {
                    const std::int64_t w =
                        overlap(x * ew, (x + 1) * ew, i * width, (i + 1) * width) *
                        overlap(y * eh, (y + 1) * eh, j * height, (j + 1) * height);
                    const std::uint32_t p =
                        filePixel(from, static_cast<int>(i / k), static_cast<int>(j / k));
                    for (int c = 0; c < 4; ++c)
                        sum[c] += w * (p >> (8 * c) & 0xFF);
                }
            }
            std::uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c)
                pixel |= static_cast<std::uint32_t>((2 * sum[c] + ew * eh) / (2 * ew * eh))
                         << (8 * c);
            out.push_back(pixel);
        }
    }
    return out;
}

} // namespace testing_support
