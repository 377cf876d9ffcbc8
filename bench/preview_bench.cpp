// Ten seconds of animation preview of two frames with delays 05,05: the CPU
// it takes, and how long each step really lasts. Then the real window playing
// passes that wait on nothing: an empty order, and delays of 00.
#include "bench_support.h"
#include "headless_editor.h"

#include <cmath>
#include <cstdlib>
#include <sys/resource.h>

namespace bench {
namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto s = [](timeval t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

// CPU time over wall time of the real window (offscreen) playing a preview,
// of two fixtures or of the frames named after a folder.
double windowPreviewCpu(const std::filesystem::path& binaries, double length,
                        const std::string& order, const std::string& delays,
                        const std::vector<std::string>& frames = {}) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<std::string> args = {std::to_string(static_cast<long long>(length * 1000)), order,
                                     delays};
    args.insert(args.end(), frames.begin(), frames.end());
    const auto numbers = wholeNumbers(runProbe(binaries / "preview_probe", args).output);
    // A probe that failed, or whose pointer over frames never became one, is far
    // beyond any goal.
    if (numbers.size() < 3 || numbers[1] <= 0 || (!frames.empty() && numbers[2] != 1))
        return 1e9;
    return static_cast<double>(numbers[0]) / static_cast<double>(numbers[1]);
}

// The same with the pointer playing over the animation: two frames of a side
// each, an icon and a cursor, so that every step changes the cursor.
double livePointerCpu(const std::filesystem::path& binaries, double length, int side) {
    Scratch scratch;
    const std::filesystem::path fixtures = ANIFRAME_FIXTURES;
    const std::string icon = side == 256 ? "ico256-png.ico" : "cur32-4bit.cur";
    std::filesystem::copy_file(fixtures / icon, scratch.path / "a.ico");
    writeFile(scratch.path / "b.cur", cursorFile(side, 7));
    return windowPreviewCpu(binaries, length, "01,02", "10,10",
                            {scratch.path.string(), "a.ico", "b.cur"});
}

} // namespace

std::vector<Result> previewBenchmark(const Options& options,
                                     const std::filesystem::path& binaries) {
    const std::filesystem::path fixtures = ANIFRAME_FIXTURES;
    HeadlessEditor e;
    e.addFrames(fixtures, {"cur32-4bit.cur", "cur32-8bit.cur"});
    e.form.Text3.userEdit(U"05,05");
    const double length = options.tiny ? 0.3 : 10.0;

    // For each painted frame: when it was painted, and when its decoding began
    // (at the end of the pump before it).
    std::vector<double> painted, decodeStarted;
    double lastPump = 0, started = 0;
    e.window.onShowPainted = [&] {
        painted.push_back(seconds());
        decodeStarted.push_back(lastPump);
    };
    e.window.onPump = [&](int) {
        if (seconds() - started > length && e.form.previewPlaying())
            e.form.Command4.userClick();
        lastPump = seconds();
    };
    const double cpu0 = cpuSeconds();
    started = seconds();
    e.form.Command4.userClick();
    const double wall = seconds() - started, cpu = cpuSeconds() - cpu0;

    // A step lasts from its frame being painted to the next one being painted:
    // its delay of 50 ms, plus the pump, plus the next frame's decoding.
    std::vector<double> errors;
    for (std::size_t i = 0; i + 1 < painted.size(); ++i) {
        const double decode = painted[i + 1] - decodeStarted[i + 1];
        errors.push_back(std::fabs((painted[i + 1] - painted[i]) - (0.05 + decode)) * 1000);
    }
    // The same number of bare 50 ms sleeps, to tell the machine's own wake-up
    // latency from the program's.
    std::vector<double> bare;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const double start = seconds();
        e.clock.sleepUntil(e.clock.now() + 0.05);
        bare.push_back(std::fabs(seconds() - start - 0.05) * 1000);
    }
    return {
        {"preview CPU", cpu / wall, "ratio", 0.03, "CPU time over wall time"},
        {"preview timing median", median(errors), "ms", 1,
         std::to_string(errors.size()) + " steps"},
        {"preview timing p99", percentile(errors, 0.99), "ms", 3,
         "99th percentile of the step error"},
        {"bare sleep p99", percentile(bare, 0.99), "ms", 1e9, "the machine's own wake-up latency"},
        {"preview CPU, empty order", windowPreviewCpu(binaries, length, "", ""), "ratio", 0.03,
         "real window, offscreen"},
        {"preview CPU, delays 00", windowPreviewCpu(binaries, length, "01,02", "00,00"), "ratio",
         0.03, "real window, offscreen"},
        {"preview CPU with the live pointer, 32 × 32", livePointerCpu(binaries, length, 32),
         "ratio", 0.03, "real window, offscreen, delays 10"},
        {"preview CPU with the live pointer, 256 × 256", livePointerCpu(binaries, length, 256),
         "ratio", 0.03, "real window, offscreen, delays 10"}};
}

} // namespace bench
