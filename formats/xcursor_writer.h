#pragma once

#include "error.h"
#include "icon_decoder.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace formats {

// One step of an animated pointer: the images of the frame it shows (one
// picture at one or more sizes) and how long it shows, in 1/60 s as animated
// cursor files count.
struct XcursorStep {
    std::span<const IconImage> images;
    std::uint32_t delay = 0;
};

// The largest width and height libXcursor loads.
inline constexpr int kXcursorMaxSide = 0x7FFF;
// libXcursor refuses a longer table of contents.
inline constexpr std::size_t kXcursorMaxImages = 0x10000;
// Far beyond any real pointer; keeps a mistake from filling the memory and the disk.
inline constexpr std::uint64_t kXcursorMaxBytes = std::uint64_t{512} << 20;

// The bytes of an Xcursor file, the format X11 and Wayland desktops load
// pointers from (libXcursor): the "Xcur" header, a table of contents and one
// image chunk per entry, every number 32-bit little-endian.
//
// An image's nominal size is its larger side, and every nominal size that the
// steps' images hold becomes one of the file's, so that the desktop picks the
// one nearest its pointer size. For each nominal size, smallest first, the
// file holds one image per step, in step order. A frame without an image of
// that size lends its nearest one (of two equally near, the larger); of
// several images of that size, the one with the most bits a pixel (the first
// of those). Delays become milliseconds, rounded, at least 1. Hotspots are
// kept inside their image. Pixels are ARGB with premultiplied alpha.
//
// Malformed for no steps, a step without images, or an image whose pixels
// do not fill its size; TooLarge past the limits above.
Result<std::string> buildXcursor(std::span<const XcursorStep> steps);

} // namespace formats
