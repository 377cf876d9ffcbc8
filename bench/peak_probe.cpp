// peak_probe PROGRAM ARGS...: runs PROGRAM and prints its wall time in
// microseconds, its peak resident memory in KiB and its exit status.
//
// A child's peak memory as wait4 reports it is at least that of whoever
// started it: exec records the memory the process had before, and a child
// made by fork or posix_spawn starts with its parent's. Started from this
// small program, the figure is the program's own, not the benchmark's.
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    if (pid < 0)
        return 2;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return 2;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    std::printf("%lld %ld %d\n", static_cast<long long>(micros), usage.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128);
    return 0;
}
