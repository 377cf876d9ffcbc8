// Any bytes, as the contents of an icon or cursor file.
#include "icon_decoder.h"

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto icon = formats::decodeIcon({data, size}, 0xFFFFFF);
    // Nothing is painted outside the image's square, and no square is absurd.
    FUZZ_CHECK(!(icon.width < 0 || icon.width > 1024 || icon.height < 0 || icon.height > 1024 ||
                 icon.pixels.size() >
                     static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height)));
    // Every image decoded is whole, its size within bounds.
    if (const auto images = formats::decodeIconImages({data, size})) {
        FUZZ_CHECK(!images->empty());
        for (const formats::IconImage& image : *images)
            FUZZ_CHECK(image.width > 0 && image.width <= 1024 && image.height > 0 &&
                       image.height <= 1024 &&
                       image.rgba.size() == static_cast<std::size_t>(image.width) *
                                                static_cast<std::size_t>(image.height) * 4);
    }
    return 0;
}
