#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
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
// -1 with errno set (EINVAL for a path that holds a NUL).
int openFile(const std::filesystem::path& path, int flags, mode_t mode = 0);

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

    // errno of the first failure, 0 while there was none.
    int error() const { return error_; }

    // The length of a regular file; a folder (EISDIR), FIFO or device
    // (EINVAL) is refused.
    std::optional<std::uint64_t> length();

    // Up to `size` bytes into `buffer`: their number, 0 at the end, or -1 on
    // failure. Call length() first.
    ssize_t read(char* buffer, std::size_t size);

  private:
    int fd_ = -1;
    int error_ = 0;
};

// The whole of a regular file of at most `limit` bytes. `error` is 0 when it
// was read, EFBIG when it is longer than the limit (and not read), and the
// system's errno of any other failure. A file that shrinks while it is read
// is read as it now is.
struct FileBytes {
    std::vector<std::uint8_t> bytes;
    int error = 0;
};
FileBytes readWholeFile(const std::filesystem::path& path, std::uint64_t limit);

} // namespace formats
