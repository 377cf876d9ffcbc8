/*
 * Turns the bytes of an icon, cursor or animated cursor file into an Xcursor file. writeXcursorOf
 * tells the kind by sniffing, then writeCursor or writeAnimation decodes the images, premultiplies
 * them in place and passes the resulting steps to writeXcursor, which sends its output to the
 * given sink. When no sizes are given, the sizes are derived from the steps' images. Each path
 * empties the caller's buffer as soon as it is parsed, so the caller must not rely on its contents
 * afterwards.
 */
#include "xcursor_conversion.h"

#include "ani_reader.h"
#include "byte_reader.h"
#include "icon_decoder.h"
#include "image_scaling.h"
#include "xcursor_writer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace formats {
namespace {

// peek does not advance the reader; with fewer than four bytes it gives no tag, so the result is
// false.
bool isRiff(std::span<const std::uint8_t> bytes) {
    auto tag = ByteReader(bytes).peek(4);
    return tag && std::equal(tag->begin(), tag->end(), "RIFF");
}

// An empty sizes value means the nominal sizes are chosen from the steps' own images.
std::vector<int> sizesFor(std::span<const XcursorStep> steps, const XcursorSizes& sizes) {
    return sizes ? *sizes : standardXcursorSizes(steps);
}

// Lets go of a buffer's memory, not only of its contents.
void release(std::vector<std::uint8_t>& bytes) {
    // Swapping with an empty vector gives up the capacity too, which clear() would keep.
    std::vector<std::uint8_t>().swap(bytes);
}

Status writeCursor(std::vector<std::uint8_t>& bytes, const XcursorSizes& sizes,
                   const XcursorSink& write) {
    auto images = decodeIconImages(bytes);
    // The input is let go before the result is checked, so it is emptied on failure as well.
    release(bytes);
    if (!images)
        return images.error();
    for (IconImage& image : *images)
        premultiplyInPlace(image);
    // A still pointer: one step, whose delay nothing uses.
    const XcursorStep step{*images, 0, PixelOrder::Premultiplied};
    return writeXcursor({&step, 1}, sizesFor({&step, 1}, sizes), write);
}

Status writeAnimation(std::vector<std::uint8_t>& bytes, const XcursorSizes& sizes,
                      const XcursorSink& write) {
    auto animation = readAni(bytes);
    release(bytes);
    if (!animation)
        return animation.error();
    // Only the frames that steps show are decoded, each once, and a frame's
    // bytes are let go once decoded; the steps then look at the images where
    // they lie, so this vector never grows.
    std::vector<std::optional<std::vector<IconImage>>> frames(animation->frames.size());
    std::uint64_t decodedBytes = 0;
    std::vector<XcursorStep> steps;
    for (std::size_t i = 0; i < animation->steps.size(); ++i) {
        const AniStep& step = animation->steps[i];
        // The frame index comes from the file and must be checked before indexing; the error names
        // the step counting from 1.
        if (step.frame >= frames.size())
            return badSequence(i + 1, "step " + std::to_string(i + 1) + " shows frame " +
                                          std::to_string(step.frame + 1) +
                                          ", which the file does not hold");
        auto& frame = frames[step.frame];
        if (!frame) {
            auto images = decodeIconImages(animation->frames[step.frame]);
            release(animation->frames[step.frame]);
            if (!images) {
                Error e = images.error();
                e.detail = "frame " + std::to_string(step.frame + 1) + ": " + e.detail;
                return e;
            }
            // As the file holds them, once, however many sizes each makes.
            for (IconImage& image : *images) {
                premultiplyInPlace(image);
                decodedBytes += image.rgba.size();
            }
            // The total covers every distinct frame decoded so far, so an oversized animation is
            // refused before the rest is decoded.
            if (decodedBytes > kXcursorMaxBytes)
                return tooLarge("the frames' images are larger than an Xcursor file may be");
            frame = std::move(*images);
        }
        // Steps that show the same frame share its one decoded image.
        steps.push_back({*frame, step.delay, PixelOrder::Premultiplied});
    }
    return writeXcursor(steps, sizesFor(steps, sizes), write);
}

} // namespace

Status writeXcursorOf(std::vector<std::uint8_t>& bytes, const XcursorSizes& sizes,
                      const XcursorSink& write) {
    // Icons and cursors are tried first; the RIFF check applies only when that sniff fails.
    if (sniffIcon(bytes) != IconKind::NotIcon)
        return writeCursor(bytes, sizes, write);
    if (isRiff(bytes))
        return writeAnimation(bytes, sizes, write);
    return malformed("not an animated cursor, cursor or icon file");
}

Result<std::string> xcursorOfFile(std::span<const std::uint8_t> bytes, const XcursorSizes& sizes) {
    // The copy is needed because writeXcursorOf empties the buffer it is given, and a span cannot
    // be emptied.
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    return gatheredBytes(
        [&](const XcursorSink& write) { return writeXcursorOf(copy, sizes, write); });
}

} // namespace formats
