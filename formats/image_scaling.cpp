#include "image_scaling.h"

#include <algorithm>
#include <cstring>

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
    // Most of a cursor is clear or opaque, where the formula gives exactly this.
    if (rgba[3] == 0) {
        to[0] = to[1] = to[2] = to[3] = 0;
        return;
    }
    if (rgba[3] == 255) {
        to[0] = rgba[2];
        to[1] = rgba[1];
        to[2] = rgba[0];
        to[3] = 255;
        return;
    }
    to[0] = premultiplied(rgba[2], rgba[3]);
    to[1] = premultiplied(rgba[1], rgba[3]);
    to[2] = premultiplied(rgba[0], rgba[3]);
    to[3] = rgba[3];
}

// One pixel as the file holds it, from an image whose pixels are straight RGBA
// or, when `kPremultiplied`, already as the file holds them.
template <bool kPremultiplied> void putFilePixel(const std::uint8_t* from, std::uint8_t* to) {
    if constexpr (kPremultiplied)
        std::memcpy(to, from, 4);
    else
        putPremultiplied(from, to);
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

void premultipliedPixels(const IconImage& image, std::vector<std::uint8_t>& out) {
    out.resize(image.rgba.size());
    for (std::size_t at = 0; at < image.rgba.size(); at += 4)
        putPremultiplied(&image.rgba[at], &out[at]);
}

void premultiplyInPlace(IconImage& image) {
    for (std::size_t at = 0; at < image.rgba.size(); at += 4) {
        std::uint8_t pixel[4];
        std::memcpy(pixel, &image.rgba[at], 4);
        putPremultiplied(pixel, &image.rgba[at]);
    }
}

namespace {

// A weighted sum divided by the total of its weights, rounded to nearest
// (halves up): (2 · sum + total) / (2 · total), the same divisor for every
// pixel, so multiplied by its inverse instead, a division taking as long as
// all the rest. The product is off by far less than 2^-40, and a true
// quotient's fraction is 0 or at least 1 / (2 · total) > 2^-32 for any total
// below 2^31; the 2^-40 added makes an exact quotient safe from falling below
// its whole number.
class RoundedAverage {
  public:
    explicit RoundedAverage(std::uint64_t total)
        : total_(total), inverse_(1.0 / (2.0 * static_cast<double>(total))) {}
    std::uint8_t operator()(std::uint64_t sum) const {
        const double quotient = static_cast<double>(2 * sum + total_) * inverse_ + 0x1p-40;
        return static_cast<std::uint8_t>(quotient);
    }

  private:
    std::uint64_t total_;
    double inverse_;
};

// The largest side the packed sums below hold: a pixel's sum across is at
// most 255 · side in a 16-bit lane, and its sum over the area at most
// 255 · side · side in a 32-bit one.
constexpr int kPackedSide = 257;
// Two 16-bit lanes of a packed word, each widened into a 32-bit lane.
constexpr std::uint64_t kLow16 = 0x0000FFFF0000FFFF;
// The sums of all sizes kept for one image, in pixels: 4 MiB.
constexpr std::size_t kKeptPixels = std::size_t{1} << 18;

// A premultiplied pixel with its channels blue, green, red and alpha in the
// 16-bit lanes of one word, so that one multiplication weighs all four.
template <bool kPremultiplied> std::uint64_t packedPixel(const std::uint8_t* from) {
    std::uint8_t p[4];
    putFilePixel<kPremultiplied>(from, p);
    // Read as one word and spread, which the compiler turns into a few
    // instructions instead of four loads and shifts.
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    const std::uint64_t w = v;
    return (w & 0xFF) | (w & 0xFF00) << 8 | (w & 0xFF0000) << 16 | (w & 0xFF000000) << 24;
}

// Every pixel packed, and which rows are clear: cursors have many, which add
// nothing and are skipped.
template <bool kPremultiplied>
void packedPixels(const IconImage& image, std::vector<std::uint64_t>& pixels,
                  std::vector<std::uint8_t>& clearRows) {
    const auto width = static_cast<std::size_t>(image.width);
    pixels.resize(width * static_cast<std::size_t>(image.height));
    clearRows.resize(static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < clearRows.size(); ++y) {
        std::uint64_t any = 0;
        for (std::size_t x = 0; x < width; ++x)
            any |= pixels[y * width + x] =
                packedPixel<kPremultiplied>(&image.rgba[(y * width + x) * 4]);
        clearRows[y] = any == 0;
    }
}

// Enlarging by whole factors: every new pixel lies within one old one and is
// that one, which the sums would give too, at a fraction of their cost.
template <bool kPremultiplied>
void enlargedInBlocks(const IconImage& image, Sides to, std::vector<std::uint8_t>& out) {
    const int across = to.width / image.width, down = to.height / image.height;
    const std::size_t rowBytes = static_cast<std::size_t>(to.width) * 4;
    out.resize(rowBytes * static_cast<std::size_t>(to.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* from = &image.rgba[static_cast<std::size_t>(y) * image.width * 4];
        std::uint8_t* into = &out[static_cast<std::size_t>(y) * down * rowBytes];
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t pixel[4];
            putFilePixel<kPremultiplied>(from + 4 * x, pixel);
            for (int i = 0; i < across; ++i)
                std::memcpy(into + (static_cast<std::size_t>(x) * across + i) * 4, pixel, 4);
        }
        for (int j = 1; j < down; ++j)
            std::memcpy(into + static_cast<std::size_t>(j) * rowBytes, into, rowBytes);
    }
}

// Images larger than the packed sums hold, which no cursor file holds but a
// caller may pass: each channel on its own, in wide sums.
template <bool kPremultiplied>
void scaledWide(const IconImage& image, Sides to, std::vector<std::uint8_t>& out) {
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
            putFilePixel<kPremultiplied>(from + at, &row[at]);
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
    const RoundedAverage rounded(std::uint64_t(image.width) * std::uint64_t(image.height));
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
            into[c] = rounded(column[c]);
    }
}

std::size_t pixelsOf(Sides sides) {
    return static_cast<std::size_t>(sides.width) * static_cast<std::size_t>(sides.height);
}

} // namespace

