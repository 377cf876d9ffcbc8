// Time from starting the program (offscreen) to its window being shown, and
// its peak memory, against a minimal Qt Widgets program in the same tree.
#include "bench_support.h"

#include <cstdlib>

namespace bench {
namespace {

struct Run {
    double seconds = 0;
    double peakKb = 0;
};

// The probe prints the monotonic time, in microseconds, at which its window was shown.
Run runOnce(const std::filesystem::path& program) {
    const ProbeRun probe = runProbe(program);
    const auto numbers = wholeNumbers(probe.output);
    Run r;
    r.seconds = numbers.empty() ? 0 : static_cast<double>(numbers[0]) / 1e6 - probe.started;
    r.peakKb = probe.peakKb;
    return r;
}

} // namespace

std::vector<Result> startupBenchmark(const Options& options,
                                     const std::filesystem::path& binaries) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<double> times, memory, textTimes;
    // A start takes some 20 ms and the machine's noise is of that order: many
    // rounds, each running the three in turn, every other one in reverse, so
    // that neither the noise nor the place in a round favours one program.
    for (int i = 0; i < (options.tiny ? 1 : 41); ++i) {
        Run program, minimal, text;
        if (i % 2 == 0) {
            program = runOnce(binaries / "startup_probe");
            minimal = runOnce(binaries / "minimal_window");
            text = runOnce(binaries / "minimal_text_window");
        } else {
            text = runOnce(binaries / "minimal_text_window");
            minimal = runOnce(binaries / "minimal_window");
            program = runOnce(binaries / "startup_probe");
        }
        times.push_back(program.seconds / std::max(minimal.seconds, 1e-6));
        memory.push_back(program.peakKb / std::max(minimal.peakKb, 1.0));
        textTimes.push_back(program.seconds / std::max(text.seconds, 1e-6));
    }
    // The empty window draws no text and so never initialises fontconfig,
    // which every window with a caption must; the second baseline does.
    return {{"start-up time", median(times), "ratio", 1.3, "to the window shown, offscreen"},
            {"start-up memory", median(memory), "ratio", 1.3, "peak resident memory"},
            {"start-up time (vs one label)", median(textTimes), "ratio", 1.15,
             "baseline loads the fonts too"}};
}

} // namespace bench
