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
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kLinkHops = 40;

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

// The file a target names once the links it is are followed: replacing the
// link itself would cut it off from the file it stands for. A relative link
// is taken from the link's own folder.
Result<std::filesystem::path> followLinks(std::filesystem::path target) {
    for (int hop = 0; hop < kLinkHops; ++hop) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        std::error_code ec;
        const std::filesystem::path to = std::filesystem::read_symlink(target, ec);
        if (ec)
            return Error{Error::Kind::CreateOutput, target, ec.value()};
        target = to.is_absolute() ? to : target.parent_path() / to;
    }
    return Error{Error::Kind::CreateOutput, target, ELOOP};
}

// A file someone made read-only is theirs to keep, even where the system
// would let us replace it (its folder is writable, or we are root).
bool readOnly(const std::filesystem::path& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return (st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0;
}

} // namespace

OutputFile::~OutputFile() {
    discard();
}

Error OutputFile::fail(Error::Kind kind, int cause) {
    discard();
    return Error{kind, target_, cause};
}

Status OutputFile::open(const std::filesystem::path& target) {
    discard();
    target_ = target;
    if (target.empty())
        return fail(Error::Kind::CreateOutput, ENOENT);
    if (!namesOneFile(target))
        return fail(Error::Kind::CreateOutput, kNulInPath);
    auto followed = followLinks(target);
    if (!followed)
        return followed.error();
    target_ = *followed;
    if (!target_.has_filename())
        return fail(Error::Kind::CreateOutput, EISDIR);
    if (readOnly(target_))
        return fail(Error::Kind::ReadOnlyOutput, EACCES);
    std::filesystem::path folder = target_.parent_path();
    if (folder.empty())
        folder = ".";
    // A hidden name beside the target, so the rename stays within one file
    // system. The system applies the umask to the 0666 by itself, and O_EXCL
    // never opens a file someone else put there.
    // The temporary's name is the target's, cut where the longest name a
    // folder takes would be passed, so a target of such a name can be written.
    const std::string targetName = target_.filename().string();
    const std::size_t room = kLongestName - 2 - kRandomChars;
    const std::string prefix = "." + targetName.substr(0, std::min(targetName.size(), room)) + ".";
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        std::string name = prefix;
        if (!appendRandomName(name))
            return fail(Error::Kind::CreateOutput, errno);
        const std::filesystem::path candidate = folder / name;
        const int fd = openFile(candidate, O_CREAT | O_EXCL | O_WRONLY, 0666);
        if (fd >= 0) {
            fd_ = fd;
            temporary_ = candidate;
            buffer_.reserve(kBufferSize);
            return done();
        }
        if (errno != EEXIST)
            return fail(Error::Kind::CreateOutput, errno);
    }
    return fail(Error::Kind::CreateOutput, EEXIST);
}

Status OutputFile::writeAll(std::string_view bytes) {
    const auto status = formats::writeAll(
        fd_, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, target_);
    if (!status)
        discard();
    return status;
}

Status OutputFile::flush() {
    auto status = writeAll(buffer_);
    if (status)
        buffer_.clear();
    return status;
}

Status OutputFile::write(std::string_view bytes) {
    if (fd_ < 0)
        return Error{Error::Kind::WriteOutput, target_, EBADF};
    if (buffer_.size() + bytes.size() > kBufferSize) {
        if (auto status = flush(); !status)
            return status;
    }
    // Large blocks go straight to the file instead of through the buffer.
    if (bytes.size() >= kBufferSize)
        return writeAll(bytes);
    buffer_.append(bytes);
    return done();
}

Status OutputFile::commit() {
    if (fd_ < 0)
        return Error{Error::Kind::WriteOutput, target_, EBADF};
    if (auto status = flush(); !status)
        return status;
    // A file that replaces an older one keeps its mode; a new one keeps the
    // mode it was created with.
    struct stat older;
    if (::stat(target_.c_str(), &older) == 0 && S_ISREG(older.st_mode) &&
        ::fchmod(fd_, older.st_mode & 07777) != 0)
        return fail(Error::Kind::WriteOutput, errno);
    if (::fsync(fd_) != 0)
        return fail(Error::Kind::WriteOutput, errno);
    int fd = fd_;
    fd_ = -1;
    // On a failure from here on, fail() removes the temporary file.
    if (::close(fd) != 0)
        return fail(Error::Kind::WriteOutput, errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return fail(Error::Kind::WriteOutput, errno);
    temporary_.clear();
    return done();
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
