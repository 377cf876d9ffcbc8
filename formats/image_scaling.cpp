#include "image_scaling.h"

#include <algorithm>

namespace formats {
namespace {

// How one axis of `from` pixels maps onto `to` pixels. Measured in units of
// 1/(from · to) of the axis, new pixel x covers [x · from, (x + 1) · from) and
// old pixel s covers [s · to, (s + 1) · to); a weight is the length two such
// intervals share, a whole number, and each new pixel's weights add up to
// `from`.
struct AxisWeights {
    std::vector<int> first;            // the first old pixel of each new one
    std::vector<int> count;            // how many old pixels it covers
    std::vector<std::uint32_t> weight; // their weights, new pixel after new pixel
    std::vector<std::size_t> offset;   // where each new pixel's weights start
};

AxisWeights axisWeights(int from, int to) {
    AxisWeights a;
    a.first.resize(static_cast<std::size_t>(to));
    a.count.resize(static_cast<std::size_t>(to));
    a.offset.resize(static_cast<std::size_t>(to));
    for (int x = 0; x < to; ++x) {
        // Wide products: sides go up to 32767, so from · to may pass an int.
        const std::int64_t begin = std::int64_t{x} * from, end = begin + from;
        const int first = static_cast<int>(begin / to);
        const int last = static_cast<int>((end - 1) / to);
        a.first[static_cast<std::size_t>(x)] = first;
        a.count[static_cast<std::size_t>(x)] = last - first + 1;
        a.offset[static_cast<std::size_t>(x)] = a.weight.size();
        for (int s = first; s <= last; ++s) {
            const std::int64_t lo = std::max(begin, std::int64_t{s} * to);
            const std::int64_t hi = std::min(end, std::int64_t{s + 1} * to);
            a.weight.push_back(static_cast<std::uint32_t>(hi - lo));
        }
    }
    return a;
}

std::uint8_t premultiplied(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

// One pixel of straight RGBA as the file holds it: premultiplied B, G, R, A.
void putPremultiplied(const std::uint8_t* rgba, std::uint8_t* to) {
    to[0] = premultiplied(rgba[2], rgba[3]);
    to[1] = premultiplied(rgba[1], rgba[3]);
    to[2] = premultiplied(rgba[0], rgba[3]);
    to[3] = rgba[3];
}

std::int64_t roundedRatio(std::int64_t numerator, std::int64_t denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

} // namespace

Sides sidesAt(const IconImage& image, int nominalSize) {
    const int larger = nominalSizeOf(image);
    auto side = [&](int own) {
        if (own == larger)
            return nominalSize;
        return static_cast<int>(
            std::max<std::int64_t>(1, roundedRatio(std::int64_t{own} * nominalSize, larger)));
    };
    return {side(image.width), side(image.height)};
}

void scaledHotspot(const IconImage& image, Sides to, int& x, int& y) {
    auto scaled = [](int v, int from, int side) {
        const std::int64_t s = roundedRatio(std::int64_t{std::max(v, 0)} * side, from);
        return static_cast<int>(std::clamp<std::int64_t>(s, 0, side - 1));
    };
    x = scaled(image.hotspotX, image.width, to.width);
    y = scaled(image.hotspotY, image.height, to.height);
}

void premultipliedPixels(const IconImage& image, std::vector<std::uint8_t>& out) {
    out.resize(image.rgba.size());
    for (std::size_t at = 0; at < image.rgba.size(); at += 4)
        putPremultiplied(&image.rgba[at], &out[at]);
}

void scaledPixels(const IconImage& image, Sides to, std::vector<std::uint8_t>& out) {
    const AxisWeights across = axisWeights(image.width, to.width);
    const AxisWeights down = axisWeights(image.height, to.height);
    const auto width = static_cast<std::size_t>(to.width);

    // Across first, each old row into a row of sums; each sum is at most
    // 255 · image.width, well inside 32 bits.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * 4);
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(image.height) * width * 4);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* from = &image.rgba[static_cast<std::size_t>(y) * row.size()];
        for (std::size_t at = 0; at < row.size(); at += 4)
            putPremultiplied(from + at, &row[at]);
        std::uint32_t* into = &sums[static_cast<std::size_t>(y) * width * 4];
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t* w = &across.weight[across.offset[x]];
            const std::uint8_t* px = &row[static_cast<std::size_t>(across.first[x]) * 4];
            std::uint32_t b = 0, g = 0, r = 0, a = 0;
            for (int i = 0; i < across.count[x]; ++i, px += 4) {
                b += w[i] * px[0];
                g += w[i] * px[1];
                r += w[i] * px[2];
                a += w[i] * px[3];
            }
            into[x * 4] = b;
            into[x * 4 + 1] = g;
            into[x * 4 + 2] = r;
            into[x * 4 + 3] = a;
        }
    }

    // Then down each column; a new pixel's weights add up to
    // image.width · image.height, and its sums to 255 times that at most.
    const std::uint64_t total = std::uint64_t(image.width) * std::uint64_t(image.height);
    out.resize(width * static_cast<std::size_t>(to.height) * 4);
    std::vector<std::uint64_t> column(width * 4);
    for (std::size_t y = 0; y < static_cast<std::size_t>(to.height); ++y) {
        std::fill(column.begin(), column.end(), 0);
        const std::uint32_t* w = &down.weight[down.offset[y]];
        for (int i = 0; i < down.count[y]; ++i) {
            const std::uint32_t* sum =
                &sums[static_cast<std::size_t>(down.first[y] + i) * width * 4];
            for (std::size_t c = 0; c < width * 4; ++c)
                column[c] += std::uint64_t{w[i]} * sum[c];
        }
        std::uint8_t* into = &out[y * width * 4];
        for (std::size_t c = 0; c < width * 4; ++c)
            into[c] = static_cast<std::uint8_t>((2 * column[c] + total) / (2 * total));
    }
}

} // namespace formats
