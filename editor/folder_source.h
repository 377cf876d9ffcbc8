#pragma once

#include "text.h"

#include <optional>
#include <vector>

namespace editor {

// Drives and folders. On a system without drive letters a drive is a
// mounted file system, named by its mount point.
class FolderSource {
  public:
    virtual ~FolderSource() = default;
    // Read afresh on each call; the drive list keeps what it was given.
    virtual std::vector<Text> drives() = 0;
    virtual bool canOpen(const Text& folder) = 0;
    virtual std::vector<Text> subfolders(const Text& folder) = 0;
    // The names of the files (not folders) in a folder; nothing when it cannot be read.
    virtual std::optional<std::vector<Text>> fileNames(const Text& folder) = 0;
    // The program's current folder, where browsing starts.
    virtual Text currentFolder() = 0;
};

} // namespace editor
