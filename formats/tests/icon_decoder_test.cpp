#include "icon_decoder.h"
#include "png_image.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>

using namespace formats;
using testing_support::fixture;
using testing_support::readBytes;

namespace {

constexpr Colour kBackground = rgb(255, 255, 255);

// The decoded picture as a preview paints it over `background`: its colours
// in the order the file holds the pixels, the bottom row first.
struct Painted {
    IconKind kind = IconKind::NotIcon;
    std::optional<Hotspot> hotspot;
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
    std::array<Colour, 256> palette{};
    int paletteSize = 0;
    bool complete() const {
        return width > 0 && pixels.size() == static_cast<std::size_t>(width) * height;
    }
};

Painted paint(std::span<const std::uint8_t> bytes, Colour background) {
    const DecodedIcon icon = decodeIcon(bytes);
    Painted p{icon.kind, icon.hotspot, icon.picture.width, icon.picture.height,
              {},        icon.palette, icon.paletteSize};
    paintIcon(icon, background, [&](int, int, Colour c) { p.pixels.push_back(c); });
    return p;
}

// Every fixture that has its source picture, <file>.png, beside it.
struct FixtureCase {
    std::string file;
    IconKind kind;
    std::vector<int> sides; // every entry's, in directory order
    std::size_t shown;      // the entry painted, which <file>.png is the source of
    Hotspot hotspot;        // the directory's bytes at positions 10 and 12
    int bitCount;           // the shown entry's; at 32 (PNG entries too) alpha counts
};

// Expected colour of the pixel at (col, row), row 0 at the top, from the
// source picture that the fixture script gave icotool.
Colour expected(const RgbaImage& source, int col, int row, bool blended) {
    const std::uint8_t* p = &source.rgba[(static_cast<std::size_t>(row) * source.width + col) * 4];
    return blended ? blend(p[0], p[1], p[2], p[3], kBackground) : rgb(p[0], p[1], p[2]);
}

void PrintTo(const FixtureCase& c, std::ostream* os) {
    *os << c.file;
}

std::string testName(std::string file) {
    for (char& ch : file)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return file;
}

class DecodesFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(DecodesFixture, PixelsMatchTheSourcePicture) {
    const FixtureCase& c = GetParam();
    auto bytes = readBytes(fixture(c.file));
    auto png = readBytes(fixture(c.file.substr(0, c.file.rfind('.')) + ".png"));
    auto source = decodePng(png, 1024);
    ASSERT_TRUE(source);

    const bool blended = c.bitCount == 32;

    Painted icon = paint(bytes, kBackground);
    EXPECT_EQ(icon.kind, c.kind);
    ASSERT_TRUE(icon.hotspot);
    EXPECT_EQ(icon.hotspot->x, c.hotspot.x);
    EXPECT_EQ(icon.hotspot->y, c.hotspot.y);
    ASSERT_EQ(icon.width, c.sides[c.shown]);
    ASSERT_EQ(icon.height, c.sides[c.shown]);
    ASSERT_TRUE(icon.complete());

    int wrong = 0;
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
        int col = static_cast<int>(i) % icon.width;
        int row = icon.height - 1 - static_cast<int>(i) / icon.width;
        Colour want = expected(*source, col, row, blended);
        // Blending in the fixture writer and here may round differently by one step.
        bool near = blended
                        ? std::abs(int(redOf(want)) - int(redOf(icon.pixels[i]))) <= 1 &&
                              std::abs(int(greenOf(want)) - int(greenOf(icon.pixels[i]))) <= 1 &&
                              std::abs(int(blueOf(want)) - int(blueOf(icon.pixels[i]))) <= 1
                        : want == icon.pixels[i];
        if (!near && wrong++ < 5)
            ADD_FAILURE() << c.file << " pixel (" << col << ", " << row << ") is " << icon.pixels[i]
                          << ", want " << want;
    }
    EXPECT_EQ(wrong, 0);
}

