#pragma once

#include "folder_source.h"

#include <string>

namespace platform {

// Folders of the local file system. The drives are the mounted file systems a
// user browses: the root first, then home and removable media, each named by
// its mount point.
class SystemFolders : public editor::FolderSource {
  public:
    explicit SystemFolders(std::string mountTable = "/proc/self/mounts");
    std::vector<editor::Text> drives() override;
    bool canOpen(const editor::Text& folder) override;
    std::vector<editor::Text> subfolders(const editor::Text& folder) override;
    std::optional<std::vector<editor::Text>> fileNames(const editor::Text& folder) override;
    editor::Text currentFolder() override;

  private:
    std::string mountTable_;
};

// The mount points of a mount table (as /proc/self/mounts writes it) that a
// user browses, the root first.
std::vector<std::string> browsableMounts(const std::string& table);

} // namespace platform
