// Written Xcursor files judged by libXcursor, the library desktops load pointers with.
#include "area_average.h"
#include "test_files.h"
#include "xcursor_files.h"
#include "xcursor_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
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
    image.hotspot = {static_cast<std::uint16_t>(hotspotX), static_cast<std::uint16_t>(hotspotY)};
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), rgba.begin(), rgba.end());
    return image;
}

class XcursorFile : public ::testing::Test {
  protected:
    // Writes the steps' file and has libXcursor load all of it.
    std::optional<LoadedXcursor> writeAndLoad(const std::vector<XcursorStep>& steps,
                                              const std::vector<int>& sizes) {
        auto bytes = buildXcursor(steps, sizes);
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
    std::set<int> sizes;
    for (const IconImage& image : frame)
        sizes.insert(image.width);
    auto loaded = writeAndLoad({{frame, 6}}, {sizes.begin(), sizes.end()});
    ASSERT_TRUE(loaded);

    ASSERT_EQ(loaded->size(), sizes.size());
    int i = 0;
    for (int size : sizes) {
        const LoadedXcursorImage& got = (*loaded)[static_cast<std::size_t>(i++)];
        const IconImage& want =
            *std::find_if(frame.begin(), frame.end(), [&](auto& f) { return f.width == size; });
        EXPECT_EQ(got.size, static_cast<unsigned>(size));
        EXPECT_EQ(got.width, static_cast<unsigned>(want.width));
        EXPECT_EQ(got.height, static_cast<unsigned>(want.height));
        EXPECT_EQ(got.xhot, static_cast<unsigned>(want.hotspot.x));
        EXPECT_EQ(got.yhot, static_cast<unsigned>(want.hotspot.y));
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
    auto loaded = writeAndLoad({{frame, 1}, {clear, 1}, {opaque, 1}}, {1});
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 3u);
    EXPECT_EQ((*loaded)[0].pixels[0], 0x80643219u);
    EXPECT_EQ((*loaded)[1].pixels[0], 0x00000000u);
    EXPECT_EQ((*loaded)[2].pixels[0], 0xFFC86432u);
}

// Pixels of every kind: clear, opaque and between, in random colours.
IconImage noise(int width, int height, unsigned seed, int hotspotX = 0, int hotspotY = 0) {
    IconImage image = solid(width, height, {0, 0, 0, 0}, 32, hotspotX, hotspotY);
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = static_cast<std::uint8_t>(random());
    for (std::size_t i = 3; i < image.rgba.size(); i += 16) {
        image.rgba[i] = 0;
        if (i + 4 < image.rgba.size())
            image.rgba[i + 4] = 255;
    }
    return image;
}

std::uint32_t channel(std::uint32_t pixel, int c) {
    return pixel >> (8 * c) & 0xFF;
}

// Each size holds every step in order: a frame's own image where it has one,
// else one made from its smallest larger image, else from its largest.
TEST_F(XcursorFile, EverySizeHoldsEveryStepInOrder) {
    const auto a = imagesOf("cur32-4bit.cur");   // 32
    const auto b = imagesOf("cur32-8bit.cur");   // 32
    const auto c = imagesOf("ico-16-48-32.ico"); // 16, 48, 32
    const std::vector<XcursorStep> steps = {{a, 10}, {b, 1}, {a, 0}, {c, 7}};
    auto all = writeAndLoad(steps, {48, 16, 32, 24});
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 16u);

    const std::vector<unsigned> delays = {167, 17, 1, 117};
    const std::vector<std::pair<int, std::vector<const IconImage*>>> sizes = {
        {16, {&a[0], &b[0], &a[0], &c[0]}},
        {24, {&a[0], &b[0], &a[0], &c[2]}},
        {32, {&a[0], &b[0], &a[0], &c[2]}},
        {48, {&a[0], &b[0], &a[0], &c[1]}},
    };
    // Pointer sizes asked for: exact ones, and between them the nearest wins.
    for (auto [asked, nominal] :
         {std::pair{16, 0}, {24, 1}, {32, 2}, {48, 3}, {21, 1}, {30, 2}, {64, 3}}) {
        auto loaded = loadXcursorImages(path(), asked);
        ASSERT_TRUE(loaded) << asked;
        const auto& [size, from] = sizes[static_cast<std::size_t>(nominal)];
        ASSERT_EQ(loaded->size(), 4u) << asked;
        for (std::size_t i = 0; i < 4; ++i) {
            const LoadedXcursorImage& got = (*loaded)[i];
            const IconImage& image = *from[i];
            EXPECT_EQ(got.size, static_cast<unsigned>(size));
            ASSERT_EQ(got.width, static_cast<unsigned>(size));
            ASSERT_EQ(got.height, static_cast<unsigned>(size));
            EXPECT_EQ(got.delay, delays[i]) << size << " step " << i;
            if (image.width == size)
                EXPECT_EQ(differingPixels(got, image), 0) << size << " step " << i;
            else
                EXPECT_EQ(got.pixels, areaAverage(image, size, size)) << size << " step " << i;
        }
    }
}

