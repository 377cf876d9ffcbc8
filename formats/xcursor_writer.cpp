/*
 * Turns decoded cursor frames into an Xcursor file streamed through a sink. writeXcursor validates
 * the steps and the asked sizes, then works out every chunk's offset from the sides each size will
 * have before any pixel is made, so the header and table of contents go out first. The chunks
 * follow step after step, each step's sizes largest first, through one ChunkWriter whose buffers
 * and scaler carry over from chunk to chunk. sourceAt picks the image each size comes from; the
 * offset pass and the chunk pass must choose the same sides in the same order for the table to
 * point at the right bytes. buildXcursor and gatheredBytes collect the same stream into a string.
 */
#include "xcursor_writer.h"

#include "byte_writer.h"
#include "image_scaling.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace formats {
namespace {

constexpr std::uint32_t kMagic = 0x72756358; // "Xcur" read as a little-endian word
constexpr std::uint32_t kFileHeaderSize = 16;
constexpr std::uint32_t kFileVersion = 0x10000; // 1.0
constexpr std::uint32_t kTocEntrySize = 12;
constexpr std::uint32_t kImageType = 0xFFFD0002;
// Nine 32-bit words: length, type, nominal size, version, width, height, hotspot x and y, delay,
// in the order put writes them.
constexpr std::uint32_t kImageHeaderSize = 36;
constexpr std::uint32_t kImageVersion = 1;

// 1/60 s to milliseconds, rounded. Never 0: a delay of 0 would spin the
// desktop's animation timer.
std::uint32_t milliseconds(std::uint32_t jiffies) {
    // Adding 30, half of 60, rounds to nearest: 1 jiffy is 1030 / 60 = 17 ms and 6 jiffies are 100
    // ms, while 0 jiffies give 0, which the clamp lifts to 1. The 64-bit product cannot overflow
    // for any 32-bit input.
    const std::uint64_t ms = (std::uint64_t{jiffies} * 1000 + 30) / 60;
    return static_cast<std::uint32_t>(
        std::clamp<std::uint64_t>(ms, 1, std::numeric_limits<std::uint32_t>::max()));
}

// Of two images of one nominal size, the richer; of two equally rich, the first.
bool richer(const IconImage& a, const IconImage& b) {
    return a.bitCount > b.bitCount;
}

// The image a frame's picture at `size` is made from: its own of that size,
// else its smallest larger one, else its largest.
const IconImage& sourceAt(std::span<const IconImage> images, int size) {
    // Needs at least one image; writeXcursor runs checkSteps first, which refuses a step without
    // images. Starting from the front and replacing only on a strict win keeps the first of
    // equals.
    const IconImage* best = &images.front();
    auto better = [size](const IconImage& a, const IconImage& b) {
        const int na = nominalSizeOf(a), nb = nominalSizeOf(b);
        // An image at least as large as the size beats any smaller one; among larger ones the
        // smallest wins, among smaller ones the largest. Example: nominal sizes 16, 32 and 48 give
        // 32 at size 24 and 48 at size 64.
        if ((na >= size) != (nb >= size))
            return na >= size;
        if (na != nb)
            return na >= size ? na < nb : na > nb;
        return richer(a, b);
    };
    for (const IconImage& image : images)
        if (better(image, *best))
            best = &image;
    return *best;
}

Status checkSteps(std::span<const XcursorStep> steps) {
    if (steps.empty())
        return malformed("no steps");
    // Item numbers in the errors count steps from 1.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].images.empty())
            return inItem(malformed("a step without images"), i + 1);
        for (const IconImage& image : steps[i].images) {
            if (image.width < 1 || image.height < 1)
                return inItem(malformed("an image without pixels"), i + 1);
            if (image.width > kXcursorMaxSide || image.height > kXcursorMaxSide)
                return inItem(tooLarge("an image wider or higher than 32767 pixels"), i + 1);
            // Both sides are between 1 and 32767 by now, so the size_t product cannot wrap.
            if (image.rgba.size() != std::size_t{4} * static_cast<std::size_t>(image.width) *
                                         static_cast<std::size_t>(image.height))
                return inItem(malformed("an image whose pixels do not fill its size"), i + 1);
        }
    }
    return done();
}

