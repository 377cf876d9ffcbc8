#include "form_fixture.h"
#include "icon_decoder.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace editor;
using editor::testing::FormFixture;
using testing_support::fixture;
using testing_support::readBytes;

namespace {

Text fixturePath(const std::string& name) {
    return fromPath(fixture(name));
}

// Frames added from the fixtures' folder as the user adds them.
struct FramesFixture : FormFixture {
    explicit FramesFixture(std::vector<std::string> files) {
        open(fixture(""));
        for (const auto& file : files)
            addFrame(fromUtf8(file));
    }
    // A click in List1 previews the frame through its handler.
    void previewFrame(int index) { form.List1.userSelect(index); }
    void paint(const std::string& file, PictureTarget target) {
        form.state.sourcePath = fixturePath(file);
        form.state.pictureTarget = target;
        form.zagico4();
    }
};

// What the decoder makes of a fixture, as the box would show it.
Colour expectedPixel(const std::string& file, int col, int row) {
    const auto icon = formats::decodeIcon(readBytes(fixture(file)));
    const auto at = (static_cast<std::size_t>(row) * icon.picture.width + col) * 4;
    const std::uint8_t* p = &icon.picture.rgba.at(at);
    return formats::blend(p[0], p[1], p[2], p[3], 0xFFFFFF);
}

TEST(Zagico4, FramePreviewTakesTheHotspotOnce) {
    FramesFixture f({"cur32-4bit.cur", "cur32-8bit.cur"});
    Form1& form = f.form;
    f.previewFrame(0);
    EXPECT_EQ(form.state.hotspotX[0], 5);
    EXPECT_EQ(form.state.hotspotY[0], 7);
    EXPECT_EQ(form.state.hotspotRead[0], -1);
    EXPECT_EQ(form.VScroll1.value(), 26);
    EXPECT_EQ(form.VScroll2.value(), 24);
    EXPECT_EQ(form.Text7.text(), U"5");
    EXPECT_EQ(form.Text8.text(), U"7");
    EXPECT_EQ(form.Picture2.pixel(3, 4), expectedPixel("cur32-4bit.cur", 3, 4));

    form.VScroll1.userMove(0); // hotspot X 31
    f.previewFrame(1);
    EXPECT_EQ(form.Text7.text(), U"16");
    EXPECT_EQ(form.Text8.text(), U"20");
    f.previewFrame(0);
    EXPECT_EQ(form.state.hotspotX[0], 31) << "the file's hotspot is not taken again";
    EXPECT_EQ(form.VScroll1.value(), 0);
    EXPECT_EQ(form.Text7.text(), U"31");
}

TEST(Zagico4, FileAndAnimationPreviewsTouchNoHotspot) {
    FramesFixture f({"cur32-4bit.cur"});
    f.previewFrame(0);
    f.form.VScroll1.userMove(10);
    f.form.state.hotspotRead[0] = 0;
    f.paint("cur32-4bit.cur", FilePreview);
    f.paint("cur32-4bit.cur", AnimationPreview);
    EXPECT_EQ(f.form.state.hotspotRead[0], 0);
    EXPECT_EQ(f.form.state.hotspotX[0], 21);
    EXPECT_EQ(f.form.VScroll1.value(), 10);
    EXPECT_EQ(f.form.Picture1.pixel(0, 31), expectedPixel("cur32-4bit.cur", 0, 31));
    EXPECT_EQ(f.form.Picture3.pixel(31, 0), expectedPixel("cur32-4bit.cur", 31, 0));
}

TEST(Zagico4, ALargeImageShowsItsTopLeftCorner) {
    FramesFixture f({});
    f.paint("ico48-24bit.ico", FilePreview);
    for (auto [col, row] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {17, 5}})
        EXPECT_EQ(f.form.Picture1.pixel(col, row), expectedPixel("ico48-24bit.ico", col, row));
}

// Each frame of the animation starts on a clear box: a smaller or partly
// transparent frame shows nothing of the one before it.
TEST(Zagico4, TheAnimationPictureIsClearedBeforeEachFrame) {
    FramesFixture f({});
    f.paint("cur32-8bit.cur", AnimationPreview);
    f.paint("ico16-1bit.ico", AnimationPreview);
    EXPECT_EQ(f.form.Picture3.pixel(15, 15), expectedPixel("ico16-1bit.ico", 15, 15));
    EXPECT_EQ(f.form.Picture3.pixel(20, 20), f.form.Picture3.background());
    EXPECT_EQ(f.form.Picture3.pixel(20, 3), f.form.Picture3.background());
}

