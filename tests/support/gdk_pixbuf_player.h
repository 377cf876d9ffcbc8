/*
 * Plays an ANI file through gdk-pixbuf's own animation loader and reports, for each step, which of
 * the given frame files the shown image equals, with its delay and its hotspot options. play
 * starts an iterator at time zero and moves the clock forward by each step's own delay, so the
 * order of frames follows the loader's timing. firstFrameOption reads a single option of the first
 * image. GPtr releases every GObject when it leaves scope.
 */
#pragma once

// Plays animated cursor files with a reader this project did not write:
// gdk-pixbuf's ANI loader.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T> using GPtr = std::unique_ptr<T, Unref>;

// Equal only when width, height, row stride and byte length all agree and then every byte matches.
// A different stride alone makes the images unequal, even when their visible pixels are the same.
inline bool samePixels(GdkPixbuf* a, GdkPixbuf* b) {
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

// Returns `steps` entries. If the loader refuses the file, it records a test failure and returns
// an empty vector.
inline std::vector<Step> play(const std::filesystem::path& ani,
                              const std::vector<std::filesystem::path>& frames, int steps) {
    GError* error = nullptr;
    GPtr<GdkPixbufAnimation> animation(gdk_pixbuf_animation_new_from_file(ani.c_str(), &error));
    if (!animation) {
        ADD_FAILURE() << "gdk-pixbuf refused the file: " << (error ? error->message : "?");
        g_clear_error(&error);
        return {};
    }
    std::vector<GPtr<GdkPixbuf>> originals;
    // A frame file that fails to load leaves a null entry, and the matching loop below skips it.
    for (const auto& f : frames)
        originals.emplace_back(gdk_pixbuf_new_from_file(f.c_str(), nullptr));

    // The iterator API takes GTimeVal, which is deprecated, so its warnings are silenced around
    // this use.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GTimeVal now = {0, 0};
    GPtr<GdkPixbufAnimationIter> it(gdk_pixbuf_animation_get_iter(animation.get(), &now));
    std::vector<Step> out;
    for (int i = 0; i < steps; ++i) {
        GdkPixbuf* shown = gdk_pixbuf_animation_iter_get_pixbuf(it.get());
        Step s{-1, gdk_pixbuf_animation_iter_get_delay_time(it.get()), "", ""};
        // When several frame files have the same pixels, the last matching index is kept.
        for (std::size_t k = 0; k < originals.size(); ++k)
            if (originals[k] && samePixels(shown, originals[k].get()))
                s.frame = static_cast<int>(k);
        const char* x = gdk_pixbuf_get_option(shown, "x_hot");
        const char* y = gdk_pixbuf_get_option(shown, "y_hot");
        s.xHot = x ? x : "";
        s.yHot = y ? y : "";
        out.push_back(s);
        // The delay is in milliseconds and GTimeVal counts microseconds. A 100 ms step adds 100000
        // µs, so the next advance lands where the loader shows the next frame.
        g_time_val_add(&now, s.delayMs * 1000L);
        gdk_pixbuf_animation_iter_advance(it.get(), &now);
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    return out;
}

// What gdk-pixbuf reads of an animation's INFO list, as the options of its
// first frame ("Title", "Author"); empty when there is none.
inline std::string firstFrameOption(const std::filesystem::path& ani, const char* key) {
    GPtr<GdkPixbufAnimation> animation(gdk_pixbuf_animation_new_from_file(ani.c_str(), nullptr));
    if (!animation)
        return {};
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GTimeVal start = {0, 0};
    GPtr<GdkPixbufAnimationIter> it(gdk_pixbuf_animation_get_iter(animation.get(), &start));
    G_GNUC_END_IGNORE_DEPRECATIONS
    const char* value = gdk_pixbuf_get_option(gdk_pixbuf_animation_iter_get_pixbuf(it.get()), key);
    return value ? value : "";
}

} // namespace testing_support
