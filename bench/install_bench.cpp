// Installing a Windows scheme's static cursors as a theme in one process,
// against making as many Xcursor files with xcursorgen, the X.Org converter,
// one run a file, from PNG images written beforehand at the sizes that
// aniframe's files hold. A scheme fills 15 roles at most, so two schemes of
// 15 make the 30 cursors.
#include "bench_support.h"
#include "current_cursor_theme.h"
#include "install_commands.h"
#include "run_program.h"

#include <cstdio>
#include <iterator>
#include <png.h>
#include <set>

namespace bench {
namespace {

// Two schemes of 15 roles make the 30 cursors.
constexpr int kSchemes = 2;
constexpr int kRolesAScheme = 15;

// A current cursor theme whose name is always "Adwaita", so the result does not depend on the
// desktop's settings.
struct NoTheme : editor::CurrentCursorTheme {
    std::string name() override { return "Adwaita"; }
};

// The nominal sizes an Xcursor file holds, from its table of contents.
std::set<int> nominalSizes(const std::string& xcursor) {
    // The Xcursor header is four 32-bit words, with the entry count at byte 12. Each 12-byte entry
    // from byte 16 holds type, subtype and position, and the subtype is the nominal size: entry
    // 1's size is at 16 + 12 + 4 = 32. The set drops repeated sizes, and wordAt aborts on a
    // truncated file.
    std::set<int> sizes;
    const std::uint32_t entries = wordAt(xcursor, 12);
    for (std::uint32_t i = 0; i < entries; ++i)
        sizes.insert(static_cast<int>(wordAt(xcursor, 16 + 12 * i + 4)));
    return sizes;
}

// Fills a side × side RGBA image with bytes from a generator seeded by `seed`, so the same
// arguments give the same pixels, and writes it with libpng's simplified API; it returns false
// when the write fails.
bool writePng(const std::filesystem::path& path, int side, unsigned seed) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side * side * 4));
    std::mt19937 random(seed);
    for (auto& p : pixels)
        p = static_cast<std::uint8_t>(random());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(side);
    image.height = static_cast<png_uint_32>(side);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

} // namespace

std::vector<Result> installBenchmark(const Options& options) {
    const std::string name = "install a scheme of 30 cursors";
    const auto xcursorgen = platform::findProgram("xcursorgen");
    // A missing xcursorgen yields a figure with goal 1e9, so the report passes without the
    // comparison.
    if (!xcursorgen)
        return {{name, 0, "ratio", 1e9, "xcursorgen (x11-apps) is not installed"}};
    Scratch scratch;
    // Tiny runs use 2 cursors a scheme, 4 in all.
    const int perScheme = options.tiny ? 2 : kRolesAScheme;
    for (int s = 0; s < kSchemes; ++s) {
        const auto folder = scratch.path / ("scheme" + std::to_string(s));
        std::filesystem::create_directories(folder);
        std::string files;
        for (int i = 0; i < perScheme; ++i) {
            const std::string file = "c" + std::to_string(i) + ".cur";
            // Seeds s * 100 + i differ for every cursor as long as a scheme holds at most 100.
            writeFile(folder / file, cursorFile(32, static_cast<unsigned>(s * 100 + i)));
            // Builds "c0.cur,c1.cur,…" with no leading comma.
            files += (i ? "," : "") + file;
        }
        writeFile(folder / "install.inf",
                  "[Scheme.Reg]\r\nHKCU,\"Control Panel\\Cursors\\Schemes\",\"S" +
                      std::to_string(s) + "\",,\"" + files + "\"\r\n");
    }

    NoTheme current;
    // Both streams of the context go to /dev/null, so printed messages cost no terminal time; the
    // file is closed once timing is over.
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    const aniframe::InstallContext context{scratch.path / "icons", current, nowhere, nowhere};
    auto ours = [&] {
        for (int s = 0; s < kSchemes; ++s)
            if (aniframe::installScheme(scratch.path / ("scheme" + std::to_string(s)), std::nullopt,
                                        formats::InfEncoding::Windows1252, context) != 0)
                std::abort();
    };

    // xcursorgen gets the sizes aniframe writes, each as a PNG of its own.
    ours();
    // The untimed run above produced scheme S0's default cursor, and its sizes decide which images
    // xcursorgen gets.
    std::ifstream written(scratch.path / "icons/S0/cursors/default", std::ios::binary);
    const std::set<int> sizes =
        nominalSizes({std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()});
    const int cursors = kSchemes * perScheme;
    // Each cursor gets one xcursorgen config line per size, "size xhot yhot file", with the hot
    // spot at 0, 0.
    for (int k = 0; k < cursors; ++k) {
        std::string config;
        for (int size : sizes) {
            const auto png =
                scratch.path / ("x" + std::to_string(k) + "-" + std::to_string(size) + ".png");
            if (!writePng(png, size, static_cast<unsigned>(k)))
                std::abort();
            config += std::to_string(size) + " 0 0 " + png.string() + "\n";
        }
        writeFile(scratch.path / ("x" + std::to_string(k) + ".cfg"), config);
    }
    auto theirs = [&] {
        for (int k = 0; k < cursors; ++k) {
            const auto base = scratch.path / ("x" + std::to_string(k));
            // runProbe starts each conversion as a separate process and waits for it, as a script
            // would.
            runProbe(*xcursorgen, {base.string() + ".cfg", base.string() + ".xcursor"});
        }
    };
    // The figure is our install time over the xcursorgen runs' time, so it meets its goal of 1.0
    // only when the one process is no slower.
    const double ratio = sideBySide(options.tiny ? 1 : 9, ours, theirs);
    std::fclose(nowhere);
    return {{name, ratio, "ratio", 1.0,
             "one process against " + std::to_string(cursors) + " runs of xcursorgen, " +
                 "images of the " + std::to_string(sizes.size()) + " sizes aniframe writes"}};
}

} // namespace bench
