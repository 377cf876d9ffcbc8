// Runs one of the probe programs and collects what it printed.
#include "bench_support.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn, so every probe inherits this process's environment, including
// QT_QPA_PLATFORM set by the benchmarks.
extern char** environ;

namespace bench {

ProbeRun runProbe(const std::filesystem::path& program, const std::vector<std::string>& args) {
    ProbeRun run;
    int out[2];
    if (::pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child writes its standard output into the pipe and does not keep the read end.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string path = program.string();
    std::vector<char*> argv = {const_cast<char*>(path.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Taken just before the spawn; runOnce subtracts it from the time the probe prints.
    run.started = seconds();
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char buffer[256];
    // The pipe is drained before waiting, so a child that fills it is not left blocked.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    // On a failed spawn the result has empty output and peakKb 0.
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    // On Linux, ru_maxrss is given in kilobytes.
    run.peakKb = static_cast<double>(usage.ru_maxrss);
    return run;
}

std::vector<long long> wholeNumbers(const std::string& text) {
    std::vector<long long> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        long long v = 0;
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec == std::errc())
            out.push_back(v);
        // Where no number starts, skip one character. For example, "12 34\n" gives {12, 34}, and a
        // leading minus is parsed as a sign.
        p = next == p ? p + 1 : next;
    }
    return out;
}

} // namespace bench
