// Written Xcursor files judged by libXcursor, the library desktops load pointers with.
#include "test_files.h"
#include "xcursor_files.h"
#include "xcursor_writer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace formats;
using namespace testing_support;

namespace {

std::vector<IconImage> imagesOf(const std::string& file) {
    auto images = decodeIconImages(readBytes(fixture(file)));
    EXPECT_TRUE(images) << file << ": " << images.error().detail;
    return images ? std::move(*images) : std::vector<IconImage>{};
}

// A plain image of one colour.
IconImage solid(int width, int height, std::array<std::uint8_t, 4> rgba, int bitCount = 32,
                int hotspotX = 0, int hotspotY = 0) {
    IconImage image;
    image.width = width;
    image.height = height;
    image.bitCount = bitCount;
    image.hotspotX = hotspotX;
    image.hotspotY = hotspotY;
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), rgba.begin(), rgba.end());
    return image;
}

class XcursorFile : public ::testing::Test {
  protected:
    // Writes the steps' file and has libXcursor load all of it.
    std::optional<LoadedXcursor> writeAndLoad(const std::vector<XcursorStep>& steps) {
        auto bytes = buildXcursor(steps);
        EXPECT_TRUE(bytes) << bytes.error().detail;
        if (!bytes)
            return std::nullopt;
        writeBytes(path(), *bytes);
        auto images = loadAllXcursorImages(path());
        EXPECT_TRUE(images) << "libXcursor refuses the file";
        return images;
    }
    std::filesystem::path path() const { return dir_ / "pointer"; }

  private:
    TempDir dir_;
};

class FixtureAsXcursor : public XcursorFile, public ::testing::WithParamInterface<std::string> {};

// One step of a fixture's frame: one image per nominal size, smallest first,
// each the decoder's image with its hotspot and premultiplied pixels.
TEST_P(FixtureAsXcursor, HoldsEveryImageOfTheFrame) {
    const std::vector<IconImage> frame = imagesOf(GetParam());
    ASSERT_FALSE(frame.empty());
    auto loaded = writeAndLoad({{frame, 6}});
    ASSERT_TRUE(loaded);

    std::set<int> sizes;
    for (const IconImage& image : frame)
        sizes.insert(image.width);
    ASSERT_EQ(loaded->size(), sizes.size());
    int i = 0;
    for (int size : sizes) {
        const LoadedXcursorImage& got = (*loaded)[static_cast<std::size_t>(i++)];
        const IconImage& want =
            *std::find_if(frame.begin(), frame.end(), [&](auto& f) { return f.width == size; });
        EXPECT_EQ(got.size, static_cast<unsigned>(size));
        EXPECT_EQ(got.width, static_cast<unsigned>(want.width));
        EXPECT_EQ(got.height, static_cast<unsigned>(want.height));
        EXPECT_EQ(got.xhot, static_cast<unsigned>(want.hotspotX));
        EXPECT_EQ(got.yhot, static_cast<unsigned>(want.hotspotY));
        EXPECT_EQ(got.delay, 100u);
        EXPECT_EQ(differingPixels(got, want), 0) << "size " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureAsXcursor,
                         ::testing::Values("ico16-1bit.ico", "cur32-4bit.cur", "ico17-4bit.ico",
                                           "cur32-8bit.cur", "ico48-24bit.ico", "cur48-32bit.cur",
                                           "ico-16-48-32.ico", "ico256-png.ico"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Hand-computed values, so that the premultiplication is checked against
// more than the tests' own formula.
TEST_F(XcursorFile, PixelsArePremultipliedArgb) {
    const std::vector<IconImage> frame = {solid(1, 1, {200, 100, 50, 128})};
    const std::vector<IconImage> clear = {solid(1, 1, {200, 100, 50, 0})};
    const std::vector<IconImage> opaque = {solid(1, 1, {200, 100, 50, 255})};
    auto loaded = writeAndLoad({{frame, 1}, {clear, 1}, {opaque, 1}});
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 3u);
    EXPECT_EQ((*loaded)[0].pixels[0], 0x80643219u);
    EXPECT_EQ((*loaded)[1].pixels[0], 0x00000000u);
    EXPECT_EQ((*loaded)[2].pixels[0], 0xFFC86432u);
}

// Frames of different sizes: a desktop at each nominal size gets every step,
// in order, each from the frame's nearest image.
TEST_F(XcursorFile, EverySizeHoldsEveryStepInOrder) {
    const auto a = imagesOf("cur32-4bit.cur");   // 32
    const auto b = imagesOf("cur32-8bit.cur");   // 32
    const auto c = imagesOf("ico-16-48-32.ico"); // 16, 48, 32
    const std::vector<XcursorStep> steps = {{a, 10}, {b, 1}, {a, 0}, {c, 7}};
    auto all = writeAndLoad(steps);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 12u);

    struct Want {
        const IconImage* image;
        unsigned delay;
    };
    const std::vector<std::pair<int, std::vector<Want>>> sizes = {
        {16, {{&a[0], 167}, {&b[0], 17}, {&a[0], 1}, {&c[0], 117}}},
        {32, {{&a[0], 167}, {&b[0], 17}, {&a[0], 1}, {&c[2], 117}}},
        {48, {{&a[0], 167}, {&b[0], 17}, {&a[0], 1}, {&c[1], 117}}},
    };
    // Pointer sizes asked for: exact ones, and between them the nearest wins.
    for (auto [asked, nominal] : {std::pair{16, 0}, {32, 1}, {48, 2}, {20, 0}, {28, 1}, {64, 2}}) {
        auto loaded = loadXcursorImages(path(), asked);
        ASSERT_TRUE(loaded) << asked;
        const auto& [size, want] = sizes[static_cast<std::size_t>(nominal)];
        ASSERT_EQ(loaded->size(), 4u) << asked;
        for (int i = 0; i < 4; ++i) {
            const LoadedXcursorImage& got = (*loaded)[static_cast<std::size_t>(i)];
            const IconImage& image = *want[static_cast<std::size_t>(i)].image;
            EXPECT_EQ(got.size, static_cast<unsigned>(size));
            EXPECT_EQ(got.delay, want[static_cast<std::size_t>(i)].delay) << size << " step " << i;
            EXPECT_EQ(got.xhot, static_cast<unsigned>(image.hotspotX));
            EXPECT_EQ(got.yhot, static_cast<unsigned>(image.hotspotY));
            EXPECT_EQ(differingPixels(got, image), 0) << size << " step " << i;
        }
    }
}

TEST_F(XcursorFile, DelaysAreRoundedMillisecondsOfAtLeastOne) {
    const std::vector<IconImage> frame = {solid(1, 1, {1, 2, 3, 255})};
    const std::vector<std::pair<std::uint32_t, unsigned>> delays = {
        {0, 1},   {1, 17},    {2, 33},     {3, 50},
        {6, 100}, {60, 1000}, {100, 1667}, {0xFFFFFFFF, 0xFFFFFFFF}};
    std::vector<XcursorStep> steps;
    for (auto [jiffies, ms] : delays)
        steps.push_back({frame, jiffies});
    auto loaded = writeAndLoad(steps);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), delays.size());
    for (std::size_t i = 0; i < delays.size(); ++i)
        EXPECT_EQ((*loaded)[i].delay, delays[i].second) << delays[i].first << " jiffies";
}

