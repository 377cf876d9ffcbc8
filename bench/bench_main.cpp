// `make bench`: every benchmark, one line each, `name: value (goal)`.
#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Arguments: --tiny, and names of benchmarks to run (all when none is named).
    bench::Options options;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tiny") == 0)
            options.tiny = true;
        else
            only.push_back(argv[i]);
    }
    // With no names given every benchmark runs; a name that matches none is simply never run.
    auto wanted = [&](const char* name) {
        return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
    };
    // Programs that the preview, start-up and xcursor benchmarks launch are looked for next to
    // this executable, found through /proc/self/exe whatever the working directory.
    const auto binaries = std::filesystem::canonical("/proc/self/exe").parent_path();

    std::vector<bench::Result> all;
    auto run = [&](std::vector<bench::Result> results) {
        for (const auto& r : results) {
            // A goal above 1e8 marks a result that has none; it is printed as such and left out of
            // the tally.
            const std::string goal = r.goal > 1e8 ? "no goal" : "goal <= " + bench::figure(r.goal);
            std::printf("%s: %s %s (%s)%s%s\n", r.name.c_str(), bench::figure(r.value).c_str(),
                        r.unit.c_str(), goal.c_str(), r.note.empty() ? "" : "  ", r.note.c_str());
            // Flushed line by line, so progress shows even when the output is piped.
            std::fflush(stdout);
            all.push_back(r);
        }
    };
    if (wanted("create"))
        run(bench::createBenchmark(options));
    if (wanted("decode"))
        run(bench::decodeBenchmark(options));
    if (wanted("preview"))
        run(bench::previewBenchmark(options, binaries));
    if (wanted("start-up"))
        run(bench::startupBenchmark(options, binaries));
    if (wanted("folder"))
        run(bench::folderBenchmark(options));
    if (wanted("xcursor"))
        run(bench::xcursorBenchmark(options, binaries));
    if (wanted("install"))
        run(bench::installBenchmark(options));

    // Counts results within their goal among those that have one; the exit status is 0 whatever
    // the count.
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
