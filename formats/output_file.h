#pragma once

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
class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    bool open(const std::filesystem::path& target);
    bool write(std::string_view bytes);
    bool commit();
    void discard();

    bool isOpen() const { return fd_ >= 0; }
    // The system's reason for the first failure, and the path it concerned.
    int error() const { return error_; }
    const std::filesystem::path& errorPath() const { return errorPath_; }

  private:
    bool flush();
    bool writeAll(std::string_view bytes);
    bool fail(int error, const std::filesystem::path& path);

    int fd_ = -1;
    int error_ = 0;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::filesystem::path errorPath_;
    std::string buffer_;
};

} // namespace formats
