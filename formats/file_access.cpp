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
        errno = path.empty() ? ENOENT : EINVAL;
        return -1;
    }
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

InputFile::InputFile(const std::filesystem::path& path) {
    fd_ = openFile(path, O_RDONLY | O_NONBLOCK);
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
        error_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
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

FileBytes readWholeFile(const std::filesystem::path& path, std::uint64_t limit) {
    FileBytes out;
    InputFile file(path);
    const auto length = file.length();
    if (!length) {
        out.error = file.error();
        return out;
    }
    if (*length > limit) {
        out.error = EFBIG;
        return out;
    }
    out.bytes.resize(static_cast<std::size_t>(*length));
    std::size_t done = 0;
    while (done < out.bytes.size()) {
        const ssize_t n =
            file.read(reinterpret_cast<char*>(out.bytes.data()) + done, out.bytes.size() - done);
        if (n < 0) {
            out.bytes.clear();
            out.error = file.error();
            return out;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    out.bytes.resize(done);
    return out;
}

} // namespace formats
