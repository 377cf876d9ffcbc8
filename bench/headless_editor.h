#pragma once

// The editor without a window: what the benchmarks drive.
#include "form1.h"
#include "steady_clock.h"
#include "system_folders.h"

#include <chrono>
#include <functional>
#include <thread>

namespace bench {

struct Window : editor::WindowOps {
    std::function<void()> onPump, onShowPainted;
    void pumpEvents() override {
        if (onPump)
            onPump();
    }
    // No user acts here: the wait is a sleep.
    void waitForEvents(double seconds) override {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        pumpEvents();
    }
    void endProgram() override {}
    void showMessage(const editor::Text& m) override { messages.push_back(m); }
    void showPainted() override {
        if (onShowPainted)
            onShowPainted();
    }
    std::vector<editor::Text> messages;
};

struct NoPictures : editor::PictureLoader {
    std::optional<editor::Picture> load(const std::filesystem::path&) override {
        return std::nullopt;
    }
};

struct HeadlessEditor {
    Window window;
    editor::SteadyClock clock;
    editor::SystemFolders folders;
    NoPictures pictures;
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