// Reducing by a whole factor: each pixel the average of its block of the
// premultiplied pixels, rounded to nearest, halves up.
TEST_F(XcursorFile, WholeFactorReductionAveragesEachBlock) {
    const std::vector<IconImage> frame = {noise(96, 96, 1)};
    auto all = writeAndLoad({{frame, 1}}, {8, 24, 32, 48, 96});
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 5u);
    for (const LoadedXcursorImage& got : *all) {
        const int k = 96 / static_cast<int>(got.size);
        ASSERT_EQ(got.width, got.size);
        ASSERT_EQ(got.height, got.size);
        int wrong = 0;
        for (unsigned y = 0; y < got.size; ++y) {
            for (unsigned x = 0; x < got.size; ++x) {
                std::uint32_t want = 0;
                for (int c = 0; c < 4; ++c) {
                    unsigned sum = 0;
                    for (int j = 0; j < k; ++j)
                        for (int i = 0; i < k; ++i)
                            sum += channel(filePixel(frame[0], int(x) * k + i, int(y) * k + j), c);
                    const unsigned cells = unsigned(k * k);
                    want |= (sum + cells / 2) / cells << (8 * c);
                }
                wrong += got.pixels[y * got.size + x] != want;
            }
        }
        EXPECT_EQ(wrong, 0) << "size " << got.size;
    }
}

// Enlarging by a whole factor: each pixel a block of its own value.
TEST_F(XcursorFile, WholeFactorEnlargementRepeatsEachPixel) {
    const std::vector<IconImage> frame = {noise(32, 32, 2)};
    auto all = writeAndLoad({{frame, 1}}, {32, 64, 96, 256});
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 4u);
    for (const LoadedXcursorImage& got : *all) {
        const unsigned k = got.size / 32;
        ASSERT_EQ(got.width, got.size);
        int wrong = 0;
        for (unsigned y = 0; y < got.size; ++y)
            for (unsigned x = 0; x < got.size; ++x)
                wrong +=
                    got.pixels[y * got.size + x] != filePixel(frame[0], int(x / k), int(y / k));
        EXPECT_EQ(wrong, 0) << "size " << got.size;
    }
}

// Other factors, up and down, square or not: what enlarging by the next whole
// factor and then averaging gives; the smaller side in proportion, rounded.
TEST_F(XcursorFile, OtherFactorsEnlargeByTheNextWholeFactorThenAverage) {
    struct Case {
        int width, height, size;
        unsigned wantWidth, wantHeight;
    };
    const std::vector<Case> cases = {
        {32, 32, 48, 48, 48}, {32, 32, 80, 80, 80},   {48, 48, 32, 32, 32},    {64, 64, 24, 24, 24},
        {96, 96, 64, 64, 64}, {20, 30, 24, 16, 24},   {30, 20, 96, 96, 64},    {10, 15, 8, 5, 8},
        {15, 10, 8, 8, 5},    {300, 260, 96, 96, 83}, {258, 40, 256, 256, 40}, {1, 30, 8, 1, 8},
        {3, 8, 24, 9, 24},    {17, 16, 24, 24, 23},
    };
    for (const Case& c : cases) {
        const std::vector<IconImage> before = {noise(c.width, c.height, 0)};
        std::vector<IconImage> frame = {noise(c.width, c.height, unsigned(c.size))};
        // Clear rows at the top and in the middle, as cursors have. The image
        // before has none, so what it leaves in working memory shows, should
        // it leak into this one.
        for (int y : {0, 1, c.height / 2})
            std::fill_n(frame[0].rgba.begin() + std::ptrdiff_t{4} * y * c.width, 4 * c.width, 0);
        auto all = writeAndLoad({{before, 1}, {frame, 1}}, {c.size});
        ASSERT_TRUE(all);
        ASSERT_EQ(all->size(), 2u);
        const LoadedXcursorImage& got = all->back();
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                                 std::to_string(c.size);
        EXPECT_EQ(got.size, unsigned(c.size)) << what;
        ASSERT_EQ(got.width, c.wantWidth) << what;
        ASSERT_EQ(got.height, c.wantHeight) << what;
        EXPECT_EQ(got.pixels, areaAverage(frame[0], int(c.wantWidth), int(c.wantHeight))) << what;
    }
}

