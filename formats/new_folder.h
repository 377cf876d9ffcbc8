#pragma once

#include "error.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

struct NamedFile {
    std::string name; // a file name, without a folder
    std::span<const std::uint8_t> bytes;
};

// The name tried at the n-th attempt (from 1) for a new folder: the name
// itself, then "name (2)", "name (3)" …, each cut at a whole character to the
// 255 bytes that a file name may hold.
std::string folderNameCandidate(std::string_view name, unsigned attempt);

// Makes a new folder in `parent`, named `name` or the first candidate that
// names nothing yet, and writes the files into it. Nothing that exists is
// ever replaced. All or nothing: after a failure, no file and no folder it
// made is left. The folder made, or CreateOutput (path: the folder or file
// that could not be made) or WriteOutput (path: the file).
Result<std::filesystem::path> writeNewFolder(const std::filesystem::path& parent,
                                             std::string_view name,
                                             const std::vector<NamedFile>& files);

} // namespace formats
