#include "output_file.h"

#include "file_access.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace formats {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;
// Clashes with ten random characters are all but impossible; the bound only
// stops a loop should the folder keep answering "exists".
constexpr int kNameTries = 100;
constexpr std::size_t kRandomChars = 10;
// The longest file name most Linux file systems take (NAME_MAX).
constexpr std::size_t kLongestName = 255;

// Appends random letters and digits; false, with errno set, when the system
// has no random bytes to give.
bool appendRandomName(std::string& name) {
    static constexpr char kChars[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::array<unsigned char, kRandomChars> bytes;
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    for (unsigned char b : bytes)
        name.push_back(kChars[b % (sizeof kChars - 1)]);
    return true;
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
    if (!namesOneFile(target))
        return fail(EINVAL, target);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    // A hidden name beside the target, so the rename stays within one file
    // system. The system applies the umask to the 0666 by itself, and O_EXCL
    // never opens a file someone else put there.
    // The temporary's name is the target's, cut where the longest name a
    // folder takes would be passed, so a target of such a name can be written.
    const std::string targetName = target.filename().string();
    const std::size_t room = kLongestName - 2 - kRandomChars;
    const std::string prefix = "." + targetName.substr(0, std::min(targetName.size(), room)) + ".";
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        std::string name = prefix;
        if (!appendRandomName(name))
            return fail(errno, target);
        const std::filesystem::path candidate = folder / name;
        const int fd = openFile(candidate, O_CREAT | O_EXCL | O_WRONLY, 0666);
        if (fd >= 0) {
            fd_ = fd;
            temporary_ = candidate;
            buffer_.reserve(kBufferSize);
            return true;
        }
        if (errno != EEXIST)
            return fail(errno, target);
    }
    return fail(EEXIST, target);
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
    // A file that replaces an older one keeps its mode; a new one keeps the
    // mode it was created with.
    struct stat older;
    if (::stat(target_.c_str(), &older) == 0 && S_ISREG(older.st_mode) &&
        ::fchmod(fd_, older.st_mode & 07777) != 0)
        return fail(errno, target_);
    if (::fsync(fd_) != 0)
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
