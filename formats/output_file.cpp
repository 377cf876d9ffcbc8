#include "output_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace formats {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// The mode the finished file gets: an older file's own, else the usual one.
mode_t finalMode(const std::filesystem::path& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

OutputFile::~OutputFile() {
    discard();
}

bool OutputFile::fail(int error, const std::filesystem::path& path) {
    if (error_ == 0) {
        error_ = error;
        errorPath_ = path;
    }
    discard();
    return false;
}

bool OutputFile::open(const std::filesystem::path& target) {
    discard();
    error_ = 0;
    target_ = target;
    if (target.empty() || !target.has_filename())
        return fail(target.empty() ? ENOENT : EISDIR, target);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    std::string pattern = (folder / hidden).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return fail(errno, target);
    fd_ = fd;
    temporary_ = name.data();
    buffer_.reserve(kBufferSize);
    return true;
}

bool OutputFile::writeAll(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC, target_);
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool OutputFile::flush() {
    if (!writeAll(buffer_))
        return false;
    buffer_.clear();
    return true;
}

bool OutputFile::write(std::string_view bytes) {
    if (fd_ < 0)
        return false;
    if (buffer_.size() + bytes.size() > kBufferSize && !flush())
        return false;
    // Large blocks go straight to the file instead of through the buffer.
    if (bytes.size() >= kBufferSize)
        return writeAll(bytes);
    buffer_.append(bytes);
    return true;
}

bool OutputFile::commit() {
    if (fd_ < 0 || !flush())
        return false;
    if (::fchmod(fd_, finalMode(target_)) != 0 || ::fsync(fd_) != 0)
        return fail(errno, target_);
    int fd = fd_;
    fd_ = -1;
    // On a failure from here on, fail() removes the temporary file.
    if (::close(fd) != 0)
        return fail(errno, target_);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return fail(errno, target_);
    temporary_.clear();
    return true;
}

void OutputFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    buffer_.clear();
}

} // namespace formats