// Many sizes of one picture in one file, where smaller sizes are added up
// from the sums of larger ones and of the picture's own pixels: each comes out
// as the long way makes it alone. The picture is shown twice in a row, where
// the sums made for the first are used again, then once more after another,
// the sizes in one case outgrow the sums kept, and in another a block of
// 96's sums would be too large to add up in their lanes.
TEST_F(XcursorFile, EachOfManySizesIsWhatItsSourceGivesAlone) {
    struct Case {
        int width, height;
        std::vector<int> sizes;
    };
    const std::vector<Case> cases = {
        {256, 256, {24, 32, 48, 64, 96, 128}},
        {100, 100, {8, 10, 20, 25, 40, 50, 80}},
        {30, 20, {12, 24, 48, 96}},
        {20, 30, {5, 10, 15, 45, 90}},
        {256, 256, {42, 63, 84, 100, 126, 200, 252, 253, 254, 255}},
        {256, 256, {3, 96}},
    };
    for (const Case& c : cases) {
        std::vector<IconImage> frame = {noise(c.width, c.height, unsigned(c.sizes.size()))};
        for (int y : {0, c.height / 3})
            std::fill_n(frame[0].rgba.begin() + std::ptrdiff_t{4} * y * c.width, 4 * c.width, 0);
        const std::vector<IconImage> other = {noise(c.width, c.height, 99)};
        auto all = writeAndLoad({{frame, 1}, {frame, 1}, {other, 1}, {frame, 1}}, c.sizes);
        ASSERT_TRUE(all);
        ASSERT_EQ(all->size(), 4 * c.sizes.size());
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const Sides sides = sidesAt(frame[0], c.sizes[i]);
            const auto want = areaAverage(frame[0], sides.width, sides.height);
            for (std::size_t step : {0, 1, 3}) {
                const LoadedXcursorImage& got = (*all)[4 * i + step];
                ASSERT_EQ(got.width, unsigned(sides.width)) << what << " at " << c.sizes[i];
                ASSERT_EQ(got.height, unsigned(sides.height)) << what << " at " << c.sizes[i];
                EXPECT_EQ(got.pixels, want) << what << " at " << c.sizes[i] << ", step " << step;
            }
        }
    }
}

// Images premultiplied once beforehand give the very bytes the decoded ones
// give, through every path: own size, whole factors both ways, other factors,
// and sides past the packed sums'.
TEST(XcursorWriter, PremultipliedImagesGiveTheSameFile) {
    const std::vector<std::pair<std::vector<IconImage>, std::vector<int>>> cases = {
        {{noise(32, 32, 3), noise(48, 48, 4)}, {16, 24, 32, 48, 64, 96, 100}},
        {{noise(256, 256, 5)}, {24, 32, 48, 64, 96, 256}},
        {{noise(20, 30, 6)}, {8, 24, 60, 70}},
        {{noise(300, 260, 7)}, {96, 150, 300}},
    };
    for (const auto& [straight, sizes] : cases) {
        std::vector<IconImage> premultiplied = straight;
        for (IconImage& image : premultiplied)
            premultiplyInPlace(image);
        auto want = buildXcursor(std::vector<XcursorStep>{{straight, 3}}, sizes);
        auto got = buildXcursor(
            std::vector<XcursorStep>{{premultiplied, 3, PixelOrder::Premultiplied}}, sizes);
        ASSERT_TRUE(want && got);
        EXPECT_TRUE(*want == *got) << straight[0].width << "x" << straight[0].height;
    }
}

// The image a size is made from, told by its colour: the own one, else the
// smallest one at least as large, else the largest.
TEST_F(XcursorFile, EachSizeIsMadeFromTheNearestLargerImage) {
    const std::vector<IconImage> frame = {
        solid(48, 48, {48, 0, 0, 255}), solid(16, 16, {16, 0, 0, 255}),
        solid(128, 128, {128, 0, 0, 255}), solid(128, 128, {129, 0, 0, 255}, 8)};
    const std::vector<std::pair<int, unsigned>> want = {{8, 16},   {16, 16},   {24, 48},
                                                        {32, 48},  {48, 48},   {64, 128},
                                                        {96, 128}, {128, 128}, {200, 128}};
    std::vector<int> sizes;
    for (auto [size, from] : want)
        sizes.push_back(size);
    auto all = writeAndLoad({{frame, 1}}, sizes);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const LoadedXcursorImage& got = (*all)[i];
        EXPECT_EQ(got.size, unsigned(want[i].first));
        EXPECT_EQ(got.width, unsigned(want[i].first));
        EXPECT_EQ(got.pixels.front(), 0xFF000000u | want[i].second << 16) << "size " << got.size;
        EXPECT_EQ(got.pixels.back(), 0xFF000000u | want[i].second << 16) << "size " << got.size;
    }
}

