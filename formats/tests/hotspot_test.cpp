/*
 * Tests keptInside, which clamps a hotspot to the last pixel of each side, and scaledHotspot.
 * scaledHotspot moves a hotspot to another image size axis by axis, rounding to nearest before
 * clamping.
 */
#include "hotspot.h"

#include <gtest/gtest.h>

using formats::Hotspot;

namespace {

TEST(Hotspot, KeptInsideTheImage) {
    struct Case {
        Hotspot in;
        int width, height;
        Hotspot want;
    };
    // A side of zero or less clamps to 0 rather than to -1 or below.
    const Case cases[] = {
        {{5, 7}, 32, 32, {5, 7}},
        {{31, 31}, 32, 32, {31, 31}},
        {{32, 40}, 32, 32, {31, 31}},
        {{40, 300}, 16, 16, {15, 15}},
        {{255, 255}, 256, 256, {255, 255}},
        {{300, 2}, 256, 48, {255, 2}},
        {{9, 9}, 0, -1, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formats::keptInside(c.in, c.width, c.height), c.want)
            << c.in.x << "," << c.in.y << " in " << c.width << "x" << c.height;
}

// Each axis by its own sides, rounded to nearest, then kept inside.
TEST(Hotspot, ScaledToAnotherSize) {
    struct Case {
        Hotspot in;
        int fromWidth, fromHeight, toWidth, toHeight;
        Hotspot want;
    };
    // Worked: 5 from 32 to 16 is 2.5, rounded to 3; 31 from 32 to 48 is 46.5, rounded to 47, still
    // inside 48. For (10,10) from 32x64 to 64x32, x doubles to 20 and y halves to 5.
    const Case cases[] = {
        {{5, 7}, 32, 32, 32, 32, {5, 7}},         {{5, 7}, 32, 32, 64, 64, {10, 14}},
        {{5, 7}, 32, 32, 16, 16, {3, 4}},     // 2.5 and 3.5 round up
        {{5, 7}, 32, 32, 48, 48, {8, 11}},    // 7.5 up, 10.5 up
        {{31, 31}, 32, 32, 48, 48, {47, 47}}, // 46.5 up, inside
        {{31, 31}, 32, 32, 256, 256, {248, 248}}, {{10, 10}, 32, 64, 64, 32, {20, 5}}, // per axis
        {{255, 0}, 256, 256, 24, 24, {23, 0}}, // 23.9 to 24, kept inside
        {{3, 3}, 0, 32, 16, 16, {3, 2}},       // an empty source side scales nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(formats::scaledHotspot(c.in, c.fromWidth, c.fromHeight, c.toWidth, c.toHeight),
                  c.want)
            << c.in.x << "," << c.in.y << " from " << c.fromWidth << "x" << c.fromHeight << " to "
            << c.toWidth << "x" << c.toHeight;
}

} // namespace
