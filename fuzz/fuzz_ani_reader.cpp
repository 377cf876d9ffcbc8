// Any bytes, as the contents of an animated cursor file.
#include "ani_reader.h"
#include "icon_decoder.h"

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto a = formats::readAni({data, size});
    if (!a) {
        // Refused with a reason, at a place inside the file.
        FUZZ_CHECK(a.error().kind == formats::Error::Kind::Malformed);
        FUZZ_CHECK(!a.error().detail.empty());
        FUZZ_CHECK(a.error().position.value_or(0) <= size);
        return 0;
    }
    // Every step shows a frame that is there, and nothing read is more than
    // the bytes given.
    FUZZ_CHECK(!a->frames.empty());
    for (const formats::AniStep& step : a->steps)
        FUZZ_CHECK(step.frame < a->frames.size());
    FUZZ_CHECK(a->steps.size() <= size / 4);
    std::size_t total = 0;
    for (const auto& frame : a->frames) {
        FUZZ_CHECK(formats::sniffIcon(frame) != formats::IconKind::NotIcon);
        total += frame.size();
    }
    FUZZ_CHECK(total <= size);
    return 0;
}