// A one-entry cursor built by hand: 16 colours, side 2, so each byte is visible.
std::vector<std::uint8_t> tinyCursor(std::uint8_t widthByte, std::uint8_t bits,
                                     std::vector<std::uint8_t> palette,
                                     std::vector<std::uint8_t> pixels) {
    std::vector<std::uint8_t> f = {0, 0, 2, 0, 1, 0};
    std::vector<std::uint8_t> entry = {widthByte, widthByte, 0, 0, 5,  0, 7, 0,
                                       0,         0,         0, 0, 22, 0, 0, 0};
    f.insert(f.end(), entry.begin(), entry.end());
    std::vector<std::uint8_t> header(40, 0);
    header[0] = 40;
    header[4] = widthByte;
    header[8] = static_cast<std::uint8_t>(2 * widthByte);
    header[12] = 1;
    header[14] = bits;
    f.insert(f.end(), header.begin(), header.end());
    f.insert(f.end(), palette.begin(), palette.end());
    f.insert(f.end(), pixels.begin(), pixels.end());
    return f;
}

TEST(IconDecoder, ColourTableAndNibbleOrder) {
    // Cell 5 holds blue 16, green 32, red 48: the colour 48 + 256·32 + 65536·16.
    std::vector<std::uint8_t> palette(64, 0);
    palette[5 * 4 + 0] = 16;
    palette[5 * 4 + 1] = 32;
    palette[5 * 4 + 2] = 48;
    palette[10 * 4 + 2] = 255; // cell 10: pure red
    // Bottom row first: 0x5A paints cell 5 then cell 10; rows are padded to 4 bytes.
    std::vector<std::uint8_t> pixels = {0x5A, 0, 0, 0, 0x00, 0, 0, 0};
    Painted icon = paint(tinyCursor(2, 4, palette, pixels), kBackground);
    ASSERT_TRUE(icon.complete());
    EXPECT_EQ(icon.palette[5], 1056816u);
    EXPECT_EQ(icon.pixels[0], 1056816u); // column 0 of the bottom row
    EXPECT_EQ(icon.pixels[1], rgb(255, 0, 0));
    EXPECT_EQ(icon.pixels[2], 0u); // the top row: cell 0, black
    EXPECT_EQ(icon.paletteSize, 16);
}

TEST(IconDecoder, TruncatedPixelsPaintOnlyWhatTheBytesHold) {
    std::vector<std::uint8_t> palette(64, 0);
    // Side 2, 4 bits: one padded row of 4 bytes, the second row missing.
    Painted icon = paint(tinyCursor(2, 4, palette, {0x12, 0, 0, 0}), kBackground);
    EXPECT_EQ(icon.width, 2);
    EXPECT_EQ(icon.pixels.size(), 2u);
    EXPECT_FALSE(icon.complete());
}

// Icons built byte by byte with a known mask. Lines count from the bottom, as
// they lie in the file and as the pixels come out.
constexpr Colour kMaskBackground = rgb(1, 2, 3);

Colour cellColour(int k) {
    return rgb(static_cast<unsigned>(k), static_cast<unsigned>(255 - k),
               static_cast<unsigned>(k * 7 + 9));
}
int cellAt(int col, int line, int bits) {
    return (col + 3 * line) % (1 << bits);
}
Colour trueColour(int col, int line) {
    return rgb(static_cast<unsigned>(col * 7), static_cast<unsigned>(line * 5), 128);
}
// Uneven in both directions, so a flipped or shifted mask shows.
bool maskedAt(int col, int line) {
    return (col * 7 + line * 3) % 5 == 0;
}
std::size_t rowBytes(int side, int bits) {
    return (static_cast<std::size_t>(side) * bits + 31) / 32 * 4;
}