// At every size a desktop might ask for, a hotspot in a corner, on an edge or
// in the middle lands at most half a pixel from where it scales to, inside
// the image.
TEST_F(XcursorFile, HotspotsScaleToWithinHalfAPixel) {
    std::vector<int> sizes;
    for (int size = 24; size <= 96; ++size)
        sizes.push_back(size);
    for (int side : {32, 48, 256}) {
        const int last = side - 1, mid = side / 2;
        const std::vector<std::pair<int, int>> hotspots = {
            {0, 0},     {last, 0},          {0, last},     {last, last},
            {mid, 0},   {0, mid},           {last, mid},   {mid, last},
            {mid, mid}, {mid - 1, mid - 1}, {5, last - 5}, {side / 3, side / 5}};
        std::vector<std::vector<IconImage>> frames;
        for (auto [x, y] : hotspots)
            frames.push_back({solid(side, side, {1, 2, 3, 255}, 32, x, y)});
        std::vector<XcursorStep> steps;
        for (const auto& frame : frames)
            steps.push_back({frame, 1});
        ASSERT_TRUE(writeAndLoad(steps, sizes));
        for (int size : sizes) {
            auto loaded = loadXcursorImages(path(), size);
            ASSERT_TRUE(loaded);
            ASSERT_EQ(loaded->size(), hotspots.size());
            for (std::size_t i = 0; i < hotspots.size(); ++i) {
                const LoadedXcursorImage& got = (*loaded)[i];
                ASSERT_EQ(got.width, unsigned(size));
                for (auto [gotValue, from] : {std::pair{got.xhot, hotspots[i].first},
                                              std::pair{got.yhot, hotspots[i].second}}) {
                    const double exact = double(from) * size / side;
                    const double want = std::min(exact, double(size - 1));
                    EXPECT_LE(std::abs(double(gotValue) - want), 0.5)
                        << side << " px, hotspot " << from << " at size " << size;
                    EXPECT_LT(gotValue, unsigned(size));
                }
            }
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
    auto loaded = writeAndLoad(steps, {1});
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), delays.size());
    for (std::size_t i = 0; i < delays.size(); ++i)
        EXPECT_EQ((*loaded)[i].delay, delays[i].second) << delays[i].first << " jiffies";
}

TEST_F(XcursorFile, HotspotsStayInsideTheImage) {
    const std::vector<IconImage> frame = {solid(16, 16, {1, 2, 3, 255}, 32, 40, 300),
                                          solid(32, 32, {1, 2, 3, 255}, 32, 31, 0)};
    auto loaded = writeAndLoad({{frame, 1}}, {16, 32});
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
    auto loaded = writeAndLoad({{frame, 1}}, {30, 32});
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
        std::size_t step; // to blame, from 1; 0 for none
        std::vector<int> sizes = {1};
    };
    const std::vector<Case> cases = {
        {"no steps", {}, Error::Kind::Malformed, 0},
        {"a step without images", {{small, 1}, {{}, 1}}, Error::Kind::Malformed, 2},
        {"pixels short of the size", {{short_, 1}}, Error::Kind::Malformed, 1, {4}},
        {"no sizes", {{small, 1}}, Error::Kind::Malformed, 0, {}},
        {"a size of nothing", {{small, 1}}, Error::Kind::Malformed, 0, {0, 1}},
        {"a size beyond what libXcursor loads", {{small, 1}}, Error::Kind::TooLarge, 0, {1, 32768}},
        {"wider than libXcursor loads", {{small, 1}, {wide, 1}}, Error::Kind::TooLarge, 2},
        {"more images than a table of contents holds",
         std::vector<XcursorStep>(kXcursorMaxImages + 1, {small, 1}), Error::Kind::TooLarge, 0},
        {"larger than 512 MiB",
         std::vector<XcursorStep>(2100, {big, 1}),
         Error::Kind::TooLarge,
         0,
         {256}},
        {"larger than 512 MiB once enlarged", {{small, 1}}, Error::Kind::TooLarge, 0, {12000}},
    };
    for (const Case& c : cases) {
        auto bytes = buildXcursor(c.steps, c.sizes);
        ASSERT_FALSE(bytes) << c.what;
        EXPECT_EQ(bytes.error().kind, c.kind) << c.what;
        EXPECT_EQ(bytes.error().item, c.step) << c.what;
        EXPECT_FALSE(bytes.error().position) << c.what;
        EXPECT_FALSE(bytes.error().detail.empty()) << c.what;
    }
    // As many images as the table of contents holds are fine.
    const std::vector<int> one = {1};
    EXPECT_TRUE(buildXcursor(std::vector<XcursorStep>(kXcursorMaxImages, {small, 1}), one));
}

} // namespace
