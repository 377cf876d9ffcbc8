#pragma once

// The editor without a window, on the real clock and folders: what the
// benchmarks drive.
#include "editor_fakes.h"
#include "steady_clock.h"
#include "system_folders.h"

#include <algorithm>

namespace bench {

struct HeadlessEditor {
    editor::testing::FakeWindow window;
    editor::SteadyClock clock;
    editor::SystemFolders folders;
    editor::testing::FakePictures pictures;
    editor::Form1 form{editor::Platform{window, clock, folders, pictures}};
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