// Copies of a cursor fixture whose first entry holds other hotspot bytes, or
// that is marked as an icon (type 1) instead.
struct PatchedFrames : FormFixture {
    testing_support::TempDir dir;
    void add(const std::string& name, std::uint8_t type, std::uint8_t x, std::uint8_t y) {
        std::string bytes = testing_support::readString(fixture("cur32-4bit.cur"));
        bytes[2] = static_cast<char>(type);
        bytes[10] = static_cast<char>(x);
        bytes[12] = static_cast<char>(y);
        testing_support::writeBytes(dir / name, bytes);
        open(dir.path());
        addFrame(fromUtf8(name));
    }
    void click(int index) { form.List1.userSelect(index); }
    std::pair<double, std::int32_t> stored(int index) const {
        const auto i = static_cast<std::size_t>(index);
        return {form.state.hotspotX[i], form.state.hotspotY[i]};
    }
    std::pair<Text, Text> shown() const { return {form.Text7.text(), form.Text8.text()}; }
};

// A hotspot byte beyond what the bars can show puts them at their end, and
// the click alone changes nothing stored, whatever was clicked before; what
// the user then moves is stored as shown, the other coordinate stays.
TEST(Zagico4, AHotspotBeyondTheBarsShowsClampedAndStaysAsTheFileHasIt) {
    for (bool otherFirst : {false, true}) {
        PatchedFrames f;
        f.add("a.cur", 2, 31, 31);
        f.add("b.cur", 2, 200, 45);
        if (otherFirst)
            f.click(0);
        f.click(1);
        EXPECT_EQ(f.form.VScroll1.value(), 0) << otherFirst;
        EXPECT_EQ(f.shown(), (std::pair<Text, Text>{U"31", U"31"})) << otherFirst;
        EXPECT_EQ(f.stored(1), (std::pair<double, std::int32_t>{200, 45})) << otherFirst;
        EXPECT_FALSE(f.form.state.hotspotSet[1].any()) << otherFirst;
        f.form.VScroll1.userMove(5);
        EXPECT_EQ(f.stored(1), (std::pair<double, std::int32_t>{26, 45})) << otherFirst;
        EXPECT_EQ(f.form.state.hotspotSet[1], (formats::HotspotAxes{true, false})) << otherFirst;
    }
}

// An icon's bytes at the hotspot's places are its plane and bit counts.
TEST(Zagico4, AnIconHasNoHotspot) {
    PatchedFrames f;
    f.add("cursor.cur", 2, 5, 7);
    f.add("icon.ico", 1, 1, 32);
    f.click(0);
    f.click(1);
    EXPECT_EQ(f.stored(1), (std::pair<double, std::int32_t>{0, 0}));
    EXPECT_EQ(f.shown(), (std::pair<Text, Text>{U"0", U"0"}));
    EXPECT_EQ(f.stored(0), (std::pair<double, std::int32_t>{5, 7}));
}

// A FIFO named like an icon has no writer: opening it must not wait for one.
TEST(Zagico4, AFifoIsNotOpenedForReading) {
    FramesFixture f({});
    testing_support::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.cur").c_str(), 0600), 0);
    f.form.Picture1.plot(0, 0, 0x123456);
    f.form.state.sourcePath = fromPath(dir / "pipe.cur");
    f.form.state.pictureTarget = FilePreview;
    f.form.zagico4();
    EXPECT_EQ(f.form.Picture1.pixel(0, 0), f.form.Picture1.background());
    EXPECT_TRUE(f.pictures.loaded.empty()) << "the picture loader gets regular files only";
}

TEST(Zagico4, OtherPicturesGoToThePictureLoader) {
    FramesFixture f({});
    f.pictures.picture = Picture{2, 1, {0x123456, 0x654321}};
    f.paint("cur32-4bit.png", FilePreview);
    ASSERT_EQ(f.pictures.loaded.size(), 1u);
    EXPECT_EQ(f.pictures.loaded[0], fixture("cur32-4bit.png"));
    EXPECT_EQ(f.form.Picture1.pixel(1, 0), 0x654321u);
}

TEST(Zagico4, MissingAndBrokenFilesLeaveTheBoxCleared) {
    for (std::string file :
         {"missing", "broken-directory-cut.bin", "broken-image-position-past-end.bin",
          "broken-width-huge.bin", "broken-count-zero.bin", "broken-bit-count-16.bin"}) {
        // Added under a cursor's name, as a user would find it.
        testing_support::TempDir dir;
        std::filesystem::copy_file(fixture("cur32-4bit.cur"), dir / "a.cur");
        const bool missing = file == "missing";
        std::filesystem::copy_file(fixture(missing ? "cur32-4bit.cur" : file), dir / "b.cur");
        FormFixture f;
        f.open(dir.path());
        f.addFrame(U"a.cur");
        f.addFrame(U"b.cur");
        if (missing)
            std::filesystem::remove(dir / "b.cur");
        f.form.List1.userSelect(0);
        f.form.List1.userSelect(1);
        for (Colour c : f.form.Picture2.pixels())
            ASSERT_EQ(c, f.form.Picture2.background()) << file;
    }
}

} // namespace
