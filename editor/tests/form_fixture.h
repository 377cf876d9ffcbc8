#pragma once

#include "editor_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace editor::testing {

// A Form1 on fakes, loaded as at start-up.
struct FormFixture : FakePlatform {
    Form1 form{platform()};

    explicit FormFixture(bool load = true) {
        if (load)
            form.Form_Load();
    }

    // Opens a folder in Dir1 as the user does; one shown already is read again.
    void open(const std::filesystem::path& folder) {
        folders.addRealFolder(folder);
        if (form.Dir1.folderPath() == fromPath(folder))
            form.folderContentsChanged();
        else
            form.Dir1.userOpen(fromPath(folder));
    }
    // Clicks a file in File1 by name.
    void clickFile(const Text& name) {
        const auto& items = form.File1.items();
        const auto it = std::find(items.begin(), items.end(), name);
        ASSERT_NE(it, items.end()) << toUtf8(name);
        form.File1.userSelect(static_cast<int>(it - items.begin()));
    }
    void addFrame(const Text& name) {
        clickFile(name);
        form.Command1.userClick();
    }
};

} // namespace editor::testing
