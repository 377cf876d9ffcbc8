#include "form_fixture.h"
#include "test_files.h"

#include <gtest/gtest.h>

using namespace editor;
using editor::testing::FormFixture;

namespace {

const std::filesystem::path kFixtures = ANIFRAME_FIXTURES;

struct Frames : FormFixture {
    explicit Frames(const std::vector<Text>& names) {
        open(kFixtures);
        for (const Text& name : names)
            addFrame(name);
    }
    void select(int frame) { form.List1.userSelect(frame); }
    // The coordinate a bar is to show, as the user sets it.
    void moveX(int x) { form.VScroll1.userMove(Form1::kHotspotLimit - x); }
    void moveY(int y) { form.VScroll2.userMove(Form1::kHotspotLimit - y); }
};

formats::IconImage firstImageOf(const std::string& name) {
    auto images = formats::decodeIconImages(testing_support::readBytes(kFixtures / name));
    EXPECT_TRUE(images && !images->empty()) << name;
    return images ? images->front() : formats::IconImage{};
}

// The pointer is the file's first image at its real size, whichever image the
// box paints, with the hotspot read from the file (none in an icon).
TEST(FramePointer, AClickedFrameBecomesThePointerOverTheFramePreview) {
    struct Case {
        std::string file;
        int side;
        formats::Hotspot hotspot;
    };
    const Case cases[] = {
        {"cur32-4bit.cur", 32, 5, 7},   {"cur32-8bit.cur", 32, 16, 20},
        {"cur48-32bit.cur", 48, 30, 2}, {"ico16-1bit.ico", 16, 0, 0},
        {"ico256-png.ico", 256, 0, 0},  {"ico-16-48-32.ico", 16, 0, 0},
    };
    std::vector<Text> names;
    for (const Case& c : cases)
        names.push_back(fromUtf8(c.file));
    Frames f(names);
    EXPECT_FALSE(f.form.Picture2.pointer()) << "no frame clicked yet";
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        f.select(i);
        const auto& pointer = f.form.Picture2.pointer();
        ASSERT_TRUE(pointer) << c.file;
        EXPECT_EQ(pointer->image->width, c.side) << c.file;
        EXPECT_EQ(pointer->image->height, c.side) << c.file;
        EXPECT_EQ(pointer->image->rgba, firstImageOf(c.file).rgba) << c.file;
        EXPECT_EQ(pointer->hotspot, c.hotspot) << c.file;
    }
    EXPECT_FALSE(f.form.Picture1.pointer());
    EXPECT_FALSE(f.form.Picture3.pointer());
}

// The bars move the tip of the same image at once; what the user types is
// put back and moves nothing; a tip beyond a small image stays on its edge.
TEST(FramePointer, TheBarsMoveTheTip) {
    Frames f({U"cur32-4bit.cur", U"ico16-1bit.ico"});
    f.select(0);
    const auto image = f.form.Picture2.pointer()->image;
    f.moveX(20);
    f.moveY(0);
    f.form.Text7.userEdit(U"3");
    ASSERT_TRUE(f.form.Picture2.pointer());
    EXPECT_EQ(*f.form.Picture2.pointer(), (Pointer{image, {20, 0}}));

    f.select(1);
    f.moveX(31);
    f.moveY(15);
    EXPECT_EQ(f.form.state.hotspotX[1], 31);
    EXPECT_EQ(f.form.Picture2.pointer()->hotspot, (formats::Hotspot{15, 15}))
        << "kept inside the 16 × 16 image";

    // Shown again, a frame keeps the hotspot the user gave it, not the file's.
    f.select(0);
    EXPECT_EQ(f.form.Picture2.pointer()->hotspot, (formats::Hotspot{20, 0}));
}

// A frame that gives no image leaves the ordinary pointer, also after a good one.
TEST(FramePointer, AFrameWithoutAnImageLeavesTheOrdinaryPointer) {
    FormFixture f;
    testing_support::TempDir dir;
    const std::string good = "cur32-4bit.cur";
    std::filesystem::copy_file(kFixtures / good, dir / good);
    std::vector<std::string> bad;
    for (const auto& e : std::filesystem::directory_iterator(kFixtures))
        if (e.path().filename().string().rfind("broken-", 0) == 0) {
            bad.push_back(e.path().filename().string() + ".cur");
            std::filesystem::copy_file(e.path(), dir / bad.back());
        }
    bad.push_back("picture.cur"); // no icon: the picture loader shows it
    std::filesystem::copy_file(kFixtures / "cur32-4bit.png", dir / bad.back());
    f.open(dir.path());
    for (const std::string& name : bad) {
        f.addFrame(fromUtf8(good));
        f.addFrame(fromUtf8(name));
        const int n = f.form.List1.count();
        f.form.List1.userSelect(n - 2);
        ASSERT_TRUE(f.form.Picture2.pointer());
        f.form.List1.userSelect(n - 1);
        EXPECT_FALSE(f.form.Picture2.pointer()) << name;
        f.form.VScroll1.userMove(3);
        EXPECT_FALSE(f.form.Picture2.pointer()) << name;
    }
}

// The pointer over the animation is each step's frame at its hotspot; each
// frame is decoded once a preview, and the ordinary pointer returns at the end.
TEST(FramePointer, ThePreviewPlaysThePointer) {
    Frames f({U"cur32-4bit.cur", U"cur48-32bit.cur"});
    // A file that gives no image, and the first file again as a frame of its own.
    for (const Text& path : {fromPath(kFixtures / "broken-empty.bin"), f.form.List2.itemText(0)}) {
        f.form.List1.addItem(U"frame");
        f.form.List2.addItem(path);
    }
    f.select(0);
    f.moveX(9); // frame 2 is never clicked: it keeps its file's hotspot
    f.form.state.hotspotX[3] = 1;
    f.form.state.hotspotRead[3] = -1;
    f.form.Text2.userEdit(U"01,02,03,01,04");
    f.form.Text3.userEdit(U"10,10,10,10,10");

    std::vector<std::optional<Pointer>> steps;
    f.window.onShowPainted = [&] { steps.push_back(f.form.Picture3.pointer()); };
    f.window.onPump = [&](int n) {
        if (n == 7) // in the second pass
            f.form.Command4.userClick();
    };
    f.form.Command4.userClick();
    ASSERT_EQ(steps.size(), 10u);
    auto tip = [](const std::optional<Pointer>& p) {
        return p ? std::tuple(p->image->width, int{p->hotspot.x}, int{p->hotspot.y})
                 : std::tuple(0, -1, -1);
    };
    const std::tuple<int, int, int> want[] = {
        {32, 9, 7}, {48, 30, 2}, {0, -1, -1}, {32, 9, 7}, {32, 1, 0}};
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(tip(steps[i]), want[i % 5]) << "step " << i + 1;
    for (std::size_t i : {3u, 4u, 5u, 8u, 9u})
        EXPECT_EQ(steps[i]->image, steps[0]->image) << "one decoding of a file a preview";
    EXPECT_FALSE(f.form.Picture3.pointer());
    EXPECT_EQ(f.form.Picture2.pointer()->hotspot.x, 9) << "the frame preview keeps its own";
}

} // namespace
