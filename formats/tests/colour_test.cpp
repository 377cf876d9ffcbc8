#include "colour.h"

#include <gtest/gtest.h>

namespace formats {
namespace {

// Straight alpha over the background, rounded to nearest, channel by channel.
unsigned mixed(unsigned fg, unsigned bg, unsigned alpha) {
    return (fg * alpha + bg * (255 - alpha) + 127) / 255;
}

// Every alpha, every channel value, over backgrounds dark, light and mixed:
// the shortcuts for opaque and clear pixels give what the formula gives.
TEST(Colour, BlendIsStraightAlphaRoundedToNearest) {
    for (const Colour background : {rgb(0, 0, 0), rgb(255, 255, 255), rgb(12, 200, 77)})
        for (unsigned alpha = 0; alpha <= 255; ++alpha)
            for (unsigned v = 0; v <= 255; ++v) {
                const Colour got = blend(v, 255 - v, v / 2, alpha, background);
                ASSERT_EQ(got, rgb(mixed(v, redOf(background), alpha),
                                   mixed(255 - v, greenOf(background), alpha),
                                   mixed(v / 2, blueOf(background), alpha)))
                    << "alpha " << alpha << " value " << v;
            }
}

} // namespace
} // namespace formats
