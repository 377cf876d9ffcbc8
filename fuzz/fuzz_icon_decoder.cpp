// Any bytes, as the contents of an icon or cursor file.
#include "icon_decoder.h"

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto icon = formats::decodeIcon({data, size}, 0xFFFFFF);
    // Nothing is painted outside the image's square, and no square is absurd.
    FUZZ_CHECK(!(icon.width < 0 || icon.width > 1024 || icon.height < 0 || icon.height > 1024 ||
                 icon.pixels.size() >
                     static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height)));
    return 0;
}