void ImageScaler::start(const IconImage& image, PixelOrder order) {
    image_ = &image;
    order_ = order;
    packed_ = false;
    kept_ = 0;
    keptPixels_ = 0;
}

void ImageScaler::pack() {
    if (packed_)
        return;
    packed_ = true;
    if (order_ == PixelOrder::Premultiplied)
        packedPixels<true>(*image_, pixels_, clearRows_);
    else
        packedPixels<false>(*image_, pixels_, clearRows_);
}

// The smallest kept sums, the image's own pixels among them, whose sides are
// whole multiples of `to`'s, and that are not so large that a block of them
// passes a 32-bit lane.
std::optional<ImageScaler::Base> ImageScaler::baseFor(Sides to) const {
    std::optional<Base> best;
    auto consider = [&](Sides sides, std::uint64_t total, std::ptrdiff_t kept) {
        if (sides.width % to.width != 0 || sides.height % to.height != 0)
            return;
        const std::uint64_t blocks =
            std::uint64_t(sides.width / to.width) * std::uint64_t(sides.height / to.height);
        if (255 * total * blocks > 0xFFFFFFFF)
            return;
        if (!best || pixelsOf(sides) < pixelsOf(best->sides))
            best = Base{sides, total, kept};
    };
    consider({image_->width, image_->height}, 1, -1);
    for (std::size_t i = 0; i < kept_; ++i)
        consider(sums_[i].sides, sums_[i].total, static_cast<std::ptrdiff_t>(i));
    return best;
}

// Room for the sums of `to`, kept for later sizes.
ImageScaler::Sums& ImageScaler::newSums(Sides to, std::uint64_t total) {
    if (kept_ == sums_.size())
        sums_.emplace_back();
    Sums& sums = sums_[kept_++];
    keptPixels_ += pixelsOf(to);
    sums.sides = to;
    sums.total = total;
    sums.blueRed.resize(pixelsOf(to));
    sums.greenAlpha.resize(pixelsOf(to));
    return sums;
}

// Each new pixel's sums added up from a block of the base's, a new row at a
// time into lineBlueRed_ and lineGreenAlpha_, handed to rowDone(y).
template <typename RowDone>
void ImageScaler::addBlocks(const Base& base, Sides to, RowDone rowDone) {
    const auto width = static_cast<std::size_t>(to.width);
    const auto baseWidth = static_cast<std::size_t>(base.sides.width);
    const auto across = baseWidth / width;
    const auto down = static_cast<std::size_t>(base.sides.height / to.height);
    for (std::size_t y = 0; y < static_cast<std::size_t>(to.height); ++y) {
        lineBlueRed_.assign(width, 0);
        lineGreenAlpha_.assign(width, 0);
        std::uint64_t* blueRed = lineBlueRed_.data();
        std::uint64_t* greenAlpha = lineGreenAlpha_.data();
        for (std::size_t j = y * down; j < (y + 1) * down; ++j) {
            if (base.kept < 0) {
                // The image's own pixels: a block's row adds up inside the
                // 16-bit lanes, as it is at most 257 pixels wide.
                if (clearRows_[j])
                    continue;
                const std::uint64_t* from = &pixels_[j * baseWidth];
                for (std::size_t x = 0; x < width; ++x, from += across) {
                    std::uint64_t sum = 0;
                    for (std::size_t i = 0; i < across; ++i)
                        sum += from[i];
                    blueRed[x] += sum & kLow16;
                    greenAlpha[x] += sum >> 16 & kLow16;
                }
                continue;
            }
            const Sums& sums = sums_[static_cast<std::size_t>(base.kept)];
            const std::uint64_t* fromBlueRed = &sums.blueRed[j * baseWidth];
            const std::uint64_t* fromGreenAlpha = &sums.greenAlpha[j * baseWidth];
            for (std::size_t x = 0; x < width; ++x) {
                for (std::size_t i = 0; i < across; ++i) {
                    blueRed[x] += *fromBlueRed++;
                    greenAlpha[x] += *fromGreenAlpha++;
                }
            }
        }
        rowDone(y);
    }
}