Result<std::vector<int>> sortedSizes(std::span<const int> asked) {
    // Example: {32, 24, 32} becomes {24, 32}; once sorted, the range checks need only the two
    // ends.
    std::vector<int> sizes(asked.begin(), asked.end());
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    if (sizes.empty())
        return malformed("no sizes");
    if (sizes.front() < 1)
        return malformed("a size below 1 pixel");
    if (sizes.back() > kXcursorMaxSide)
        return tooLarge("a size above 32767 pixels");
    return sizes;
}

std::uint64_t chunkSize(Sides sides) {
    // Header plus four bytes a pixel, in 64 bits so large sides cannot overflow: 32 by 32 gives 36
    // + 4096 = 4132.
    return kImageHeaderSize + std::uint64_t{4} * static_cast<std::uint64_t>(sides.width) *
                                  static_cast<std::uint64_t>(sides.height);
}

// One image chunk: its header, then its pixels as they are made.
class ChunkWriter {
  public:
    // Holds the sink by reference, so the sink must outlive the writer; header_ and pixels_ are
    // cleared and refilled for each chunk.
    ChunkWriter(const XcursorSink& write) : write_(write) {}

    Status put(const IconImage& source, PixelOrder order, int size, std::uint32_t delay) {
        // A size equal to the source's nominal size keeps the source's own sides; any other is
        // scaled to sidesAt's sides, the same choice writeXcursor's offset pass makes.
        const bool own = nominalSizeOf(source) == size;
        const Sides sides = own ? Sides{source.width, source.height} : sidesAt(source, size);
        // libXcursor refuses a hotspot beyond the image; one on its edge points nowhere.
        const Hotspot hotspot =
            scaledHotspot(source.hotspot, source.width, source.height, sides.width, sides.height);
        header_.clear();
        putWord(header_, kImageHeaderSize);
        putWord(header_, kImageType);
        putWord(header_, static_cast<std::uint32_t>(size));
        putWord(header_, kImageVersion);
        putWord(header_, static_cast<std::uint32_t>(sides.width));
        putWord(header_, static_cast<std::uint32_t>(sides.height));
        putWord(header_, hotspot.x);
        putWord(header_, hotspot.y);
        putWord(header_, delay);
        // The header goes out before any pixel is made, so a failing sink ends the chunk before
        // any scaling.
        if (auto status = write_(header_); !status)
            return status;
        // Pixels already premultiplied at their own size go straight from the source, without
        // passing through pixels_.
        if (own && order == PixelOrder::Premultiplied)
            return write_({reinterpret_cast<const char*>(source.rgba.data()), source.rgba.size()});
        if (own)
            premultipliedPixels(source, pixels_);
        else {
            // Restarting the scaler only when it does not already hold this source in this order
            // lets one step's successive sizes, written largest first, share its state.
            if (!scaler_.holds(source, order))
                scaler_.start(source, order);
            scaler_.scaled(sides, pixels_);
        }
        return write_({reinterpret_cast<const char*>(pixels_.data()), pixels_.size()});
    }

  private:
    const XcursorSink& write_;
    std::string header_;
    std::vector<std::uint8_t> pixels_;
    ImageScaler scaler_;
};

} // namespace

