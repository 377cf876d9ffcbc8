// Loads written files with a reader this project did not write: gdk-pixbuf's
// ANI loader, which plays the "seq " order only when the flags announce it and
// fails on information chunks that break the RIFF structure.
#include "ani_writer.h"
#include "cp1251.h"
#include "test_files.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace formats;
using testing_support::fixture;
using testing_support::TempDir;

namespace {

struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T> using GPtr = std::unique_ptr<T, Unref>;

bool samePixels(GdkPixbuf* a, GdkPixbuf* b) {
    if (gdk_pixbuf_get_width(a) != gdk_pixbuf_get_width(b) ||
        gdk_pixbuf_get_height(a) != gdk_pixbuf_get_height(b) ||
        gdk_pixbuf_get_rowstride(a) != gdk_pixbuf_get_rowstride(b) ||
        gdk_pixbuf_get_byte_length(a) != gdk_pixbuf_get_byte_length(b))
        return false;
    return std::memcmp(gdk_pixbuf_read_pixels(a), gdk_pixbuf_read_pixels(b),
                       gdk_pixbuf_get_byte_length(a)) == 0;
}

struct Step {
    int frame; // index into the frame files, or -1 when no frame matched
    int delayMs;
    std::string xHot, yHot;
};

std::vector<Step> play(const std::filesystem::path& ani,
                       const std::vector<std::filesystem::path>& frames, int steps) {
    GError* error = nullptr;
    GPtr<GdkPixbufAnimation> animation(gdk_pixbuf_animation_new_from_file(ani.c_str(), &error));
    if (!animation) {
        ADD_FAILURE() << "gdk-pixbuf refused the file: " << (error ? error->message : "?");
        g_clear_error(&error);
        return {};
    }
    std::vector<GPtr<GdkPixbuf>> originals;
    for (const auto& f : frames)
        originals.emplace_back(gdk_pixbuf_new_from_file(f.c_str(), nullptr));

    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GTimeVal now = {0, 0};
    GPtr<GdkPixbufAnimationIter> it(gdk_pixbuf_animation_get_iter(animation.get(), &now));
    std::vector<Step> out;
    for (int i = 0; i < steps; ++i) {
        GdkPixbuf* shown = gdk_pixbuf_animation_iter_get_pixbuf(it.get());
        Step s{-1, gdk_pixbuf_animation_iter_get_delay_time(it.get()), "", ""};
        for (std::size_t k = 0; k < originals.size(); ++k)
            if (originals[k] && samePixels(shown, originals[k].get()))
                s.frame = static_cast<int>(k);
        const char* x = gdk_pixbuf_get_option(shown, "x_hot");
        const char* y = gdk_pixbuf_get_option(shown, "y_hot");
        s.xHot = x ? x : "";
        s.yHot = y ? y : "";
        out.push_back(s);
        g_time_val_add(&now, s.delayMs * 1000L);
        gdk_pixbuf_animation_iter_advance(it.get(), &now);
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    return out;
}

class GdkPixbufReader : public ::testing::TestWithParam<std::optional<std::u32string>> {};

TEST_P(GdkPixbufReader, PlaysTheTypedOrderDelaysAndHotspots) {
    TempDir dir;
    const std::vector<std::filesystem::path> frames = {fixture("cur32-4bit.cur"),
                                                       fixture("cur32-8bit.cur")};
    AniContent c;
    c.frames = {{frames[0], 3, 4}, {frames[1], 9, 10}};
    c.order = {2, 1, 2};
    c.delays = {6, 12, 30};
    if (GetParam())
        c.information = toWindows1251(*GetParam());
    ASSERT_FALSE(writeAniFile(dir / "out.ani", c));

    // gdk-pixbuf takes the stored delay as jiffies of 1/60 s.
    auto steps = play(dir / "out.ani", frames, 4);
    ASSERT_EQ(steps.size(), 4u);
    const std::vector<std::tuple<int, int, std::string, std::string>> want = {
        {1, 100, "9", "10"}, {0, 200, "3", "4"}, {1, 500, "9", "10"}, {1, 100, "9", "10"}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(steps[i].frame, std::get<0>(want[i])) << "step " << i;
        EXPECT_EQ(steps[i].delayMs, std::get<1>(want[i])) << "step " << i;
        EXPECT_EQ(steps[i].xHot, std::get<2>(want[i])) << "step " << i;
        EXPECT_EQ(steps[i].yHot, std::get<3>(want[i])) << "step " << i;
    }
}

// Without information, with the 29-character credit (odd length) and with an even one.
INSTANTIATE_TEST_SUITE_P(Information, GdkPixbufReader,
                         ::testing::Values(std::nullopt,
                                           std::u32string(U"Создано редактором курсоров: "),
                                           std::u32string(U"Создано редактором курсоров: ab")),
                         [](const auto& info) {
                             return !info.param ? std::string("None")
                                                : "Length" + std::to_string(info.param->size());
                         });

} // namespace
