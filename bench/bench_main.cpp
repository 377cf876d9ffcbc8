// `make bench`: every benchmark, one line each, `name: value (goal)`.
#include "bench_support.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bench::Options options;
    for (int i = 1; i < argc; ++i)
        options.tiny = options.tiny || std::strcmp(argv[i], "--tiny") == 0;
    const auto binaries = std::filesystem::canonical("/proc/self/exe").parent_path();

    std::vector<bench::Result> all;
    auto run = [&](std::vector<bench::Result> results) {
        for (const auto& r : results) {
            std::printf("%s: %.4g %s (goal <= %g%s)%s%s\n", r.name.c_str(), r.value, r.unit.c_str(),
                        r.goal > 1e8 ? 0.0 : r.goal, r.goal > 1e8 ? ", none" : "",
                        r.note.empty() ? "" : "  ", r.note.c_str());
            std::fflush(stdout);
            all.push_back(r);
        }
    };
    run(bench::createBenchmark(options));
    run(bench::decodeBenchmark(options));
    run(bench::previewBenchmark(options));
    run(bench::startupBenchmark(options, binaries));
    run(bench::folderBenchmark(options));

    int within = 0, held = 0;
    for (const auto& r : all) {
        if (r.goal > 1e8)
            continue;
        ++held;
        within += r.withinGoal();
    }
    std::printf("%d of %d within goal\n", within, held);
    return 0;
}
