#pragma once

#include "ani_writer.h"
#include "desktop_cursors.h"
#include "folder_source.h"
#include "new_folder.h"
#include "picture.h"
#include "text.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

class PictureBox;

// What the editor needs of the window it lives in.
class WindowOps {
  public:
    virtual ~WindowOps() = default;
    // Runs the handlers of the user actions that are waiting, then returns.
    virtual void pumpEvents() = 0;
    // Like pumpEvents, but also runs those that arrive within `seconds`, and
    // sleeps while none do; returns early when the program ends.
    virtual void waitForEvents(double seconds) = 0;
    // Closes the window and ends the program; no further handler runs.
    virtual void endProgram() = 0;
    // Tells the user something in one short message.
    virtual void showMessage(const Text& message) = 0;
    // Tells the user something and offers these buttons: the one pressed
    // (counted from 0), or none when the message was closed otherwise.
    virtual std::optional<std::size_t> askChoice(const Text& message,
                                                 const std::vector<Text>& buttons) = 0;
    // Puts what was painted into this box on screen now, without running any handler.
    virtual void showPainted(const PictureBox&) {}
};

// A monotonic clock in seconds, and a wait on it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double now() = 0;
    virtual void sleepUntil(double deadline) = 0;
};

// Follows the folder shown on disk, so that the lists can show what appears
// in it or vanishes from it. The program's event loop tells the form of such
// a change through Form1::folderContentsChanged.
class FolderWatch {
  public:
    virtual ~FolderWatch() = default;
    // Follows this folder from now on, in place of the one before.
    virtual void watch(const Text& folder) = 0;
};

// For an editor whose folders never change under it.
inline FolderWatch& noFolderWatch() {
    struct Nothing : FolderWatch {
        void watch(const Text&) override {}
    };
    static Nothing nothing;
    return nothing;
}

// Reads picture files of other kinds than icons and cursors.
class PictureLoader {
  public:
    virtual ~PictureLoader() = default;
    virtual std::optional<Picture> load(const std::filesystem::path& path) = 0;
};

// Makes new folders of files: an opened animation's frames are unpacked there.
class NewFolders {
  public:
    virtual ~NewFolders() = default;
    // As formats::writeNewFolder: a free name made from `name`, all or nothing.
    virtual formats::Result<std::filesystem::path>
    create(const std::filesystem::path& parent, std::string_view name,
           const std::vector<formats::NamedFile>& files) = 0;
};

// The file system's.
inline NewFolders& systemNewFolders() {
    struct System : NewFolders {
        formats::Result<std::filesystem::path>
        create(const std::filesystem::path& parent, std::string_view name,
               const std::vector<formats::NamedFile>& files) override {
            return formats::writeNewFolder(parent, name, files);
        }
    };
    static System system;
    return system;
}

// The pointer theme the user has chosen on this desktop, read afresh on each
// call: a new theme falls back on it, so that every pointer it lacks stays as
// the user knows it.
class CurrentCursorTheme {
  public:
    virtual ~CurrentCursorTheme() = default;
    // The theme's name, or empty when the desktop does not say.
    virtual std::string name() = 0;
};

struct Platform {
    WindowOps& window;
    Clock& clock;
    FolderSource& folders;
    PictureLoader& pictures;
    // Where the create command reads the frame files.
    formats::FrameSource& frames = formats::systemFrames();
    FolderWatch& folderWatch = noFolderWatch();
    NewFolders& newFolders = systemNewFolders();
    // Where the animation is installed as a pointer, and how it is turned on.
    DesktopCursors& desktopCursors = noDesktopCursors();
};

} // namespace editor
