#pragma once

#include "platform.h"

#include <string>

namespace editor {

// Folders of the local file system. The drives are the mounted file systems a
// user browses: the root first, then home and removable media, each named by
// its mount point.
class SystemFolders : public FolderSource {
  public:
    explicit SystemFolders(std::string mountTable = "/proc/self/mounts");
    std::vector<Text> drives() override;
    bool canOpen(const Text& folder) override;
    std::vector<Text> subfolders(const Text& folder) override;
    std::optional<std::vector<Text>> fileNames(const Text& folder) override;
    Text currentFolder() override;

  private:
    std::string mountTable_;
};

// The mount points of a mount table (as /proc/self/mounts writes it) that a
// user browses, the root first.
std::vector<std::string> browsableMounts(const std::string& table);

} // namespace editor
