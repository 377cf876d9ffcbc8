#pragma once

// Xcursor files read back by libXcursor itself, as the desktop reads them.
// Xlib's macros (None, Status, Bool) stay inside xcursor_files.cpp.

#include "icon_decoder.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct LoadedXcursorImage {
    unsigned size = 0; // the nominal size
    unsigned width = 0;
    unsigned height = 0;
    unsigned xhot = 0;
    unsigned yhot = 0;
    unsigned delay = 0;                // milliseconds
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, rows top to bottom
};
using LoadedXcursor = std::vector<LoadedXcursorImage>;

// Every image of the file, in the order of its table of contents; nothing
// when libXcursor refuses the file.
std::optional<LoadedXcursor> loadAllXcursorImages(const std::filesystem::path& path);

// The animation that a desktop whose pointer size is `size` shows.
std::optional<LoadedXcursor> loadXcursorImages(const std::filesystem::path& path, int size);

// What libXcursor's theme lookup (XcursorLibraryLoadImages) finds for the
// pointer `name` of the theme folder `theme` (its index.theme and cursors/)
// at pointer size `size`, as a desktop looks a pointer up; nothing when it
// finds none. libXcursor reads XCURSOR_PATH once per process, so the theme is
// reached through a link in one scratch folder that XCURSOR_PATH names.
std::optional<LoadedXcursor> loadThemeXcursorImages(const std::filesystem::path& theme,
                                                    const std::string& name, int size);

// How many pixels of `loaded` differ from the decoder's straight RGBA image
// (all of them when the sizes differ).
int differingPixels(const LoadedXcursorImage& loaded, const formats::IconImage& image);

} // namespace testing_support
