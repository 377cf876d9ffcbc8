#pragma once

#include "error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <sys/types.h>
#include <vector>

namespace formats {

// Every open, read and length of a file goes through here, so that all agree
// on interrupted calls, on what is not a regular file and on how a failure
// is told: as a value, with the system's errno.

// False for an empty path and for one holding a NUL byte, which the system
// would cut short there, naming another file than the text shows.
bool namesOneFile(const std::filesystem::path& path);

// Opens a file, retrying a call interrupted by a signal. The descriptor, or
// -1 with errno set (kNulInPath for a path that holds a NUL).
int openFile(const std::filesystem::path& path, int flags, mode_t mode = 0);

// Writes all of `bytes` to an open file, retrying a call interrupted by a
// signal or cut short. A failure is WriteOutput for `path`, with the errno, or
// ENOSPC when the system wrote nothing without saying why.
Status writeAll(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& path);

// Whether two paths lead to one file, by device and inode, whatever names,
// hard links or symbolic links lead there: a writer that is about to replace
// `b` asks it of each file it reads. A path that names no file yet (ENOENT,
// ENOTDIR) is no other file. Any other reason a path cannot be looked at is a
// ReadFile error naming that path, with its errno.
Result<bool> sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// A file opened for reading, closed on every path. The open never waits: a
// FIFO or a device named like a file would otherwise block for good.
class InputFile {
  public:
    explicit InputFile(const std::filesystem::path& path);
    ~InputFile();
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // errno of the first failure (or kNotRegularFile, kNulInPath), 0 while
    // there was none.
    int error() const { return error_; }

    // The length of a regular file; a folder (EISDIR), FIFO or device
    // (kNotRegularFile) is refused.
    std::optional<std::uint64_t> length();

    // The next `count` bytes, fewer only at the end of the file.
    Result<std::vector<std::uint8_t>> readUpTo(std::size_t count,
                                               const std::filesystem::path& path);

    // Up to `size` bytes into `buffer`: their number, 0 at the end, or -1 on
    // failure. Call length() first.
    ssize_t read(char* buffer, std::size_t size);

  private:
    int fd_ = -1;
    int error_ = 0;
};

// The whole of a regular file of at most `limit` bytes; a longer one is not
// read (TooLarge, EFBIG). A file that shrinks while it is read is read as it
// now is.
Result<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path,
                                                std::uint64_t limit);

} // namespace formats
