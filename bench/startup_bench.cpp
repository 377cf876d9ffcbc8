// Time from starting the program (offscreen) to its window being shown, and
// its peak memory, against a minimal Qt Widgets program in the same tree.
#include "bench_support.h"

#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace bench {
namespace {

struct Run {
    double seconds = 0;
    double peakKb = 0;
};

double monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

Run runOnce(const std::filesystem::path& program) {
    int out[2];
    if (::pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    const double start = monotonic();
    posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char text[64] = {};
    const ssize_t n = ::read(out[0], text, sizeof text - 1);
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Run r;
    r.seconds = n > 0 ? std::atof(text) - start : 0;
    r.peakKb = static_cast<double>(usage.ru_maxrss);
    return r;
}

} // namespace

std::vector<Result> startupBenchmark(const Options& options,
                                     const std::filesystem::path& binaries) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<double> times, memory, textTimes;
    for (int i = 0; i < (options.tiny ? 1 : 15); ++i) {
        const Run program = runOnce(binaries / "startup_probe");
        const Run minimal = runOnce(binaries / "minimal_window");
        const Run text = runOnce(binaries / "minimal_text_window");
        times.push_back(program.seconds / std::max(minimal.seconds, 1e-6));
        memory.push_back(program.peakKb / std::max(minimal.peakKb, 1.0));
        textTimes.push_back(program.seconds / std::max(text.seconds, 1e-6));
    }
    // The empty window draws no text and so never initialises fontconfig,
    // which every window with a caption must; the second baseline does.
    return {{"start-up time", median(times), "ratio", 1.3, "to the window shown, offscreen"},
            {"start-up memory", median(memory), "ratio", 1.3, "peak resident memory"},
            {"start-up time (vs one label)", median(textTimes), "ratio", 1.3,
             "baseline loads the fonts too"}};
}

} // namespace bench