// Each new pixel's sums weighed from the image's own pixels: across each old
// row, with four channels weighed at once, then down each column, a new row
// at a time as addBlocks hands them on.
template <typename RowDone> void ImageScaler::addWeighted(Sides to, RowDone rowDone) {
    const IconImage& image = *image_;
    const AxisWeights across = axisWeights(image.width, to.width);
    const AxisWeights down = axisWeights(image.height, to.height);
    const auto width = static_cast<std::size_t>(to.width);
    const auto imageWidth = static_cast<std::size_t>(image.width);
    rowBlueRed_.resize(static_cast<std::size_t>(image.height) * width);
    rowGreenAlpha_.resize(rowBlueRed_.size());
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        if (clearRows_[y])
            continue;
        const std::uint64_t* row = &pixels_[y * imageWidth];
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t* w = &across.weight[across.offset[x]];
            const std::uint64_t* px = &row[static_cast<std::size_t>(across.first[x])];
            std::uint64_t sum = 0;
            for (int i = 0; i < across.count[x]; ++i)
                sum += w[i] * px[i];
            rowBlueRed_[y * width + x] = sum & kLow16;
            rowGreenAlpha_[y * width + x] = sum >> 16 & kLow16;
        }
    }
    for (std::size_t y = 0; y < static_cast<std::size_t>(to.height); ++y) {
        lineBlueRed_.assign(width, 0);
        lineGreenAlpha_.assign(width, 0);
        std::uint64_t* blueRed = lineBlueRed_.data();
        std::uint64_t* greenAlpha = lineGreenAlpha_.data();
        const std::uint32_t* w = &down.weight[down.offset[y]];
        for (int i = 0; i < down.count[y]; ++i) {
            const auto j = static_cast<std::size_t>(down.first[y] + i);
            if (clearRows_[j])
                continue;
            for (std::size_t x = 0; x < width; ++x) {
                blueRed[x] += w[i] * rowBlueRed_[j * width + x];
                greenAlpha[x] += w[i] * rowGreenAlpha_[j * width + x];
            }
        }
        rowDone(y);
    }
}

namespace {

// A row of sums averaged into pixels as the file holds them.
void roundedRow(const std::uint64_t* blueRed, const std::uint64_t* greenAlpha, std::size_t width,
                const RoundedAverage& rounded, std::uint8_t* into) {
    for (std::size_t x = 0; x < width; ++x) {
        into[4 * x] = rounded(blueRed[x] & 0xFFFFFFFF);
        into[4 * x + 1] = rounded(greenAlpha[x] & 0xFFFFFFFF);
        into[4 * x + 2] = rounded(blueRed[x] >> 32);
        into[4 * x + 3] = rounded(greenAlpha[x] >> 32);
    }
}

} // namespace

void ImageScaler::scaled(Sides to, std::vector<std::uint8_t>& out) {
    const IconImage& image = *image_;
    const bool premultiplied = order_ == PixelOrder::Premultiplied;
    if (to.width % image.width == 0 && to.height % image.height == 0) {
        if (premultiplied)
            return enlargedInBlocks<true>(image, to, out);
        return enlargedInBlocks<false>(image, to, out);
    }
    if (image.width > kPackedSide || image.height > kPackedSide) {
        if (premultiplied)
            return scaledWide<true>(image, to, out);
        return scaledWide<false>(image, to, out);
    }
    pack();
    const std::optional<Base> base = baseFor(to);
    const std::uint64_t total = base ? base->total * std::uint64_t(base->sides.width / to.width) *
                                           std::uint64_t(base->sides.height / to.height)
                                     : std::uint64_t(image.width) * std::uint64_t(image.height);
    const RoundedAverage rounded(total);
    const auto width = static_cast<std::size_t>(to.width);
    out.resize(pixelsOf(to) * 4);

    // A size made before, for another step showing the same picture, is
    // rounded again from its kept sums.
    if (base && base->kept >= 0 && base->sides.width == to.width &&
        base->sides.height == to.height) {
        const Sums& sums = sums_[static_cast<std::size_t>(base->kept)];
        for (std::size_t y = 0; y < static_cast<std::size_t>(to.height); ++y)
            roundedRow(&sums.blueRed[y * width], &sums.greenAlpha[y * width], width, rounded,
                       &out[y * width * 4]);
        return;
    }
    // Each row is rounded as soon as its sums are made, and the sums are kept
    // while they fit in the memory set aside; a size past it costs no more
    // than its rows.
    Sums* kept = keptPixels_ + pixelsOf(to) <= kKeptPixels ? &newSums(to, total) : nullptr;
    auto rowDone = [&](std::size_t y) {
        roundedRow(lineBlueRed_.data(), lineGreenAlpha_.data(), width, rounded,
                   &out[y * width * 4]);
        if (kept) {
            std::copy(lineBlueRed_.begin(), lineBlueRed_.end(), &kept->blueRed[y * width]);
            std::copy(lineGreenAlpha_.begin(), lineGreenAlpha_.end(), &kept->greenAlpha[y * width]);
        }
    };
    if (base)
        addBlocks(*base, to, rowDone);
    else
        addWeighted(to, rowDone);
}

} // namespace formats
