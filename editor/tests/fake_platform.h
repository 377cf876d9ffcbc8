/*
 * Test doubles of the editor's platform: a window that counts event pumps and records messages, a
 * clock that moves only on sleep, folders kept as a set of paths, and a picture loader with a
 * preset result. FormFixture builds a Form1 on all four.
 */
#pragma once

#include "form1.h"
#include "platform.h"

#include <functional>
#include <map>
#include <set>

namespace editor::testing {

class FakeWindow : public WindowOps {
  public:
    // The running count is passed to onPump, so a test can schedule user actions for a given pump.
    void pumpEvents() override {
        ++pumps;
        if (onPump)
            onPump(pumps);
    }
    void endProgram() override { ended = true; }
    void showMessage(const Text& message) override { messages.push_back(message); }

    int pumps = 0;
    std::function<void(int)> onPump; // runs the user actions that wait at pump number n
    bool ended = false;
    std::vector<Text> messages;
};

// Time moves only when the editor sleeps.
class FakeClock : public Clock {
  public:
    double now() override { return time; }
    void sleepUntil(double deadline) override {
        // A deadline already past is recorded as a negative wait, and the time never moves
        // backwards.
        sleeps.push_back(deadline - time);
        if (deadline > time)
            time = deadline;
    }
    double time = 1000;
    std::vector<double> sleeps;
};

// Folders as a set of paths; "/" and "/media/usb" are the drives.
class FakeFolders : public FolderSource {
  public:
    std::vector<Text> drives() override { return {U"/", U"/media/usb"}; }
    Text driveOf(const Text& folder) override {
        // rfind with position 0 is a prefix test, so "/media/usbx" also counts as the usb drive.
        return folder.rfind(U"/media/usb", 0) == 0 ? U"/media/usb" : U"/";
    }
    bool canOpen(const Text& folder) override {
        return folders.count(folder) && !unreadable.count(folder);
    }
    std::vector<Text> subfolders(const Text& folder) override {
        std::vector<Text> out;
        // Any path with this prefix counts, so grandchildren are returned too, and "/home" also
        // matches "/homework".
        for (const Text& f : folders)
            if (f != folder && f.rfind(folder, 0) == 0)
                out.push_back(f);
        return out;
    }
    std::optional<std::vector<Text>> fileNames(const Text& folder) override {
        if (!canOpen(folder))
            return std::nullopt;
        auto it = files.find(folder);
        // An openable folder with no files entry yields an empty list; only an unopenable one
        // yields nullopt.
        return it == files.end() ? std::vector<Text>{} : it->second;
    }
    Text currentFolder() override { return current; }

    std::set<Text> folders = {U"/", U"/home", U"/home/me", U"/media/usb"};
    std::set<Text> unreadable;
    std::map<Text, std::vector<Text>> files;
    Text current = U"/home/me";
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

// A Form1 on fakes, loaded as at start-up.
struct FormFixture {
    FakeWindow window;
    FakeClock clock;
    FakeFolders folders;
    FakePictures pictures;
    // form is declared last, so the fakes it references are constructed before it and destroyed
    // after it.
    Form1 form{Platform{window, clock, folders, pictures}};

    explicit FormFixture(bool load = true) {
        if (load)
            form.Form_Load();
    }
};

} // namespace editor::testing
