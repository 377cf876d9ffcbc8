/*
 * Wraps the system's open, read, write and stat so that each retries a call a signal interrupted,
 * refuses a path the system would cut at a NUL, and reports failure as an Error value with the
 * errno. InputFile owns one descriptor and keeps the last errno; length() checks for a regular
 * file before anything is read. readWholeFile opens the file, checks its length against the limit,
 * then reads it with readUpTo. sameFile compares device and inode, taken through statusOf.
 */
#include "file_access.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace formats {

bool namesOneFile(const std::filesystem::path& path) {
    return !path.empty() && path.native().find('\0') == std::string::npos;
}

int openFile(const std::filesystem::path& path, int flags, mode_t mode) {
    // The system would read the name only up to a NUL: another file.
    if (!namesOneFile(path)) {
        // An empty path gets ENOENT, as the system's own open of "" would; kNulInPath is negative,
        // so it never matches a real errno.
        errno = path.empty() ? ENOENT : kNulInPath;
        return -1;
    }
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor from passing into programs started later through exec.
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

Status writeAll(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 with bytes still left would loop forever, so it becomes an ENOSPC
        // failure.
        if (n <= 0)
            return Error{Error::Kind::WriteOutput, path, n < 0 ? errno : ENOSPC};
        // A short write moves on: if 40 of 100 bytes are written, the next call writes the other
        // 60, starting at byte 40.
        written += static_cast<std::size_t>(n);
    }
    return done();
}

namespace {

// The file a path names, links followed: nothing when there is none, or why
// it cannot be looked at.
Result<std::optional<struct stat>> statusOf(const std::filesystem::path& path) {
    struct stat st;
    // An empty path names no file, so sameFile is false for it against any other path.
    if (path.empty())
        return std::optional<struct stat>{};
    if (!namesOneFile(path))
        return Error{Error::Kind::ReadFile, path, kNulInPath};
    if (::stat(path.c_str(), &st) == 0)
        return std::optional<struct stat>{st};
    // ENOTDIR means some part of the path is a file, so the path itself names nothing yet.
    if (errno == ENOENT || errno == ENOTDIR)
        return std::optional<struct stat>{};
    return Error{Error::Kind::ReadFile, path, errno};
}

} // namespace

Result<bool> sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    const auto first = statusOf(a);
    if (!first)
        return first.error();
    const auto second = statusOf(b);
    if (!second)
        return second.error();
    // Both files must exist; two missing paths are not one file.
    return *first && *second && (*first)->st_dev == (*second)->st_dev &&
           (*first)->st_ino == (*second)->st_ino;
}

InputFile::InputFile(const std::filesystem::path& path) {
    fd_ = openFile(path, O_RDONLY | O_NONBLOCK);
    // errno is saved at once, before any later call can overwrite it.
    error_ = fd_ < 0 ? errno : 0;
}

InputFile::~InputFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

InputFile::InputFile(InputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
    }
    return *this;
}

std::optional<std::uint64_t> InputFile::length() {
    if (fd_ < 0)
        return std::nullopt;
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
        error_ = errno;
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        // A folder reports EISDIR; a FIFO, device or socket reports kNotRegularFile.
        error_ = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
        return std::nullopt;
    }
    // O_NONBLOCK, which kept the open from waiting, changes nothing in how a
    // regular file reads, so it stays set.
    return static_cast<std::uint64_t>(st.st_size);
}

ssize_t InputFile::read(char* buffer, std::size_t size) {
    if (fd_ < 0)
        return -1;
    ssize_t n;
    do {
        n = ::read(fd_, buffer, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        error_ = errno;
    return n;
}

Result<std::vector<std::uint8_t>> InputFile::readUpTo(std::size_t count,
                                                      const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = read(reinterpret_cast<char*>(bytes.data()) + done, bytes.size() - done);
        if (n < 0)
            return Error{Error::Kind::ReadFile, path, error_};
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    // A file that shrank gives only what it still holds: 60 bytes read of 100 expected leaves 60.
    bytes.resize(done);
    return bytes;
}

Result<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path,
                                                std::uint64_t limit) {
    InputFile file(path);
    const auto length = file.length();
    if (!length)
        return Error{Error::Kind::ReadFile, path, file.error()};
    // The limit is checked before readUpTo allocates a buffer of the file's length.
    if (*length > limit)
        return Error{Error::Kind::TooLarge, path, EFBIG};
    return file.readUpTo(static_cast<std::size_t>(*length), path);
}

} // namespace formats
