// The Xcursor conversion: against decoding the same frames alone, and against
// xcursorgen, the X.Org converter, on the same images written as PNG files.
#include "ani_reader.h"
#include "ani_writer.h"
#include "bench_support.h"
#include "file_access.h"
#include "icon_decoder.h"
#include "run_program.h"
#include "xcursor_command.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace bench {
namespace {

// A picture as a cursor's: a shaded disc with a soft edge and some grain on
// a clear ground, so that PNG compresses it as it compresses real ones.
std::vector<std::uint8_t> cursorPicture(int side, unsigned seed) {
    // Four bytes per pixel, RGBA, row by row.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
    std::mt19937 random(seed);
    // The radius varies with the seed between 0.3 and 0.45 of the side: seed 0 gives 0.3 and seed
    // 6 gives 0.45.
    const double centre = side / 2.0, radius = side * (0.3 + 0.15 * (seed % 7) / 6.0);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            // Coverage ramps from 1 to 0 across one pixel at the disc's edge, which gives the soft
            // rim its partial alpha.
            const double cover = std::clamp(radius - d + 0.5, 0.0, 1.0);
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            // A grain of 0–15 keeps neighbouring pixels from repeating exactly, so compression is
            // not unrealistically easy.
            const unsigned grain = random() % 16;
            // With x below side the gradient stays at most 40 + 199 + 15 = 254, so the cast never
            // wraps; the other channels stay in range the same way.
            px[0] = static_cast<std::uint8_t>(40 + 200 * x / side + grain);
            px[1] = static_cast<std::uint8_t>(60 + 150 * y / side + grain);
            px[2] = static_cast<std::uint8_t>(200 - 120 * (x + y) / (2 * side));
            px[3] = static_cast<std::uint8_t>(std::lround(255 * cover));
        }
    }
    return rgba;
}

std::string pngOf(int width, int height, const std::vector<std::uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only asks libpng for the size needed; the second writes into
    // a buffer of that size.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        std::abort();
    // The size written can be smaller than the estimate, so the string is trimmed to it.
    out.resize(size);
    return out;
}

// A cursor file of one PNG entry.
std::string cursorOfPng(const std::string& png, int side, int hotspot) {
    std::string f;
    auto u16 = [&](unsigned v) { f.push_back(char(v & 0xFF)), f.push_back(char(v >> 8 & 0xFF)); };
    // The ICO/CUR header: a reserved zero, type 2 for a cursor, and one image entry.
    u16(0), u16(2), u16(1);
    // Width and height each take one byte, so a side of 256 is written as 0, which the format
    // reads as 256.
    f.push_back(char(side & 0xFF)), f.push_back(char(side & 0xFF)), f.push_back(0), f.push_back(0);
    u16(static_cast<unsigned>(hotspot)), u16(static_cast<unsigned>(hotspot));
    // The PNG's length is written as a little-endian 32-bit value split into two words.
    u16(static_cast<unsigned>(png.size() & 0xFFFF)), u16(static_cast<unsigned>(png.size() >> 16));
    // The image data starts at offset 22: the 6-byte header plus the one 16-byte directory entry.
    u16(22), u16(0);
    return f + png;
}

// An animation of `count` frames of side × side, one step each.
std::filesystem::path writeAnimation(const std::filesystem::path& folder, int count, int side) {
    formats::AniContent content;
    for (int k = 0; k < count; ++k) {
        // Frame files are numbered from 100 in the scratch folder.
        const auto path = folder / (std::to_string(100 + k) + ".cur");
        writeFile(path,
                  cursorOfPng(pngOf(side, side, cursorPicture(side, static_cast<unsigned>(k))),
                              side, side / 4));
        content.frames.push_back({path, std::nullopt});
        // Order entries are one-based frame numbers, and every step has a delay of 2.
        content.order.push_back(static_cast<std::uint32_t>(k + 1));
        content.delays.push_back(2);
    }
    // The animation is named by its side.
    const auto out = folder / (std::to_string(side) + ".ani");
    if (!formats::writeAniFile(out, content))
        std::abort();
    return out;
}

// Reads the file and decodes every frame: what any conversion must do.
void decodeFrames(const std::filesystem::path& ani) {
    // Reading is capped at 1 GiB; any failure aborts, so a timing never covers a broken run.
    auto bytes = formats::readWholeFile(ani, std::uint64_t{1} << 30);
    if (!bytes)
        std::abort();
    auto animation = formats::readAni(*bytes);
    if (!animation)
        std::abort();
    for (const auto& frame : animation->frames)
        if (!formats::decodeIconImages(frame))
            std::abort();
}

void convert(const std::filesystem::path& ani, const std::filesystem::path& out,
             const aniframe::XcursorSizes& sizes = std::nullopt) {
    if (!aniframe::convertToXcursor(ani, out, sizes))
        std::abort();
}

