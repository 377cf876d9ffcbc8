#pragma once

#include "error.h"
#include "icon_decoder.h"
#include "image_scaling.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

// One step of an animated pointer: the images of the frame it shows (one
// picture at one or more sizes) and how long it shows, in 1/60 s as animated
// cursor files count.
struct XcursorStep {
    std::span<const IconImage> images;
    std::uint32_t delay = 0;
    // Straight RGBA as decoded, or already as the file holds them, which
    // spares premultiplying each image again for every size made of it.
    PixelOrder order = PixelOrder::Straight;
};

// The largest width and height libXcursor loads.
inline constexpr int kXcursorMaxSide = 0x7FFF;
// libXcursor refuses a longer table of contents.
inline constexpr std::size_t kXcursorMaxImages = 0x10000;
// Far beyond any real pointer; keeps a mistake from filling the memory and the disk.
inline constexpr std::uint64_t kXcursorMaxBytes = std::uint64_t{512} << 20;

// The nominal sizes a desktop offers for its pointer (GNOME's and KDE's
// choices), which a file holds besides its frames' own.
inline constexpr std::array<int, 5> kXcursorStandardSizes = {24, 32, 48, 64, 96};
// The range of sizes a user may ask for.
inline constexpr int kXcursorSmallestAsked = 8;
inline constexpr int kXcursorLargestAsked = 256;

// The standard sizes and every nominal size the steps' images hold (an
// image's nominal size is its larger side), smallest first.
std::vector<int> standardXcursorSizes(std::span<const XcursorStep> steps);

// Where a writer's bytes go, part after part; its first failure ends the
// writing and is returned.
using XcursorSink = std::function<Status(std::string_view)>;

// The bytes `writing` gives its sink, gathered in memory.
Result<std::string> gatheredBytes(const std::function<Status(const XcursorSink&)>& writing);

// An Xcursor file, the format X11 and Wayland desktops load pointers from
// (libXcursor): the "Xcur" header, a table of contents and one image chunk per
// entry, every number 32-bit little-endian.
//
// The file holds exactly `sizes` (each at least 1, in any order, a repeated
// one once), so that the desktop picks the one nearest its pointer size. Its
// table lists, for each size, smallest first, one image per step, in step
// order, that size on its larger side. A frame's own image of that size is
// written pixel for pixel (of several, the one with the most bits a pixel,
// the first of those). A frame without one gets its smallest image that is
// larger, or else its largest, scaled (ImageScaler in image_scaling.h), its
// hotspot with it. Delays become milliseconds, rounded, at least 1. Hotspots
// are kept inside their image. Pixels are ARGB with premultiplied alpha.
//
// Malformed for no steps, no sizes, a step without images, or an image whose
// pixels do not fill its size; TooLarge past the limits above.
//
// The file is made one image after another, step after step and each step's
// largest size first, and each goes to `write` as soon as it is made: what is
// held at a time is one image and the sums its smaller sizes are made from.
Status writeXcursor(std::span<const XcursorStep> steps, std::span<const int> sizes,
                    const XcursorSink& write);

// The same file's bytes, in memory.
Result<std::string> buildXcursor(std::span<const XcursorStep> steps, std::span<const int> sizes);

} // namespace formats
