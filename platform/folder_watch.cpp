#include "folder_watch.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

namespace platform {
using editor::Text;
using editor::toPath;

namespace {

// Names coming and going, and the folder itself going away. Changes inside a
// file leave the lists as they are.
constexpr std::uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                  IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

SystemFolderWatch::SystemFolderWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

SystemFolderWatch::~SystemFolderWatch() {
    if (fd_ >= 0)
        close(fd_);
}

void SystemFolderWatch::watch(const Text& folder) {
    if (fd_ < 0 || (folder == folder_ && watch_ >= 0))
        return;
    if (watch_ >= 0)
        inotify_rm_watch(fd_, watch_);
    folder_ = folder;
    // A folder that cannot be watched (no permission, the system's limit of
    // watches reached) is shown all the same, only not followed.
    watch_ = inotify_add_watch(fd_, toPath(folder).c_str(), kEvents);
}

bool SystemFolderWatch::takeChanges() {
    bool ours = false;
    alignas(inotify_event) char buffer[16 * 1024];
    while (fd_ >= 0) {
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(got);) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            at += sizeof event + event.len;
            // Events of a folder followed before still arrive after it was left.
            if (event.mask & IN_Q_OVERFLOW)
                ours = true;
            else if (event.wd == watch_ && watch_ >= 0) {
                ours = true;
                if (event.mask & IN_IGNORED) // the folder is gone: watch it anew if it returns
                    watch_ = -1;
            }
        }
    }
    return ours;
}

} // namespace platform
