#pragma once

// The editor without a window, on the real clock and folders: what the
// benchmarks drive.
#include "editor_fakes.h"
#include "steady_clock.h"
#include "system_folders.h"

#include <algorithm>

namespace bench {

struct HeadlessEditor {
    editor::testing::FakePlatform fakes;
    editor::testing::FakeWindow& window = fakes.window;
    platform::SteadyClock clock;
    platform::SystemFolders folders;
    // The frames are read as the program reads them, uncounted.
    editor::Form1 form{
        fakes.platform({.clock = &clock, .folders = &folders, .frames = &formats::systemFrames()})};
    HeadlessEditor() { form.Form_Load(); }

    // Opens a folder and adds these files of it as frames, as the user does.
    void addFrames(const std::filesystem::path& folder, const std::vector<std::string>& names) {
        form.Dir1.userOpen(editor::fromPath(folder));
        for (const auto& name : names) {
            const auto& items = form.File1.items();
            const auto it = std::find(items.begin(), items.end(), editor::fromUtf8(name));
            form.File1.userSelect(static_cast<int>(it - items.begin()));
            form.Command1.userClick();
        }
    }
};

} // namespace bench
