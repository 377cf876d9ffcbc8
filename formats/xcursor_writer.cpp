#include "xcursor_writer.h"

#include "ani_writer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace formats {
namespace {

constexpr std::uint32_t kMagic = 0x72756358; // "Xcur" read as a little-endian word
constexpr std::uint32_t kFileHeaderSize = 16;
constexpr std::uint32_t kFileVersion = 0x10000; // 1.0
constexpr std::uint32_t kTocEntrySize = 12;
constexpr std::uint32_t kImageType = 0xFFFD0002;
constexpr std::uint32_t kImageHeaderSize = 36;
constexpr std::uint32_t kImageVersion = 1;

// One image of the file: what it shows and under which nominal size.
struct Placed {
    const IconImage* image = nullptr;
    std::uint32_t nominalSize = 0;
    std::uint32_t delay = 0; // milliseconds
};

Error tooLarge(std::string detail, std::size_t step = 0) {
    Error e;
    e.kind = Error::Kind::TooLarge;
    e.index = step;
    e.detail = std::move(detail);
    return e;
}

int nominalSize(const IconImage& image) {
    return std::max(image.width, image.height);
}

// 1/60 s to milliseconds, rounded. Never 0: a delay of 0 would spin the
// desktop's animation timer.
std::uint32_t milliseconds(std::uint32_t jiffies) {
    const std::uint64_t ms = (std::uint64_t{jiffies} * 1000 + 30) / 60;
    return static_cast<std::uint32_t>(
        std::clamp<std::uint64_t>(ms, 1, std::numeric_limits<std::uint32_t>::max()));
}

// Whether `a` shows a frame at `size` better than `b`.
bool fitsBetter(const IconImage& a, const IconImage& b, int size) {
    const int da = std::abs(nominalSize(a) - size), db = std::abs(nominalSize(b) - size);
    if (da != db)
        return da < db;
    if (nominalSize(a) != nominalSize(b))
        return nominalSize(a) > nominalSize(b);
    return a.bitCount > b.bitCount;
}

const IconImage& imageAt(std::span<const IconImage> images, int size) {
    const IconImage* best = &images.front();
    for (const IconImage& image : images)
        if (fitsBetter(image, *best, size))
            best = &image;
    return *best;
}

Result<std::vector<int>> nominalSizes(std::span<const XcursorStep> steps) {
    if (steps.empty())
        return malformed("no steps");
    std::vector<int> sizes;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].images.empty())
            return malformed("a step without images", i + 1);
        for (const IconImage& image : steps[i].images) {
            if (image.width < 1 || image.height < 1)
                return malformed("an image without pixels", i + 1);
            if (image.width > kXcursorMaxSide || image.height > kXcursorMaxSide)
                return tooLarge("an image wider or higher than 32767 pixels", i + 1);
            sizes.push_back(nominalSize(image));
        }
    }
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

Result<std::vector<Placed>> placeImages(std::span<const XcursorStep> steps) {
    auto sizes = nominalSizes(steps);
    if (!sizes)
        return sizes.error();
    if (sizes->size() * steps.size() > kXcursorMaxImages)
        return tooLarge("more images than an Xcursor file can hold");
    std::vector<Placed> placed;
    placed.reserve(sizes->size() * steps.size());
    for (int size : *sizes)
        for (const XcursorStep& step : steps)
            placed.push_back({&imageAt(step.images, size), static_cast<std::uint32_t>(size),
                              milliseconds(step.delay)});
    return placed;
}

std::uint64_t chunkSize(const IconImage& image) {
    return kImageHeaderSize + std::uint64_t{4} * static_cast<std::uint64_t>(image.width) *
                                  static_cast<std::uint64_t>(image.height);
}

std::uint8_t premultiplied(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

void putImage(std::string& out, const Placed& p) {
    const IconImage& image = *p.image;
    putWord(out, kImageHeaderSize);
    putWord(out, kImageType);
    putWord(out, p.nominalSize);
    putWord(out, kImageVersion);
    putWord(out, static_cast<std::uint32_t>(image.width));
    putWord(out, static_cast<std::uint32_t>(image.height));
    // libXcursor refuses a hotspot beyond the image; one on its edge points nowhere.
    putWord(out, static_cast<std::uint32_t>(std::clamp(image.hotspotX, 0, image.width - 1)));
    putWord(out, static_cast<std::uint32_t>(std::clamp(image.hotspotY, 0, image.height - 1)));
    putWord(out, p.delay);
    // Each pixel a little-endian word 0xAARRGGBB: blue, green, red, alpha.
    const std::size_t start = out.size();
    out.resize(start + image.rgba.size());
    char* to = &out[start];
    for (std::size_t at = 0; at < image.rgba.size(); at += 4) {
        const std::uint8_t* px = &image.rgba[at];
        to[at] = static_cast<char>(premultiplied(px[2], px[3]));
        to[at + 1] = static_cast<char>(premultiplied(px[1], px[3]));
        to[at + 2] = static_cast<char>(premultiplied(px[0], px[3]));
        to[at + 3] = static_cast<char>(px[3]);
    }
}

} // namespace

Result<std::string> buildXcursor(std::span<const XcursorStep> steps) {
    auto placed = placeImages(steps);
    if (!placed)
        return placed.error();
    const auto count = static_cast<std::uint32_t>(placed->size());
    std::uint64_t total = kFileHeaderSize + std::uint64_t{kTocEntrySize} * count;
    for (const Placed& p : *placed) {
        if (p.image->rgba.size() != chunkSize(*p.image) - kImageHeaderSize)
            return malformed("an image whose pixels do not fill its size");
        total += chunkSize(*p.image);
        if (total > kXcursorMaxBytes)
            return tooLarge("the file would exceed 512 MiB");
    }

    std::string out;
    out.reserve(static_cast<std::size_t>(total));
    putWord(out, kMagic);
    putWord(out, kFileHeaderSize);
    putWord(out, kFileVersion);
    putWord(out, count);
    std::uint64_t position = kFileHeaderSize + std::uint64_t{kTocEntrySize} * count;
    for (const Placed& p : *placed) {
        putWord(out, kImageType);
        putWord(out, p.nominalSize);
        putWord(out, static_cast<std::uint32_t>(position));
        position += chunkSize(*p.image);
    }
    for (const Placed& p : *placed)
        putImage(out, p);
    return out;
}

} // namespace formats
