#include "editor_application.h"
#include "test_files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The program started in a folder of its own.
struct StartedIn {
    fs::path previous = fs::current_path();
    explicit StartedIn(const fs::path& folder) { fs::current_path(folder); }
    ~StartedIn() { fs::current_path(previous); }
};

// Runs the event loop until `done` holds, for at most two seconds.
template <typename Done> bool eventually(Done done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// A cursor saved into the folder shown by another program shows in the file
// list while the program waits for the user, and vanishes with its file.
TEST(EditorApplication, TheFileListFollowsTheFolderShownOnDisk) {
    TempDir dir;
    fs::copy_file(testing_support::fixture("cur32-4bit.cur"), dir / "a.cur");
    StartedIn here(dir.path());
    aniframe::EditorApplication program;
    program.start();
    const editor::FileList& files = program.form().File1;
    ASSERT_EQ(files.items(), std::vector<editor::Text>{U"a.cur"});

    fs::copy_file(dir / "a.cur", dir / "новый.cur");
    EXPECT_TRUE(eventually([&] { return files.items().size() == 2; }));
    fs::remove(dir / "a.cur");
    EXPECT_TRUE(
        eventually([&] { return files.items() == std::vector<editor::Text>{U"новый.cur"}; }));
}

// Qt's image reader loads every image plug-in on the system to find the one
// for PNG, a tenth of the time to start: nothing the window shows at start
// may go through it.
TEST(EditorApplication, StartsWithoutLoadingImagePlugins) {
    TempDir dir;
    StartedIn here(dir.path());
    aniframe::EditorApplication program;
    program.start();
    ASSERT_TRUE(eventually([&] { return program.mainWindow().isVisible(); }));
    QApplication::processEvents();
    std::ifstream maps("/proc/self/maps");
    std::string loaded;
    for (std::string line; std::getline(maps, line);)
        if (line.find("/imageformats/") != std::string::npos)
            loaded += line + '\n';
    EXPECT_EQ(loaded, "");
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

} // namespace