// `height` rows of `side` pixels; a square when no height is given.
std::vector<std::uint8_t> maskedIcon(int side, int bits, std::uint8_t alpha, int height = 0) {
    if (height == 0)
        height = side;
    const std::size_t stride = rowBytes(side, bits), maskStride = rowBytes(side, 1);
    const int cells = bits <= 8 ? 1 << bits : 0;
    std::vector<std::uint8_t> image(40, 0);
    image[0] = 40;
    image[4] = static_cast<std::uint8_t>(side);
    image[8] = static_cast<std::uint8_t>(2 * height);
    image[12] = 1;
    image[14] = static_cast<std::uint8_t>(bits);
    for (int k = 0; k < cells; ++k) {
        const Colour c = cellColour(k);
        image.insert(image.end(),
                     {static_cast<std::uint8_t>(blueOf(c)), static_cast<std::uint8_t>(greenOf(c)),
                      static_cast<std::uint8_t>(redOf(c)), 0});
    }
    for (int line = 0; line < height; ++line) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int col = 0; col < side; ++col) {
            const int k = bits <= 8 ? cellAt(col, line, bits) : 0;
            const Colour c = trueColour(col, line);
            switch (bits) {
            case 1:
                row[col / 8] |= static_cast<std::uint8_t>(k << (7 - col % 8));
                break;
            case 4:
                row[col / 2] |= static_cast<std::uint8_t>(col % 2 ? k : k << 4);
                break;
            case 8:
                row[col] = static_cast<std::uint8_t>(k);
                break;
            default:
                const std::size_t at = static_cast<std::size_t>(col) * (bits / 8);
                row[at] = static_cast<std::uint8_t>(blueOf(c));
                row[at + 1] = static_cast<std::uint8_t>(greenOf(c));
                row[at + 2] = static_cast<std::uint8_t>(redOf(c));
                if (bits == 32)
                    row[at + 3] = alpha;
            }
        }
        image.insert(image.end(), row.begin(), row.end());
    }
    for (int line = 0; line < height; ++line) {
        std::vector<std::uint8_t> row(maskStride, 0);
        for (int col = 0; col < side; ++col)
            if (maskedAt(col, line))
                row[col / 8] |= static_cast<std::uint8_t>(0x80 >> col % 8);
        image.insert(image.end(), row.begin(), row.end());
    }
    std::vector<std::uint8_t> f = {0,
                                   0,
                                   1,
                                   0,
                                   1,
                                   0,
                                   static_cast<std::uint8_t>(side),
                                   static_cast<std::uint8_t>(height),
                                   0,
                                   0,
                                   1,
                                   0,
                                   static_cast<std::uint8_t>(bits),
                                   0};
    const auto size = static_cast<std::uint32_t>(image.size());
    f.insert(f.end(), {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                       static_cast<std::uint8_t>(size >> 16), 0, 22, 0, 0, 0});
    f.insert(f.end(), image.begin(), image.end());
    return f;
}

// The colour an opaque pixel of maskedIcon has.
Colour opaqueColour(int col, int line, int bits) {
    return bits <= 8 ? cellColour(cellAt(col, line, bits)) : trueColour(col, line);
}

struct MaskCase {
    int bits, side, height;
    std::uint8_t alpha; // every alpha byte of a 32-bit image
    bool masked;        // whether the mask decides, rather than alpha
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.bits << " bits, " << c.side << " x " << c.height << ", alpha " << int(c.alpha);
}

class MaskedIcon : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskedIcon, MaskedPixelsShowTheBackground) {
    const MaskCase& c = GetParam();
    Painted icon = paint(maskedIcon(c.side, c.bits, c.alpha, c.height), kMaskBackground);
    // The preview paints a square of the bitmap's width whatever its height:
    // only a square bitmap's rows and mask are all where the square takes them.
    ASSERT_EQ(icon.width, c.side);
    ASSERT_EQ(icon.height, c.side);
    if (c.height != c.side)
        return;
    ASSERT_TRUE(icon.complete());
    int wrong = 0;
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
        const int col = static_cast<int>(i) % c.side, line = static_cast<int>(i) / c.side;
        const Colour colour = opaqueColour(col, line, c.bits);
        const Colour want = c.masked ? (maskedAt(col, line) ? kMaskBackground : colour)
                                     : blend(redOf(colour), greenOf(colour), blueOf(colour),
                                             c.alpha, kMaskBackground);
        if (icon.pixels[i] != want && wrong++ < 5)
            ADD_FAILURE() << "pixel " << col << " of line " << line << " from the bottom is "
                          << icon.pixels[i] << ", want " << want;
    }
    EXPECT_EQ(wrong, 0);
}

