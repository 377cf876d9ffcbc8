/*
 * Makes a new folder under a parent and fills it with files without touching anything that exists.
 * mkdir claims the first candidate name that is free ("name", "name (2)" …), and each file is
 * opened with O_EXCL. When any file fails, the files written so far are unlinked and the folder is
 * removed again.
 */
#include "new_folder.h"

#include "file_access.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace formats {
namespace {

constexpr std::size_t kNameMax = 255;
// Beyond this many taken names something else is wrong.
constexpr unsigned kMaxAttempts = 1000;

// UTF-8 continuation bytes match 10xxxxxx; a cut before one would split a character.
bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

Result<std::filesystem::path> makeFreeFolder(const std::filesystem::path& parent,
                                             std::string_view name) {
    // mkdir is the atomic claim: EEXIST moves on to the next candidate, and any other error stops.
    // After 1000 taken names, the original name is reported with EEXIST.
    for (unsigned attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const std::filesystem::path folder = parent / folderNameCandidate(name, attempt);
        if (!namesOneFile(folder))
            return Error{Error::Kind::CreateOutput, folder, kNulInPath};
        if (::mkdir(folder.c_str(), 0777) == 0)
            return folder;
        if (errno != EEXIST)
            return Error{Error::Kind::CreateOutput, folder, errno};
    }
    return Error{Error::Kind::CreateOutput, parent / std::string(name), EEXIST};
}

// Writes a file that did not exist; after a failure it is gone again.
Status writeNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // O_EXCL fails on an existing name, including two entries in `files` with the same name, which
    // rolls back the whole folder.
    const int fd = openFile(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return Error{Error::Kind::CreateOutput, path, errno};
    Status status = writeAll(fd, bytes, path);
    // A close error is reported only when the writing succeeded and the error is not EINTR.
    if (::close(fd) != 0 && status && errno != EINTR)
        status = Error{Error::Kind::WriteOutput, path, errno};
    if (!status)
        ::unlink(path.c_str());
    return status;
}

} // namespace

// With name "Cursors" and attempt 3, the result is "Cursors (3)". For a 300-byte name at attempt
// 2, the suffix " (2)" leaves 251 bytes, moved back to the start of a character.
std::string folderNameCandidate(std::string_view name, unsigned attempt) {
    std::string suffix;
    if (attempt > 1) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, attempt).ptr;
        suffix = " (" + std::string(digits, end) + ")";
    }
    std::size_t keep = std::min(name.size(), kNameMax - suffix.size());
    // When the whole name fits, keep equals its size and nothing is moved back.
    while (keep > 0 && keep < name.size() && continuationByte(name[keep]))
        --keep;
    return std::string(name.substr(0, keep)) + suffix;
}

Result<std::filesystem::path> writeNewFolder(const std::filesystem::path& parent,
                                             std::string_view name,
                                             const std::vector<NamedFile>& files) {
    auto folder = makeFreeFolder(parent, name);
    if (!folder)
        return folder;
    std::vector<std::filesystem::path> written;
    for (const NamedFile& file : files) {
        const std::filesystem::path path = *folder / file.name;
        if (Status status = writeNewFile(path, file.bytes); !status) {
            // writeNewFile has already removed the failed file, so the folder is empty again
            // before rmdir.
            for (const auto& w : written)
                ::unlink(w.c_str());
            ::rmdir(folder->c_str());
            return status.error();
        }
        written.push_back(path);
    }
    return folder;
}

} // namespace formats