// Every image of an Xcursor file written as a PNG file, and xcursorgen's
// configuration for them in the file's order: the same images, ready for it.
std::filesystem::path xcursorgenInput(const std::filesystem::path& xcursor,
                                      const std::filesystem::path& folder) {
    std::ifstream in(xcursor, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The Xcursor header's count of table entries. Each 12-byte entry holds a chunk's position at
    // offset 8.
    const std::uint32_t count = wordAt(file, 12);
    std::string config;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t chunk = wordAt(file, 16 + 12 * i + 8);
        // Image chunk fields: the nominal size, width, height, hotspot and delay, with the pixels
        // following at offset 36.
        const std::uint32_t size = wordAt(file, chunk + 8), width = wordAt(file, chunk + 16),
                            height = wordAt(file, chunk + 20), xhot = wordAt(file, chunk + 24),
                            yhot = wordAt(file, chunk + 28), delay = wordAt(file, chunk + 32);
        std::vector<std::uint8_t> rgba(std::size_t{width} * height * 4);
        for (std::size_t p = 0; p < std::size_t{width} * height; ++p) {
            const std::uint32_t argb = wordAt(file, chunk + 36 + 4 * p);
            const unsigned a = argb >> 24;
            auto straight = [a](unsigned c) {
                // Undoes premultiplied alpha with rounding and caps the result at 255; a fully
                // transparent pixel gets black. With a = 128 and c = 64: (16320 + 64) / 128 = 128.
                return static_cast<std::uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0);
            };
            rgba[4 * p] = straight(argb >> 16 & 0xFF);
            rgba[4 * p + 1] = straight(argb >> 8 & 0xFF);
            rgba[4 * p + 2] = straight(argb & 0xFF);
            rgba[4 * p + 3] = static_cast<std::uint8_t>(a);
        }
        const auto png = folder / (std::to_string(i) + ".png");
        writeFile(png, pngOf(static_cast<int>(width), static_cast<int>(height), rgba));
        // One line per image in xcursorgen's format: size, hotspot x and y, PNG path, delay.
        config += std::to_string(size) + " " + std::to_string(xhot) + " " + std::to_string(yhot) +
                  " " + png.string() + " " + std::to_string(delay) + "\n";
    }
    const auto path = folder / "xcursorgen.config";
    writeFile(path, config);
    return path;
}

struct Measured {
    double seconds = 0;
    double peakKb = 0;
};

// A program run through peak_probe, so that its memory is its own.
Measured measure(const std::filesystem::path& binaries, const std::vector<std::string>& command) {
    // peak_probe prints three numbers: time in microseconds, peak memory in kilobytes, and a third
    // that must be zero.
    const auto numbers = wholeNumbers(runProbe(binaries / "peak_probe", command).output);
    if (numbers.size() != 3 || numbers[2] != 0) {
        std::fprintf(stderr, "%s failed\n", command.front().c_str());
        // A failed run is reported and yields zeros.
        return {};
    }
    return {static_cast<double>(numbers[0]) / 1e6, static_cast<double>(numbers[1])};
}

} // namespace

std::vector<Result> xcursorBenchmark(const Options& options,
                                     const std::filesystem::path& binaries) {
    // In memory, where flushing the output costs nothing: the conversion
    // against the decoding, not against the disk.
    Scratch scratch(std::filesystem::exists("/dev/shm") ? "/dev/shm" : "");
    // The tiny run shrinks every case, down to a single round.
    const int count = options.tiny ? 3 : 99, side = options.tiny ? 32 : 256;
    const int smallCount = options.tiny ? 3 : 60;
    const auto large = writeAnimation(scratch.path, count, side);
    const auto small = writeAnimation(scratch.path, smallCount, 32);
    const auto out = scratch.path / "out";
    const int rounds = options.tiny ? 1 : 9;

    std::vector<Result> results;
    // The ratio is the conversion's time over the plain decoding's, measured alternately.
    const double largeRatio = sideBySide(
        rounds, [&] { convert(large, out); }, [&] { decodeFrames(large); });
    // Measures the file the default-size conversion of the large animation left in `out`.
    const double megabytes = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
    results.push_back({"xcursor 99 x 256 PNG", largeRatio, "ratio", 1.5,
                       "sizes 24-96 and 256, " + figure(megabytes) +
                           " MB into /dev/shm; against decoding the frames"});
    const aniframe::XcursorSizes standard = std::vector<int>{24, 32, 48, 64, 96};
    results.push_back(
        {"xcursor 60 x 32 to 5 sizes",
         sideBySide(
             rounds * 3, [&] { convert(small, out, standard); }, [&] { decodeFrames(small); }),
         "ratio", 3, "against decoding the frames"});

    const auto xcursorgen = platform::findProgram("xcursorgen");
    if (!xcursorgen) {
        if (!options.tiny)
            std::fprintf(stderr, "xcursorgen is missing (Debian: x11-apps)\n");
        return results;
    }
    // xcursorgen gets every image aniframe writes, as PNG files made beforehand.
    convert(large, out);
    const auto config = xcursorgenInput(out, scratch.path);
    // The aniframe program is looked up beside the benchmark binaries' folder, under app.
    const auto aniframe = binaries.parent_path() / "app" / "aniframe";
    const auto theirs = scratch.path / "theirs";
    std::vector<double> time, memory;
    for (int i = 0; i < rounds; ++i) {
        const Measured a =
            measure(binaries, {aniframe.string(), "--xcursor", large.string(), out.string()});
        const Measured b =
            measure(binaries, {xcursorgen->string(), config.string(), theirs.string()});
        // The floors keep a failed xcursorgen run, measured as zero, from dividing by zero.
        time.push_back(a.seconds / std::max(b.seconds, 1e-9));
        memory.push_back(a.peakKb / std::max(b.peakKb, 1.0));
        // The memory result is added after the last round, so its note shows that round's figures.
        if (i + 1 == rounds)
            results.push_back(
                {"xcursor against xcursorgen, memory", median(memory), "ratio", 1.5,
                 figure(a.peakKb / 1024) + " MiB against " + figure(b.peakKb / 1024) + " MiB"});
    }
    // The time result goes just before the memory result pushed in the final round; `rounds` is
    // always at least 1, so that result exists.
    results.insert(results.end() - 1, {"xcursor against xcursorgen, time", median(time), "ratio",
                                       1.0, "the same images, the same sizes"});
    return results;
}

} // namespace bench
