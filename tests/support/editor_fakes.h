#pragma once

// Stand-ins for the window, the clock, the folders and the picture loader,
// for running the editor without a display.
#include "form1.h"
#include "platform.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace editor::testing {

class FakeWindow : public WindowOps {
  public:
    void pumpEvents() override {
        ++pumps;
        if (onPump)
            onPump(pumps);
    }
    // Time does not pass: the wait is recorded and the waiting actions run.
    void waitForEvents(double seconds) override {
        waits.push_back(std::lround(seconds * 1000));
        pumpEvents();
    }
    void endProgram() override { ended = true; }
    void showMessage(const Text& message) override { messages.push_back(message); }
    // Recorded like a message, with its buttons; the answer is `choice`.
    std::optional<std::size_t> askChoice(const Text& message,
                                         const std::vector<Text>& buttons) override {
        messages.push_back(message);
        choiceButtons.push_back(buttons);
        return choice;
    }
    void showPainted(const PictureBox& box) override {
        lastPainted = &box;
        if (onShowPainted)
            onShowPainted();
    }

    int pumps = 0;
    std::function<void(int)> onPump; // runs the user actions that wait at pump number n
    std::function<void()> onShowPainted;
    const PictureBox* lastPainted = nullptr;
    bool ended = false;
    std::vector<Text> messages;
    std::vector<std::vector<Text>> choiceButtons; // of each askChoice
    std::optional<std::size_t> choice;            // what the user presses there
    std::vector<long> waits;                      // milliseconds of each waitForEvents
};

// Time moves only when the editor sleeps.
class FakeClock : public Clock {
  public:
    double now() override { return time; }
    void sleepUntil(double deadline) override {
        sleeps.push_back(std::lround((deadline - time) * 1000));
        if (deadline > time)
            time = deadline;
        if (onSleep)
            onSleep();
    }
    double time = 1000;
    std::function<void()> onSleep; // sees the window as it stands during each wait
    std::vector<long> sleeps;      // milliseconds of each wait
};

// Folders as a set of paths; "/" and "/media/usb" are the drives.
class FakeFolders : public FolderSource {
  public:
    // Read afresh by the editor each time, so that a test can count the reads.
    std::vector<Text> drives() override {
        ++driveReads;
        return driveList;
    }
    bool canOpen(const Text& folder) override {
        return folders.count(folder) && !unreadable.count(folder);
    }
    std::vector<Text> subfolders(const Text& folder) override {
        ++subfolderReads;
        std::vector<Text> out;
        for (const Text& f : folders)
            if (f != folder && f.rfind(folder, 0) == 0)
                out.push_back(f);
        return out;
    }
    std::optional<std::vector<Text>> fileNames(const Text& folder) override {
        if (!canOpen(folder))
            return std::nullopt;
        auto it = files.find(folder);
        return it == files.end() ? std::vector<Text>{} : it->second;
    }
    Text currentFolder() override { return current; }

    // Makes a real folder browsable, with the names of its files.
    void addRealFolder(const std::filesystem::path& folder) {
        folders.insert(fromPath(folder));
        auto& names = files[fromPath(folder)];
        names.clear();
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.is_regular_file())
                names.push_back(fromPath(e.path().filename()));
    }

    std::vector<Text> driveList = {U"/", U"/media/usb"};
    int driveReads = 0;
    int subfolderReads = 0;
    std::set<Text> folders = {U"/", U"/home", U"/home/me", U"/media/usb"};
    std::set<Text> unreadable;
    std::map<Text, std::vector<Text>> files;
    Text current = U"/home/me";
};

// Remembers the folder it follows; a test tells the form of a change itself.
class FakeFolderWatch : public FolderWatch {
  public:
    void watch(const Text& folder) override { watched = folder; }
    Text watched;
};

class FakePictures : public PictureLoader {
  public:
    std::optional<Picture> load(const std::filesystem::path& path) override {
        loaded.push_back(path);
        return picture;
    }
    std::optional<Picture> picture;
    std::vector<std::filesystem::path> loaded;
};

// The real frame files, with a chance to change one between the writer's
// measuring it and its copying it (its second open).
class FakeFrames : public formats::FrameSource {
  public:
    formats::InputFile open(const std::filesystem::path& path) override {
        if (++opens[path] == 2 && beforeCopy)
            beforeCopy(path);
        return formats::InputFile(path);
    }
    std::function<void(const std::filesystem::path&)> beforeCopy;
    std::map<std::filesystem::path, int> opens;
};

// A theme folder of the test's choosing, a current theme, and the desktop's
// way to turn a theme on, counted and made to fail at will.
class FakeDesktopCursors : public DesktopCursors {
  public:
    std::filesystem::path themesFolder() override { return folder; }
    std::string currentTheme() override { return current; }
    bool canTurnOn() override { return hasWay; }
    formats::Status turnOn(const std::string& theme) override {
        turnedOn.push_back(theme);
        if (failure)
            return *failure;
        return formats::done();
    }
    std::filesystem::path folder;
    std::string current = "Adwaita";
    bool hasWay = true;
    std::optional<formats::Error> failure;
    std::vector<std::string> turnedOn;
};

// What a FakePlatform puts in place of its fakes; null: the fake. New
// folders are the file system's unless replaced.
struct Replacements {
    WindowOps* window = nullptr;
    Clock* clock = nullptr;
    FolderSource* folders = nullptr;
    PictureLoader* pictures = nullptr;
    formats::FrameSource* frames = nullptr;
    FolderWatch* folderWatch = nullptr;
    NewFolders* newFolders = nullptr;
    DesktopCursors* desktop = nullptr;
};

// Every interface the editor needs of the outside, as fakes, and the Platform
// made of them. A fixture puts a real one, or a fake of its own, in place of
// any of them.
struct FakePlatform {
    FakeWindow window;
    FakeClock clock;
    FakeFolders folders;
    FakePictures pictures;
    FakeFrames frames;
    FakeFolderWatch folderWatch;
    FakeDesktopCursors desktop;

    Platform platform(Replacements instead = {}) {
        return Platform{instead.window ? *instead.window : window,
                        instead.clock ? *instead.clock : clock,
                        instead.folders ? *instead.folders : folders,
                        instead.pictures ? *instead.pictures : pictures,
                        instead.frames ? *instead.frames : frames,
                        instead.folderWatch ? *instead.folderWatch : folderWatch,
                        instead.newFolders ? *instead.newFolders : systemNewFolders(),
                        instead.desktop ? *instead.desktop : desktop};
    }
};

} // namespace editor::testing
