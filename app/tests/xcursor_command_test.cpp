// aniframe --xcursor: what it writes, read back by libXcursor.
#include "xcursor_command.h"

#include "ani_reader.h"
#include "ani_writer.h"
#include "icon_decoder.h"
#include "test_files.h"
#include "xcursor_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Decodes every image of an icon or cursor file. The error is read only when decoding failed,
// since gtest evaluates the streamed message only on failure. Failure gives an empty vector, so
// callers fail on counts instead of crashing.
std::vector<formats::IconImage> imagesOf(const std::filesystem::path& file) {
    auto images = formats::decodeIconImages(readBytes(file));
    EXPECT_TRUE(images) << file << ": " << images.error().detail;
    return images ? std::move(*images) : std::vector<formats::IconImage>{};
}

struct CursorCase {
    std::string file;
    // Smallest first, the order in which loadAllXcursorImages reads them back.
    std::vector<unsigned> sizes; // smallest first
};

// gtest prints the parameter through this in test names and failures, instead of dumping its
// bytes.
void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << c.file;
}

class ConvertsCursor : public ::testing::TestWithParam<CursorCase> {};

// The standard sizes and the file's own, each image of its own size as it is;
// an older output is replaced and nothing else is left in its folder.
TEST_P(ConvertsCursor, IntoTheStandardSizesAndItsOwn) {
    TempDir dir;
    // A longer older file would show a leftover tail if it were not replaced whole; the names
    // check shows that no temporary file remains.
    writeBytes(dir / "out", "an older, shorter file");
    ASSERT_EQ(aniframe::runXcursorCommand(fixture(GetParam().file), dir / "out"), 0);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"out"});

    auto loaded = loadAllXcursorImages(dir / "out");
    ASSERT_TRUE(loaded);
    const auto frame = imagesOf(fixture(GetParam().file));
    // The standard sizes are 24, 32, 48, 64 and 96, plus the file's own: the 48 cursor adds none,
    // the icon adds 16, and the PNG icon adds 256.
    ASSERT_EQ(loaded->size(), GetParam().sizes.size());
    for (std::size_t i = 0; i < loaded->size(); ++i) {
        const LoadedXcursorImage& got = (*loaded)[i];
        EXPECT_EQ(got.size, GetParam().sizes[i]);
        EXPECT_EQ(got.width, got.size);
        EXPECT_EQ(got.height, got.size);
        // Only an image of the file's own width is compared, since it is written unscaled; the
        // other sizes are checked only for being square.
        auto own = std::find_if(frame.begin(), frame.end(),
                                [&](auto& image) { return unsigned(image.width) == got.size; });
        if (own == frame.end())
            continue;
        EXPECT_EQ(got.xhot, unsigned(own->hotspot.x));
        EXPECT_EQ(got.yhot, unsigned(own->hotspot.y));
        EXPECT_EQ(differingPixels(got, *own), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ConvertsCursor,
                         ::testing::Values(CursorCase{"cur48-32bit.cur", {24, 32, 48, 64, 96}},
                                           CursorCase{"ico-16-48-32.ico", {16, 24, 32, 48, 64, 96}},
                                           CursorCase{"ico256-png.ico", {24, 32, 48, 64, 96, 256}}),
                         [](const auto& info) {
                             // gtest test names allow only letters, digits and underscores, so
                             // cur48-32bit.cur becomes cur4832bit.
                             std::string name =
                                 info.param.file.substr(0, info.param.file.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// An animation of what other converters choke on: an information list, an
// icon frame holding a PNG entry, and a frame of odd length.
TEST(XcursorCommand, ConvertsAnAnimation) {
    TempDir dir;
    // One extra byte gives the frame an odd length, which RIFF chunks pad.
    std::string odd = readString(fixture("cur32-8bit.cur")) + '\0';
    writeBytes(dir / "odd.cur", odd);
    formats::AniContent content;
    content.information = "\xCA\xF3\xF0\xF1\xEE\xF0"; // "Курсор" in Windows-1251
    // The first frame's hotspot is set explicitly, overriding the file's own; the expected images
    // below copy it.
    content.frames = {{fixture("cur32-4bit.cur"), formats::Hotspot{3, 4}},
                      {fixture("ico256-png.ico"), std::nullopt},
                      {dir / "odd.cur", std::nullopt}};
    // The expected steps pair each order value with the frame at that place in frames counting
    // from 1, so order {1, 2, 3, 1} shows the 4-bit cursor, the PNG, the odd one, then the 4-bit
    // cursor again.
    content.order = {1, 2, 3, 1};
    content.delays = {10, 5, 1, 0};
    ASSERT_TRUE(formats::writeAniFile(dir / "in.ani", content));
    ASSERT_EQ(aniframe::runXcursorCommand(dir / "in.ani", dir / "out"), 0);
    auto first = imagesOf(fixture("cur32-4bit.cur"));
    first[0].hotspot = {3, 4};
    const auto png = imagesOf(fixture("ico256-png.ico"));
    const auto third = imagesOf(fixture("cur32-8bit.cur"));
    const std::vector<const formats::IconImage*> shown = {&first[0], &png[0], &third[0], &first[0]};
    // ANI delays are jiffies of 1/60 s; in milliseconds 10 gives 166.7, rounded to 167, 5 gives
    // 83, 1 gives 17, and a zero delay becomes 1.
    const std::vector<unsigned> delays = {167, 83, 17, 1};
    auto all = loadAllXcursorImages(dir / "out");
    ASSERT_TRUE(all);
    // Six sizes, the standard five plus 256 from the PNG frame, each holding all four steps.
    EXPECT_EQ(all->size(), 6u * 4);
    // Each size holds every step; a frame's own image is written as it is,
    // the others are made from it, the hotspot scaled with them.
    for (unsigned size : {24u, 32u, 48u, 64u, 96u, 256u}) {
        auto loaded = loadXcursorImages(dir / "out", static_cast<int>(size));
        ASSERT_TRUE(loaded) << size;
        ASSERT_EQ(loaded->size(), 4u) << size;
        for (std::size_t i = 0; i < 4; ++i) {
            const LoadedXcursorImage& got = (*loaded)[i];
            const formats::IconImage& from = *shown[i];
            EXPECT_EQ(got.size, size);
            EXPECT_EQ(got.width, size);
            EXPECT_EQ(got.delay, delays[i]) << size << " step " << i;
            // This is the hotspot scaled by size over width, rounded half up: a hotspot x of 3 on
            // a 32-wide image at size 24 gives (144 + 32) / 64 = 2, that is round(2.25).
            EXPECT_EQ(got.xhot, (unsigned(from.hotspot.x) * size * 2 + unsigned(from.width)) /
                                    (2 * unsigned(from.width)))
                << size << " step " << i;
            EXPECT_EQ(got.yhot, (unsigned(from.hotspot.y) * size * 2 + unsigned(from.height)) /
                                    (2 * unsigned(from.height)))
                << size << " step " << i;
            if (unsigned(from.width) == size) {
                EXPECT_EQ(differingPixels(got, from), 0) << size << " step " << i;
            }
        }
    }
}

// --sizes: exactly the sizes listed, whatever the frames hold.
TEST(XcursorCommand, WritesExactlyTheSizesAsked) {
    const auto bytes = readBytes(fixture("ico-16-48-32.ico"));
    // Asked sizes are written sorted and without duplicates, and when sizes are asked the file's
    // own 16 and 48 are not added; 40 is written even though no frame holds it.
    const std::vector<std::pair<std::vector<int>, std::vector<unsigned>>> cases = {
        {{32, 64}, {32, 64}},
        {{64, 8, 256, 64}, {8, 64, 256}},
        {{40}, {40}},
    };
    TempDir dir;
    for (const auto& [asked, want] : cases) {
        auto xcursor = aniframe::xcursorOfFile(bytes, asked);
        ASSERT_TRUE(xcursor) << xcursor.error().detail;
        writeBytes(dir / "out", *xcursor);
        auto loaded = loadAllXcursorImages(dir / "out");
        ASSERT_TRUE(loaded);
        std::vector<unsigned> sizes;
        for (const LoadedXcursorImage& image : *loaded)
            sizes.push_back(image.size);
        EXPECT_EQ(sizes, want);
    }
}

TEST(XcursorCommand, ReadsSizeLists) {
    const std::vector<std::pair<std::string, std::vector<int>>> good = {
        {"32,64", {32, 64}}, {"8", {8}}, {"256,8", {256, 8}}, {"024", {24}}};
    for (const auto& [list, want] : good) {
        auto sizes = aniframe::parseSizeList(list);
        ASSERT_TRUE(sizes) << list << ": " << sizes.error().detail;
        EXPECT_EQ(*sizes, want) << list;
    }
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"", "a size is missing in ''"},
        {"32,", "a size is missing in '32,'"},
        {"32,,64", "a size is missing in '32,,64'"},
        {"7", "size 7 is not from 8 to 256"},
        {"257", "size 257 is not from 8 to 256"},
        {"-32", "size -32 is not from 8 to 256"},
        {"99999999999", "size 99999999999 is not from 8 to 256"},
        {"32.5", "'32.5' is not a whole number of pixels"},
        {"+32", "'+32' is not a whole number of pixels"},
        {"32 ,64", "'32 ' is not a whole number of pixels"},
        {"0x20", "'0x20' is not a whole number of pixels"},
        {"big", "'big' is not a whole number of pixels"},
    };
    for (const auto& [list, message] : bad) {
        auto sizes = aniframe::parseSizeList(list);
        ASSERT_FALSE(sizes) << list;
        EXPECT_EQ(sizes.error().detail, message) << list;
    }
}

TEST(XcursorCommand, RefusesOtherFiles) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"text", "Just some words, not a picture."},
        {"empty", ""},
        {"cut cursor", readString(fixture("broken-pixels-cut.bin"))},
        {"PNG", readString(fixture("ico16-1bit.png"))},
        {"RIFF of another form", std::string("RIFF\x04\0\0\0WAVE", 12)},
    };
    for (const auto& [what, bytes] : files) {
        const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
        auto xcursor = aniframe::xcursorOfFile(data);
        ASSERT_FALSE(xcursor) << what;
        // Every refused input is Malformed and carries a non-empty explanation.
        EXPECT_EQ(xcursor.error().kind, formats::Error::Kind::Malformed) << what;
        EXPECT_FALSE(xcursor.error().detail.empty()) << what;
    }
}

// Nothing is written when the input cannot be converted; an older output stays.
TEST(XcursorCommand, KeepsTheOlderOutputOnFailure) {
    TempDir dir;
    writeBytes(dir / "out", "older");
    writeBytes(dir / "in.ico", "not an icon");
    // Neither unreadable content nor a missing input touches out or leaves a temporary file; the
    // names are sorted because a directory listing has no set order.
    EXPECT_EQ(aniframe::runXcursorCommand(dir / "in.ico", dir / "out"), 1);
    EXPECT_EQ(aniframe::runXcursorCommand(dir / "missing.cur", dir / "out"), 1);
    EXPECT_EQ(readString(dir / "out"), "older");
    auto names = dir.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"in.ico", "out"}));
}

} // namespace