// As straight RGBA, a masked pixel is transparent and alpha is kept as it is.
TEST_P(MaskedIcon, MaskedPixelsAreTransparentInTheImages) {
    const MaskCase& c = GetParam();
    auto images = decodeIconImages(maskedIcon(c.side, c.bits, c.alpha, c.height));
    ASSERT_TRUE(images) << images.error().detail;
    ASSERT_EQ(images->size(), 1u);
    const IconImage& image = images->front();
    ASSERT_EQ(image.width, c.side);
    ASSERT_EQ(image.height, c.height);
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(c.side * c.height * 4));
    int wrong = 0;
    for (int row = 0; row < c.height; ++row) {
        const int line = c.height - 1 - row; // rows come out top first
        for (int col = 0; col < c.side; ++col) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(row) * c.side + col) * 4];
            const bool transparent = c.masked && maskedAt(col, line);
            const std::uint8_t alpha = transparent ? 0 : c.masked ? 255 : c.alpha;
            const Colour colour = opaqueColour(col, line, c.bits);
            if ((p[3] != alpha || rgb(p[0], p[1], p[2]) != colour) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << col << " of row " << row << " is " << int(p[0]) << ","
                              << int(p[1]) << "," << int(p[2]) << "," << int(p[3])
                              << ", want colour " << colour << " alpha " << int(alpha);
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Sides past 32 give mask rows of more than one word and a part-used last
// byte; heights unlike the width show that the height comes from the bitmap,
// rows and mask included, and that the images' rows come out top first.
INSTANTIATE_TEST_SUITE_P(
    Depths, MaskedIcon,
    ::testing::Values(MaskCase{1, 33, 33, 0, true}, MaskCase{4, 33, 33, 0, true},
                      MaskCase{4, 33, 20, 0, true}, MaskCase{8, 17, 17, 0, true},
                      MaskCase{8, 17, 40, 0, true}, MaskCase{24, 33, 33, 0, true},
                      MaskCase{24, 33, 9, 0, true},
                      // Alpha all zero: the image relies on its mask.
                      MaskCase{32, 33, 33, 0, true},
                      // Alpha in use decides alone; the mask is not applied on top.
                      MaskCase{32, 33, 33, 255, false}, MaskCase{32, 33, 12, 255, false},
                      // Alpha is kept straight, the colour not scaled by it.
                      MaskCase{32, 16, 16, 128, false}),
    [](const auto& info) {
        return "Bits" + std::to_string(info.param.bits) + "Height" +
               std::to_string(info.param.height) + "Alpha" + std::to_string(info.param.alpha);
    });

// Mask bytes that the file lacks leave their pixels opaque; the colours are all there.
TEST(IconDecoder, MissingMaskBytesLeavePixelsOpaque) {
    const int side = 33, bits = 4;
    const std::vector<std::uint8_t> whole = maskedIcon(side, bits, 0);
    const std::size_t maskStride = rowBytes(side, 1), maskSize = maskStride * side;
    const std::size_t maskStart = whole.size() - maskSize;
    for (std::size_t kept : {std::size_t{0}, std::size_t{5}, maskSize / 2, maskSize - 1}) {
        const std::vector<std::uint8_t> cut(whole.begin(),
                                            whole.begin() + static_cast<long>(maskStart + kept));
        Painted icon = paint(cut, kMaskBackground);
        ASSERT_TRUE(icon.complete()) << kept;
        int wrong = 0;
        for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
            const int col = static_cast<int>(i) % side, line = static_cast<int>(i) / side;
            const bool present =
                static_cast<std::size_t>(line) * maskStride + static_cast<std::size_t>(col / 8) <
                kept;
            const Colour want =
                present && maskedAt(col, line) ? kMaskBackground : opaqueColour(col, line, bits);
            if (icon.pixels[i] != want)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << kept << " mask bytes kept";
    }
}

TEST(IconDecoder, OtherFilesAreNotIcons) {
    for (std::vector<std::uint8_t> bytes : {std::vector<std::uint8_t>{},
                                            {0, 0, 1},
                                            {'B', 'M', 0, 0},
                                            {0, 0, 3, 0, 1, 0},
                                            {0, 0, 1, 1, 1, 0}}) {
        Painted icon = paint(bytes, kBackground);
        EXPECT_EQ(icon.kind, IconKind::NotIcon);
        EXPECT_TRUE(icon.pixels.empty());
    }
}

struct BrokenCase {
    std::string file;
    bool hotspot; // whether a directory entry is there to give one
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.file;
}

class BrokenFixture : public ::testing::TestWithParam<BrokenCase> {};

// Broken files decode to whatever their real bytes describe and never paint
// outside the image's square.
TEST_P(BrokenFixture, IsRefusedOrPaintedPartly) {
    auto bytes = readBytes(fixture(GetParam().file));
    Painted icon = paint(bytes, kBackground);
    EXPECT_EQ(icon.hotspot.has_value(), GetParam().hotspot);
    EXPECT_FALSE(icon.complete());
    EXPECT_LE(icon.pixels.size(), static_cast<std::size_t>(icon.width) * icon.height);
}

// As straight RGBA nothing decodes: a Malformed error that says what is wrong.
TEST_P(BrokenFixture, ImagesAreMalformed) {
    auto images = decodeIconImages(readBytes(fixture(GetParam().file)));
    ASSERT_FALSE(images);
    EXPECT_EQ(images.error().kind, Error::Kind::Malformed);
    EXPECT_FALSE(images.error().detail.empty());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenFixture,
                         ::testing::Values(BrokenCase{"broken-empty.bin", false},
                                           BrokenCase{"broken-signature-only.bin", false},
                                           BrokenCase{"broken-directory-cut.bin", true},
                                           BrokenCase{"broken-count-past-end.bin", true},
                                           BrokenCase{"broken-image-position-past-end.bin", true},
                                           BrokenCase{"broken-pixels-cut.bin", true},
                                           BrokenCase{"broken-bit-count-16.bin", true},
                                           BrokenCase{"broken-width-huge.bin", true},
                                           BrokenCase{"broken-count-zero.bin", false},
                                           // A picture, not an icon.
                                           BrokenCase{"ico16-1bit.png", false}),
                         [](const auto& info) { return testName(info.param.file); });

TEST(IconDecoder, PixelsCutKeepsTheBottomRows) {
    Painted icon = paint(readBytes(fixture("broken-pixels-cut.bin")), kBackground);
    Painted whole = paint(readBytes(fixture("cur32-4bit.cur")), kBackground);
    // 100 bytes of 16-byte rows: six whole rows and a quarter of the seventh.
    ASSERT_EQ(icon.pixels.size(), 200u);
    EXPECT_TRUE(std::equal(icon.pixels.begin(), icon.pixels.end(), whole.pixels.begin()));
}

// Every entry as straight RGBA, the way the pointer and the Xcursor writer
// take it; only a cursor has a hotspot.
TEST_P(DecodesFixture, ImagesMatchTheSourcePicture) {
    const FixtureCase& c = GetParam();
    auto images = decodeIconImages(readBytes(fixture(c.file)));
    ASSERT_TRUE(images) << images.error().detail;
    ASSERT_EQ(images->size(), c.sides.size());
    for (std::size_t i = 0; i < c.sides.size(); ++i) {
        EXPECT_EQ((*images)[i].width, c.sides[i]);
        EXPECT_EQ((*images)[i].height, c.sides[i]);
        EXPECT_EQ((*images)[i].rgba.size(), static_cast<std::size_t>(c.sides[i] * c.sides[i] * 4));
    }
    const IconImage& image = (*images)[c.shown];
    EXPECT_EQ(image.hotspot, (c.kind == IconKind::Cursor ? c.hotspot : Hotspot{0, 0}));
    EXPECT_EQ(image.bitCount, c.bitCount);

    auto source = decodePng(readBytes(fixture(c.file.substr(0, c.file.rfind('.')) + ".png")), 1024);
    ASSERT_TRUE(source);
    ASSERT_EQ(source->rgba.size(), image.rgba.size());
    int wrong = 0;
    for (std::size_t at = 0; at < image.rgba.size(); at += 4) {
        const std::uint8_t* want = &source->rgba[at];
        const std::uint8_t* got = &image.rgba[at];
        // The colour of a fully transparent pixel is nobody's business.
        const bool same = want[3] == got[3] && (want[3] == 0 || std::equal(want, want + 3, got));
        if (!same && wrong++ < 5)
            ADD_FAILURE() << c.file << " pixel " << at / 4 << " (top row first) is " << int(got[0])
                          << "," << int(got[1]) << "," << int(got[2]) << "," << int(got[3])
                          << ", want " << int(want[0]) << "," << int(want[1]) << "," << int(want[2])
                          << "," << int(want[3]);
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DecodesFixture,
    ::testing::Values(FixtureCase{"cur32-4bit.cur", IconKind::Cursor, {32}, 0, {5, 7}, 4},
                      FixtureCase{"cur32-8bit.cur", IconKind::Cursor, {32}, 0, {16, 20}, 8},
                      FixtureCase{"ico16-1bit.ico", IconKind::Icon, {16}, 0, {1, 1}, 1},
                      FixtureCase{"ico17-4bit.ico", IconKind::Icon, {17}, 0, {1, 4}, 4},
                      FixtureCase{"ico17-8bit.ico", IconKind::Icon, {17}, 0, {1, 8}, 8},
                      FixtureCase{"ico48-24bit.ico", IconKind::Icon, {48}, 0, {1, 24}, 24},
                      FixtureCase{"cur48-32bit.cur", IconKind::Cursor, {48}, 0, {30, 2}, 32},
                      // Entries 16, 48, 32: the walk stops at the first 32 wide; the
                      // hotspot bytes still come from the first entry.
                      FixtureCase{"ico-16-48-32.ico", IconKind::Icon, {16, 48, 32}, 2, {1, 4}, 4},
                      // Entries 16, 48: none is 32 wide, so the last one is shown.
                      FixtureCase{"ico-16-48.ico", IconKind::Icon, {16, 48}, 1, {1, 4}, 4},
                      FixtureCase{"ico256-png.ico", IconKind::Icon, {256}, 0, {1, 32}, 32}),
    [](const auto& info) { return testName(info.param.file); });

TEST(IconImages, CursorHotspotFieldsAreSixteenBits) {
    std::vector<std::uint8_t> palette(64, 0);
    auto bytes = tinyCursor(2, 4, palette, std::vector<std::uint8_t>(12, 0));
    bytes[11] = 1; // hotspot x 5 + 256
    bytes[13] = 2; // hotspot y 7 + 512
    auto images = decodeIconImages(bytes);
    ASSERT_TRUE(images) << images.error().detail;
    EXPECT_EQ(images->front().hotspot, (Hotspot{261, 519}));
}

void putLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(IconImages, AnEntryThatCannotBeDecodedIsLeftOut) {
    auto bytes = readBytes(fixture("ico-16-48.ico"));
    putLe32(bytes, 6 + 16 + 12, 0x7FFFFFF0); // the second entry's image position
    auto images = decodeIconImages(bytes);
    ASSERT_TRUE(images) << images.error().detail;
    ASSERT_EQ(images->size(), 1u);
    EXPECT_EQ(images->front().width, 16);
}

// One PNG entry named over and over by the directory: each is a real image,
// together far more than any icon holds.
TEST(IconImages, ManyCopiesOfAHugeImageAreTooLarge) {
    const auto one = readBytes(fixture("ico256-png.ico"));
    const std::uint16_t count = 300;
    std::vector<std::uint8_t> bytes = {
        0, 0, 1, 0, static_cast<std::uint8_t>(count & 0xFF), static_cast<std::uint8_t>(count >> 8)};
    const std::size_t shift = 16u * (count - 1);
    for (int i = 0; i < count; ++i) {
        bytes.insert(bytes.end(), one.begin() + 6, one.begin() + 22);
        putLe32(bytes, bytes.size() - 4, static_cast<std::uint32_t>(22 + shift));
    }
    bytes.insert(bytes.end(), one.begin() + 22, one.end());
    auto images = decodeIconImages(bytes);
    ASSERT_FALSE(images);
    EXPECT_EQ(images.error().kind, Error::Kind::TooLarge);

    // A few copies are fine.
    bytes[4] = 3;
    bytes[5] = 0;
    images = decodeIconImages(bytes);
    ASSERT_TRUE(images) << images.error().detail;
    EXPECT_EQ(images->size(), 3u);
}

} // namespace

namespace {

// Every icon and cursor file the suite has, broken files and the fuzzer's
// finds included.
std::vector<std::filesystem::path> everyIconFile() {
    std::vector<std::filesystem::path> files;
    for (const auto& dir : {fixture(""), fixture("fuzz/fuzz_icon_decoder")})
        for (const auto& item : std::filesystem::directory_iterator(dir))
            if (item.is_regular_file() && item.path().extension() != ".png" &&
                item.path().extension() != ".py")
                files.push_back(item.path());
    return files;
}

// The create command asks holdsWholePicture instead of decoding every frame:
// it must answer as decodeIcon's picture does, for every file cut short at
// every length.
TEST(IconDecoder, HoldsWholePictureExactlyWhenTheDecodedPictureIsWhole) {
    const auto files = everyIconFile();
    ASSERT_GE(files.size(), 20u);
    int whole = 0;
    for (const auto& file : files) {
        const auto bytes = readBytes(file);
        for (std::size_t length = 0; length <= bytes.size(); ++length) {
            const std::span<const std::uint8_t> prefix(bytes.data(), length);
            const bool complete = decodeIcon(prefix).complete();
            ASSERT_EQ(holdsWholePicture(prefix), complete) << file << " cut at " << length;
            whole += complete;
        }
    }
    EXPECT_GT(whole, 0);
}

// A click decodes a file once: the pointer's image is taken from the painted
// picture when that is the first image, and must be what decodeIconImages
// gives first (or fail as it does), for every file cut at every length.
TEST(IconDecoder, FirstImageIsTheFirstOfTheImages) {
    int taken = 0, decoded = 0;
    for (const auto& file : everyIconFile()) {
        const auto bytes = readBytes(file);
        for (std::size_t length = 0; length <= bytes.size(); ++length) {
            const std::span<const std::uint8_t> prefix(bytes.data(), length);
            const DecodedIcon icon = decodeIcon(prefix);
            (icon.firstImage ? taken : decoded) += 1;
            const auto first = firstIconImage(prefix, icon);
            const auto images = decodeIconImages(prefix);
            ASSERT_EQ(first.ok(), images.ok()) << file << " cut at " << length;
            if (!first) {
                EXPECT_EQ(first.error().kind, images.error().kind) << file << " cut at " << length;
                continue;
            }
            const IconImage& want = images->front();
            ASSERT_EQ(std::tuple(first->width, first->height, first->hotspot, first->bitCount),
                      std::tuple(want.width, want.height, want.hotspot, want.bitCount))
                << file << " cut at " << length;
            ASSERT_EQ(first->rgba, want.rgba) << file << " cut at " << length;
        }
    }
    EXPECT_GT(taken, 0);
    EXPECT_GT(decoded, 0);
    // The usual cursor of one size is taken; of several sizes, the painted
    // one is not the first.
    EXPECT_TRUE(decodeIcon(readBytes(fixture("cur32-4bit.cur"))).firstImage);
    EXPECT_FALSE(decodeIcon(readBytes(fixture("ico-16-48-32.ico"))).firstImage);
}

} // namespace