TEST_F(XcursorFile, HotspotsStayInsideTheImage) {
    const std::vector<IconImage> frame = {solid(16, 16, {1, 2, 3, 255}, 32, 40, 300),
                                          solid(32, 32, {1, 2, 3, 255}, 32, 31, 0)};
    auto loaded = writeAndLoad({{frame, 1}});
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 2u);
    EXPECT_EQ((*loaded)[0].xhot, 15u);
    EXPECT_EQ((*loaded)[0].yhot, 15u);
    EXPECT_EQ((*loaded)[1].xhot, 31u);
    EXPECT_EQ((*loaded)[1].yhot, 0u);
}

// The larger side is the nominal size; of two images of one size the richer one.
TEST_F(XcursorFile, NominalSizeIsTheLargerSideAndTheRichestImageWins) {
    const std::vector<IconImage> frame = {
        solid(20, 30, {9, 9, 9, 255}), solid(32, 32, {4, 4, 4, 255}, 4),
        solid(32, 32, {32, 32, 32, 255}, 32), solid(32, 32, {8, 8, 8, 255}, 8)};
    auto loaded = writeAndLoad({{frame, 1}});
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 2u);
    EXPECT_EQ((*loaded)[0].size, 30u);
    EXPECT_EQ((*loaded)[0].width, 20u);
    EXPECT_EQ((*loaded)[0].height, 30u);
    EXPECT_EQ((*loaded)[1].size, 32u);
    EXPECT_EQ((*loaded)[1].pixels[0], 0xFF202020u);
}

TEST(XcursorWriter, RefusesWhatCannotBeWritten) {
    const std::vector<IconImage> small = {solid(1, 1, {1, 2, 3, 255})};
    std::vector<IconImage> wide = {solid(1, 1, {1, 2, 3, 255})};
    wide[0].width = kXcursorMaxSide + 1;
    wide[0].rgba.resize(static_cast<std::size_t>(wide[0].width) * 4);
    std::vector<IconImage> short_ = {solid(4, 4, {1, 2, 3, 255})};
    short_[0].rgba.resize(60);
    const std::vector<IconImage> big = {solid(256, 256, {1, 2, 3, 255})};

    struct Case {
        const char* what;
        std::vector<XcursorStep> steps;
        Error::Kind kind;
        std::size_t index;
    };
    const std::vector<Case> cases = {
        {"no steps", {}, Error::Kind::Malformed, 0},
        {"a step without images", {{small, 1}, {{}, 1}}, Error::Kind::Malformed, 2},
        {"pixels short of the size", {{short_, 1}}, Error::Kind::Malformed, 0},
        {"wider than libXcursor loads", {{small, 1}, {wide, 1}}, Error::Kind::TooLarge, 2},
        {"more images than a table of contents holds",
         std::vector<XcursorStep>(kXcursorMaxImages + 1, {small, 1}), Error::Kind::TooLarge, 0},
        {"larger than 512 MiB", std::vector<XcursorStep>(2100, {big, 1}), Error::Kind::TooLarge, 0},
    };
    for (const Case& c : cases) {
        auto bytes = buildXcursor(c.steps);
        ASSERT_FALSE(bytes) << c.what;
        EXPECT_EQ(bytes.error().kind, c.kind) << c.what;
        EXPECT_EQ(bytes.error().index, c.index) << c.what;
        EXPECT_FALSE(bytes.error().detail.empty()) << c.what;
    }
    // As many images as the table of contents holds are fine.
    EXPECT_TRUE(buildXcursor(std::vector<XcursorStep>(kXcursorMaxImages, {small, 1})));
}

} // namespace
