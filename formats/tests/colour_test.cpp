/*
 * Tests blend, which mixes a foreground colour over a background by an alpha from 0 to 255. It is
 * checked first against hand-worked cases, then against the exact mix for every alpha and channel
 * value.
 */
#include "colour.h"

#include <gtest/gtest.h>

#include <cmath>

namespace formats {
namespace {

TEST(Colour, BlendGivesKnownColours) {
    struct Case {
        const char* what;
        Colour foreground; // with alpha below
        unsigned alpha;
        Colour background;
        Colour blended;
    };
    // Worked case: red 255 at alpha 51 gives 255·51/255 = 51, and the background's blue 255 keeps
    // 255·204/255 = 204.
    const Case cases[] = {
        {"opaque", rgb(12, 200, 77), 255, rgb(255, 255, 255), rgb(12, 200, 77)},
        {"clear", rgb(12, 200, 77), 0, rgb(1, 2, 3), rgb(1, 2, 3)},
        {"half over black", rgb(255, 255, 255), 128, rgb(0, 0, 0), rgb(128, 128, 128)},
        {"a fifth, each channel apart", rgb(255, 0, 0), 51, rgb(0, 0, 255), rgb(51, 0, 204)},
        {"between two greys", rgb(200, 200, 200), 128, rgb(100, 100, 100), rgb(150, 150, 150)},
        // 128/255 of 1 is 0.502 and 127/255 is 0.498: rounded, not cut.
        {"rounded up", rgb(1, 1, 1), 128, rgb(0, 0, 0), rgb(1, 1, 1)},
        {"rounded down", rgb(1, 1, 1), 127, rgb(0, 0, 0), rgb(0, 0, 0)},
        {"nearly opaque", rgb(255, 0, 255), 254, rgb(0, 255, 0), rgb(254, 1, 254)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blend(redOf(c.foreground), greenOf(c.foreground), blueOf(c.foreground), c.alpha,
                        c.background),
                  c.blended)
            << c.what;
}

// Every alpha and channel value, over backgrounds dark, light and mixed: each
// channel lies within half a step of the exact mix.
TEST(Colour, BlendIsTheExactMixRoundedToNearest) {
    for (const Colour background : {rgb(0, 0, 0), rgb(255, 255, 255), rgb(12, 200, 77)})
        for (unsigned alpha = 0; alpha <= 255; ++alpha)
            for (unsigned v = 0; v <= 255; ++v) {
                // The foreground channels v, 255−v and v/2 move apart, so a swapped or shared
                // channel would show.
                const Colour got = blend(v, 255 - v, v / 2, alpha, background);
                const unsigned fg[] = {v, 255 - v, v / 2};
                const unsigned bg[] = {redOf(background), greenOf(background), blueOf(background)};
                const unsigned out[] = {redOf(got), greenOf(got), blueOf(got)};
                for (int k = 0; k < 3; ++k) {
                    // The unrounded mix. For foreground 1, alpha 128 and background 0 it is 0.502,
                    // which must come out as 1.
                    const double exact = (fg[k] * alpha + bg[k] * (255.0 - alpha)) / 255.0;
                    // Half a step is the most that rounding to nearest can be off; cutting the
                    // fraction would miss by up to one.
                    ASSERT_LE(std::abs(out[k] - exact), 0.5)
                        << "alpha " << alpha << " value " << v << " channel " << k;
                }
            }
}

} // namespace
} // namespace formats