std::vector<int> standardXcursorSizes(std::span<const XcursorStep> steps) {
    // The frames' own sizes join unchecked; duplicates of the standard ones disappear after
    // sorting.
    std::vector<int> sizes(kXcursorStandardSizes.begin(), kXcursorStandardSizes.end());
    for (const XcursorStep& step : steps)
        for (const IconImage& image : step.images)
            sizes.push_back(nominalSizeOf(image));
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

Status writeXcursor(std::span<const XcursorStep> steps, std::span<const int> asked,
                    const XcursorSink& write) {
    // Checked before anything is written, and before sourceAt, which needs every step to hold an
    // image.
    if (auto status = checkSteps(steps); !status)
        return status;
    auto sizes = sortedSizes(asked);
    if (!sizes)
        return sizes.error();
    // This limit also keeps count within 32 bits for the cast below.
    if (sizes->size() * steps.size() > kXcursorMaxImages)
        return tooLarge("more images than an Xcursor file can hold");

    // The table lists the images size after size, smallest first, as
    // desktops expect; the chunks lie step after step, largest size first,
    // so that each picture's smaller sizes are made from its larger ones.
    // Every chunk's size is known before any pixel is made, and with them
    // the table of contents.
    const auto count = static_cast<std::uint32_t>(sizes->size() * steps.size());
    std::vector<std::uint32_t> chunkAt(count); // in the table's order
    // Index in table order, sizes outer and steps inner: with 3 steps, size index 1 and step 2
    // give 1 * 3 + 2 = 5.
    auto entry = [&](std::size_t size, std::size_t step) { return size * steps.size() + step; };
    // The first chunk starts right after the 16-byte header and the 12-byte entries; with 2 sizes
    // and 3 steps that is 16 + 72 = 88.
    std::uint64_t position = kFileHeaderSize + std::uint64_t{kTocEntrySize} * count;
    for (std::size_t j = 0; j < steps.size(); ++j) {
        // Same order as the writing loop below (steps outer, sizes largest first) and same sides
        // as ChunkWriter::put; any difference would make the offsets point at the wrong bytes.
        for (std::size_t i = sizes->size(); i-- > 0;) {
            const int size = (*sizes)[i];
            const IconImage& source = sourceAt(steps[j].images, size);
            chunkAt[entry(i, j)] = static_cast<std::uint32_t>(position);
            position += chunkSize(nominalSizeOf(source) == size ? Sides{source.width, source.height}
                                                                : sidesAt(source, size));
            // Each offset is taken before its chunk is added, and the running end stays within 512
            // MiB, so every offset fits the 32-bit cast.
            if (position > kXcursorMaxBytes)
                return tooLarge("the file would exceed 512 MiB");
        }
    }
    std::string head;
    head.reserve(kFileHeaderSize + std::size_t{kTocEntrySize} * count);
    putWord(head, kMagic);
    putWord(head, kFileHeaderSize);
    putWord(head, kFileVersion);
    putWord(head, count);
    // Entries go out in entry(i, j) order, so each one reads its own offset from chunkAt.
    for (std::size_t i = 0; i < sizes->size(); ++i) {
        for (std::size_t j = 0; j < steps.size(); ++j) {
            putWord(head, kImageType);
            putWord(head, static_cast<std::uint32_t>((*sizes)[i]));
            putWord(head, chunkAt[entry(i, j)]);
        }
    }
    if (auto status = write(head); !status)
        return status;

    ChunkWriter chunks(write);
    for (const XcursorStep& step : steps)
        for (auto size = sizes->rbegin(); size != sizes->rend(); ++size)
            if (auto status = chunks.put(sourceAt(step.images, *size), step.order, *size,
                                         milliseconds(step.delay));
                !status)
                return status;
    return done();
}

Result<std::string> buildXcursor(std::span<const XcursorStep> steps, std::span<const int> sizes) {
    return gatheredBytes(
        [&](const XcursorSink& write) { return writeXcursor(steps, sizes, write); });
}

Result<std::string> gatheredBytes(const std::function<Status(const XcursorSink&)>& writing) {
    std::string out;
    // This sink never fails, so the only error returned is one the writer makes itself.
    auto status = writing([&out](std::string_view bytes) {
        out.append(bytes);
        return done();
    });
    if (!status)
        return status.error();
    return out;
}

} // namespace formats
