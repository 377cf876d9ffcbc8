// Any bytes as a cursor file's images, written as an Xcursor file at the sizes
// the first byte picks: every image is what the long way makes of its source,
// however the sizes share their sums.
#include "area_average.h"
#include "byte_reader.h"
#include "icon_decoder.h"
#include "xcursor_writer.h"

#include "fuzz_check.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace {

std::uint32_t wordAt(const std::string& file, std::size_t at) {
    formats::ByteReader reader({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
    const auto word = reader.seek(at) ? reader.u32() : std::nullopt;
    FUZZ_CHECK(word);
    return *word;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // Sizes that share sums with each other and with common cursors' own; 3
    // makes blocks of 96's sums too large for their lanes.
    constexpr std::array<int, 8> kSizes = {3, 8, 16, 24, 32, 48, 64, 96};
    std::vector<int> sizes;
    for (std::size_t bit = 0; bit < kSizes.size(); ++bit)
        if (data[0] >> bit & 1)
            sizes.push_back(kSizes[bit]);
    if (sizes.empty())
        return 0;
    auto images = formats::decodeIconImages({data + 1, size - 1});
    // The pictures a cursor holds; the long way costs too much for larger ones.
    if (!images)
        return 0;
    for (const formats::IconImage* image : {&images->front(), &images->back()})
        if (image->width > 256 || image->height > 256)
            return 0;
    // The first image shown twice with another between, so that the sums kept
    // for one picture meet another's.
    const std::span<const formats::IconImage> first(images->data(), 1);
    const std::span<const formats::IconImage> last(&images->back(), 1);
    const std::vector<formats::XcursorStep> steps = {{first, 1}, {last, 1}, {first, 1}};
    const auto file = formats::buildXcursor(steps, sizes);
    FUZZ_CHECK(file);

    FUZZ_CHECK(wordAt(*file, 12) == sizes.size() * steps.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        for (std::size_t j = 0; j < steps.size(); ++j) {
            const std::size_t entry = 16 + 12 * (i * steps.size() + j);
            FUZZ_CHECK(wordAt(*file, entry + 4) == static_cast<std::uint32_t>(sizes[i]));
            const std::size_t chunk = wordAt(*file, entry + 8);
            const formats::IconImage& source = steps[j].images.front();
            const formats::Sides sides = formats::nominalSizeOf(source) == sizes[i]
                                             ? formats::Sides{source.width, source.height}
                                             : formats::sidesAt(source, sizes[i]);
            FUZZ_CHECK(wordAt(*file, chunk + 16) == static_cast<std::uint32_t>(sides.width));
            FUZZ_CHECK(wordAt(*file, chunk + 20) == static_cast<std::uint32_t>(sides.height));
            const auto want = testing_support::areaAverage(source, sides.width, sides.height);
            for (std::size_t p = 0; p < want.size(); ++p)
                FUZZ_CHECK(wordAt(*file, chunk + 36 + 4 * p) == want[p]);
        }
    }
    return 0;
}
