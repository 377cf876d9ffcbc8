/*
 * Reads Xcursor files back through libXcursor in three ways: every image of a file, the images for
 * one pointer size, or a theme lookup by name. take copies each result into plain vectors and
 * frees libXcursor's images, so callers own nothing of the library. differingPixels compares one
 * loaded image with a decoded straight RGBA image by premultiplying each decoded pixel.
 */
#include "xcursor_files.h"

#include "area_average.h"

#include <X11/Xcursor/Xcursor.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace testing_support {
namespace {

// A null result means libXcursor refused the file and becomes nullopt. Each image copies width ×
// height pixels.
std::optional<LoadedXcursor> take(XcursorImages* images) {
    if (!images)
        return std::nullopt;
    LoadedXcursor out;
    for (int i = 0; i < images->nimage; ++i) {
        const XcursorImage& image = *images->images[i];
        out.push_back(
            {image.size, image.width, image.height, image.xhot, image.yhot, image.delay,
             std::vector<std::uint32_t>(image.pixels, image.pixels + image.width * image.height)});
    }
    XcursorImagesDestroy(images);
    return out;
}

} // namespace

std::optional<LoadedXcursor> loadAllXcursorImages(const std::filesystem::path& path) {
    return take(XcursorFilenameLoadAllImages(path.c_str()));
}

std::optional<LoadedXcursor> loadXcursorImages(const std::filesystem::path& path, int size) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    XcursorImages* images = XcursorFileLoadImages(file, size);
    // The images are already in memory once loading returns, so the file is closed at once.
    std::fclose(file);
    return take(images);
}

std::optional<LoadedXcursor> loadThemeXcursorImages(const std::filesystem::path& theme,
                                                    const std::string& name, int size) {
    // A function-local static, so the folder is created and XCURSOR_PATH set once, before the
    // first lookup. The process id in the name keeps parallel test processes apart, and the folder
    // is removed at process exit.
    static const struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("aniframe-xcursor-path-" + std::to_string(::getpid()));
        Folder() {
            std::filesystem::create_directories(path);
            ::setenv("XCURSOR_PATH", path.c_str(), 1);
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } folder;
    const std::filesystem::path& themes = folder.path;
    static int count = 0;
    // Each call gets a fresh link name (theme1, theme2, …), so no lookup is made under a name that
    // already pointed at another theme. The target is made absolute so that the link resolves from
    // any working folder.
    const std::string link = "theme" + std::to_string(++count);
    std::filesystem::create_directory_symlink(std::filesystem::absolute(theme), themes / link);
    auto loaded = take(XcursorLibraryLoadImages(name.c_str(), link.c_str(), size));
    std::filesystem::remove(themes / link);
    return loaded;
}

int differingPixels(const LoadedXcursorImage& loaded, const formats::IconImage& image) {
    // When the sizes differ, every pixel of the decoded image counts as wrong: 48×48 against a
    // 32×32 load gives 2304.
    if (static_cast<int>(loaded.width) != image.width ||
        static_cast<int>(loaded.height) != image.height)
        return image.width * image.height;
    int wrong = 0;
    for (int i = 0; i < image.width * image.height; ++i)
        if (loaded.pixels[static_cast<std::size_t>(i)] !=
            premultipliedPixel(&image.rgba[static_cast<std::size_t>(i) * 4]))
            ++wrong;
    return wrong;
}

} // namespace testing_support
