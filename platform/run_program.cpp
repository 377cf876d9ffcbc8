/*
 * Runs an outside program without a shell and collects what it prints. runProgram resolves a bare
 * name through findProgram's PATH search, makes two close-on-exec pipes owned by Pipes, and starts
 * the child with posix_spawn, with stdin from /dev/null and stdout and stderr on the pipes' write
 * ends. It then closes those write ends, reads both pipes under one deadline in readUntilClosed,
 * kills the child if time ran out, and reaps it. Every failure comes back as a RunProgram error
 * built by failure.
 */
#include "run_program.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The current environment, passed whole to the child.
extern char** environ;

namespace platform {
namespace {

// The cap on kept standard output; the error text is trimmed against it as well.
constexpr std::size_t kMaxOutput = 64 * 1024;

formats::Error failure(const std::filesystem::path& program, int systemError,
                       std::string line = {}) {
    // A systemError of 0 marks a program that ran but failed, and detail then holds its last error
    // line.
    formats::Error e{formats::Error::Kind::RunProgram, program, systemError};
    e.detail = std::move(line);
    return e;
}

// The last line that is not blank, without its line end.
std::string lastLine(const std::string& text) {
    // For "a\nb\n\n", end is 2 (the 'b') and the newline before it is at 1, so start is 2 and the
    // line is "b".
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos)
        return {};
    const std::size_t newline = text.find_last_of('\n', end);
    const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
    return text.substr(start, end + 1 - start);
}

// The two pipes, whose ends are closed on every path.
struct Pipes {
    std::array<int, 2> output{-1, -1};
    std::array<int, 2> errors{-1, -1};
    // Every end still open when the object goes out of scope is closed, so an early return in
    // runProgram leaks no descriptor; closeEnd sets -1 so no end is closed twice.
    ~Pipes() {
        for (int fd : {output[0], output[1], errors[0], errors[1]})
            if (fd >= 0)
                ::close(fd);
    }
    static void closeEnd(int& fd) {
        ::close(fd);
        fd = -1;
    }
};

// Reads both pipes until the program closes them or the time is up. Of the
// output the start is kept, of the errors the end, which holds the line wanted.
bool readUntilClosed(Pipes& pipes, std::string& output, std::string& errors, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
    char buffer[4096];
    while (pipes.output[0] >= 0 || pipes.errors[0] >= 0) {
        // The time left is recomputed each round, so the whole wait stays within `seconds` however
        // many reads it takes; less than a millisecond left rounds to 0 and counts as expired.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        // A closed pipe holds fd -1, which poll ignores, so only the pipes still open are waited
        // on.
        std::array<pollfd, 2> fds{pollfd{pipes.output[0], POLLIN, 0},
                                  pollfd{pipes.errors[0], POLLIN, 0}};
        const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        // A return of 0 means the time ran out; any other poll error also ends the reading as if
        // time had run out.
        if (ready <= 0)
            return false;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // revents also reports a hang-up, and read then returns 0, which closes that end.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            int& fd = i == 0 ? pipes.output[0] : pipes.errors[0];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // An interrupted read skips this pipe for the round; poll reports it again in the next
            // one.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                Pipes::closeEnd(fd);
                continue;
            }
            std::string& text = i == 0 ? output : errors;
            text.append(buffer, static_cast<std::size_t>(n));
            // Output keeps its first 64 KiB and drops the rest, but reading goes on so the child
            // never blocks on a full pipe.
            if (i == 0 && text.size() > kMaxOutput)
                text.resize(kMaxOutput);
            // Error text over 64 KiB is cut to its last 4 KiB (65536 / 16 = 4096), so the last
            // line survives.
            if (i == 1 && text.size() > kMaxOutput)
                text.erase(0, text.size() - kMaxOutput / 16);
        }
    }
    return true;
}

} // namespace

// An empty name, or one containing '/', is never searched for here.
std::optional<std::filesystem::path> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string::npos)
        return std::nullopt;
    const std::string folders = path;
    // The condition start <= size lets a trailing ':' produce a final empty entry, which end >
    // start skips, as it skips a leading or doubled ':'. For "/bin::/usr/bin", the folders tried
    // are /bin and /usr/bin.
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        if (end > start) {
            const std::filesystem::path candidate =
                std::filesystem::path(folders.substr(start, end - start)) / name;
            struct stat st;
            // Only a regular file this process may execute counts, so a folder with that name is
            // passed over.
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

formats::Result<std::string> runProgram(const std::vector<std::string>& arguments, double seconds) {
    // With no arguments there is nothing to run, and the error carries an empty path.
    if (arguments.empty())
        return failure({}, ENOENT);
    const std::string& name = arguments.front();
    std::filesystem::path program = name;
    if (name.find('/') == std::string::npos) {
        const auto found = findProgram(name);
        if (!found)
            return failure(program, ENOENT);
        program = *found;
    }

    Pipes pipes;
    if (::pipe2(pipes.output.data(), O_CLOEXEC) != 0 ||
        ::pipe2(pipes.errors.data(), O_CLOEXEC) != 0)
        return failure(program, errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Stdin comes from /dev/null, so a program that reads input gets end of file instead of
    // waiting.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipes.output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipes.errors[1], STDERR_FILENO);
    // argv needs writable char pointers, so the arguments are copied into words, which lives until
    // after posix_spawn.
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int started =
        ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends must close here; while they stay open, the pipes never reach end of
    // file and reading would last until the deadline.
    Pipes::closeEnd(pipes.output[1]);
    Pipes::closeEnd(pipes.errors[1]);
    // posix_spawn returns its error number rather than setting errno.
    if (started != 0)
        return failure(program, started);

    std::string output, errors;
    const bool closed = readUntilClosed(pipes, output, errors, seconds);
    if (!closed)
        ::kill(child, SIGKILL); // the child this call started, and no other
    int status = 0;
    // The child is reaped on every path after it starts, including a timeout, so no zombie is
    // left; a wait interrupted by a signal is retried.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!closed)
        return failure(program, ETIMEDOUT);
    // Death by a signal or a nonzero exit gives systemError 0, with the last line of standard
    // error as detail.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return failure(program, 0, lastLine(errors));
    return output;
}

} // namespace platform
