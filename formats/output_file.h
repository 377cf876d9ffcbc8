#pragma once

#include "error.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace formats {

// A file that replaces its target only once it is complete.
//
// The bytes go to a temporary file in the target's folder; commit() flushes
// them to disk and renames the temporary over the target in one step. Until
// then, and after any failure, an older file at the target stays untouched,
// and the temporary is removed. The finished file keeps the older file's mode;
// a new one gets 0666 less the umask, as any new file does.
//
// A target that is a symbolic link stays one: the file it points to is
// replaced, in that file's folder. A target that may not be written (no write
// permission, or none for anyone) is refused, as cp refuses it.
//
// Failures are CreateOutput (open), WriteOutput (write, commit) or
// ReadOnlyOutput; after one, the file is discarded.
class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    Status open(const std::filesystem::path& target);
    Status write(std::string_view bytes);
    Status commit();
    void discard();

    bool isOpen() const { return fd_ >= 0; }
    // The file that commit() replaces: the target, or what its link points to.
    const std::filesystem::path& destination() const { return target_; }

  private:
    Status flush();
    Status writeAll(std::string_view bytes);
    Error fail(Error::Kind kind, int cause);

    int fd_ = -1;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::string buffer_;
};

} // namespace formats
