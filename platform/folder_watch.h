#pragma once

#include "platform.h"

namespace platform {

// Follows one folder with inotify. Its descriptor turns readable when files or
// folders appear in the folder or vanish from it; takeChanges() then reads all
// that waits. Where the system offers no watching, nothing is followed.
class SystemFolderWatch : public editor::FolderWatch {
  public:
    SystemFolderWatch();
    ~SystemFolderWatch() override;
    SystemFolderWatch(const SystemFolderWatch&) = delete;
    SystemFolderWatch& operator=(const SystemFolderWatch&) = delete;

    void watch(const editor::Text& folder) override;
    // For the event loop to wait on; -1 when nothing can be followed.
    int descriptor() const { return fd_; }
    // Reads the events that wait, without blocking; true when one concerns
    // the folder followed now.
    bool takeChanges();

  private:
    int fd_ = -1;
    int watch_ = -1;
    editor::Text folder_;
};

} // namespace platform
