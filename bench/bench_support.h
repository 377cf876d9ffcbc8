#pragma once

#include "byte_reader.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace bench {

// One line of the report: a figure and the goal it is held to.
struct Result {
    std::string name;
    double value;
    std::string unit; // "ratio", "ms", ...
    double goal;      // the value must not exceed this
    std::string note; // what the figure is made of
    bool withinGoal() const { return value <= goal; }
};

struct Options {
    bool tiny = false; // CI: small inputs and short runs, just to see that everything runs
};

// The 32-bit little-endian word at `at` of a file the bench wrote; a word
// past its end is a broken run.
inline std::uint32_t wordAt(const std::string& bytes, std::size_t at) {
    formats::ByteReader reader({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    const auto word = reader.seek(at) ? reader.u32() : std::nullopt;
    if (!word)
        std::abort();
    return *word;
}

inline double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A figure with four significant digits, written the same in every locale.
inline std::string figure(double value) {
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 4);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

inline double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// Times `a` and `b` alternately `rounds` times and returns the median of a / b.
inline double sideBySide(int rounds, const std::function<void()>& a,
                         const std::function<void()>& b) {
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        double t0 = seconds();
        a();
        double t1 = seconds();
        b();
        double t2 = seconds();
        ratios.push_back((t1 - t0) / std::max(t2 - t1, 1e-9));
    }
    return median(ratios);
}

// A scratch folder removed afterwards.
struct Scratch {
    std::filesystem::path path;
    // In `folder`, or in the system's temporary folder when none is given.
    explicit Scratch(const std::filesystem::path& folder = {}) {
        path = (folder.empty() ? std::filesystem::temp_directory_path() : folder) /
               ("aniframe-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A cursor file with one 32-bit bitmap entry of side × side pixels.
inline std::string cursorFile(int side, unsigned seed) {
    std::string f;
    auto u16 = [&](unsigned v) { f.push_back(char(v & 0xFF)), f.push_back(char(v >> 8 & 0xFF)); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    const std::uint32_t pixels = static_cast<std::uint32_t>(side * side * 4);
    const std::uint32_t mask = static_cast<std::uint32_t>((side + 31) / 32 * 4 * side);
    u16(0), u16(2), u16(1);
    f.push_back(char(side & 0xFF)), f.push_back(char(side & 0xFF)), f.push_back(0), f.push_back(0);
    u16(3), u16(4), u32(40 + pixels + mask), u32(22);
    u32(40), u32(static_cast<std::uint32_t>(side)), u32(static_cast<std::uint32_t>(2 * side)),
        u16(1), u16(32);
    for (int i = 0; i < 6; ++i)
        u32(0);
    std::mt19937 random(seed);
    for (std::uint32_t i = 0; i < pixels + mask; ++i)
        f.push_back(static_cast<char>(random()));
    return f;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A probe program's run: what it printed, when it was started (seconds()),
// and its peak resident memory.
struct ProbeRun {
    std::string output;
    double started = 0;
    double peakKb = 0;
};
ProbeRun runProbe(const std::filesystem::path& program, const std::vector<std::string>& args = {});
// The whole numbers in a probe's output, in order.
std::vector<long long> wholeNumbers(const std::string& text);

std::vector<Result> createBenchmark(const Options&);
std::vector<Result> decodeBenchmark(const Options&);
std::vector<Result> previewBenchmark(const Options&, const std::filesystem::path& binaries);
std::vector<Result> folderBenchmark(const Options&);
std::vector<Result> installBenchmark(const Options&);
std::vector<Result> startupBenchmark(const Options&, const std::filesystem::path& binaries);
std::vector<Result> xcursorBenchmark(const Options&, const std::filesystem::path& binaries);

} // namespace bench
