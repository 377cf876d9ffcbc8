// Any bytes, as the contents of an icon or cursor file.
#include "icon_decoder.h"

#include "fuzz_check.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto icon = formats::decodeIcon(bytes);
    const formats::IconImage& picture = icon.picture;
    // Nothing is painted outside the image's square, and no square is absurd.
    const auto pixels = static_cast<std::size_t>(picture.width) *
                        static_cast<std::size_t>(std::max(picture.height, 0));
    FUZZ_CHECK(!(picture.width < 0 || picture.width > 1024 || picture.height < 0 ||
                 picture.height > 1024 || icon.painted > pixels ||
                 picture.rgba.size() != pixels * 4));
    // Every image decoded is whole, its size within bounds.
    const auto images = formats::decodeIconImages(bytes);
    if (images) {
        FUZZ_CHECK(!images->empty());
        for (const formats::IconImage& image : *images)
            FUZZ_CHECK(image.width > 0 && image.width <= 1024 && image.height > 0 &&
                       image.height <= 1024 &&
                       image.rgba.size() == static_cast<std::size_t>(image.width) *
                                                static_cast<std::size_t>(image.height) * 4);
    }
    // The pointer's image, taken from the picture where it can be, is the
    // first of them, or fails as they do.
    const auto first = formats::firstIconImage(bytes, icon);
    FUZZ_CHECK(first.ok() == images.ok());
    if (first && images) {
        const formats::IconImage& want = images->front();
        FUZZ_CHECK(first->width == want.width && first->height == want.height &&
                   first->hotspot == want.hotspot && first->bitCount == want.bitCount &&
                   first->rgba == want.rgba);
    } else if (!first && !images) {
        FUZZ_CHECK(first.error().kind == images.error().kind);
    }
    return 0;
}
