/*
 * Tests SystemFolderWatch against real folders under a TempDir, waiting on its descriptor with
 * poll as the event loop does. Each test changes names in a watched folder, then expects the
 * descriptor to turn readable and takeChanges to report the change exactly once. The tests also
 * check folders that were left behind and folders that vanish and come back.
 */
#include "folder_watch.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <poll.h>

using namespace editor;
using namespace platform;
using testing_support::TempDir;
using testing_support::writeBytes;
namespace fs = std::filesystem;

namespace {

// Whether the watch's descriptor turns readable within the time, as the event loop sees it.
bool signalled(const SystemFolderWatch& watch, int milliseconds = 2000) {
    pollfd waiting{watch.descriptor(), POLLIN, 0};
    // poll returns 1 when the single descriptor is ready and 0 when the time runs out.
    return poll(&waiting, 1, milliseconds) == 1;
}

TEST(SystemFolderWatch, ReportsNamesThatComeAndGo) {
    TempDir dir;
    // A Cyrillic name checks that non-ASCII paths pass through fromPath and toPath.
    const fs::path folder = dir / "кадры";
    fs::create_directory(folder);
    writeBytes(folder / "old.cur", "x");
    SystemFolderWatch watch;
    ASSERT_GE(watch.descriptor(), 0);
    watch.watch(fromPath(folder));
    // A file written before watch() was called is not reported.
    EXPECT_FALSE(watch.takeChanges()) << "nothing happened yet";

    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a file appears", [&] { writeBytes(folder / "курсор.cur", "x"); }},
        {"a folder appears", [&] { fs::create_directory(folder / "sub"); }},
        {"a file is renamed", [&] { fs::rename(folder / "курсор.cur", folder / "b.cur"); }},
        {"a file is moved in",
         [&] {
             writeBytes(dir / "in.ico", "x");
             fs::rename(dir / "in.ico", folder / "in.ico");
         }},
        {"a file vanishes", [&] { fs::remove(folder / "b.cur"); }},
        {"a folder vanishes", [&] { fs::remove(folder / "sub"); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        EXPECT_TRUE(signalled(watch)) << what;
        EXPECT_TRUE(watch.takeChanges()) << what;
        // A second call finds nothing, because the first one read the whole queue.
        EXPECT_FALSE(watch.takeChanges()) << what << ": all that waited was read at once";
    }

    writeBytes(folder / "old.cur", "written again in place");
    // Only names are watched, so this rewrite of an existing file is expected to leave the
    // descriptor quiet.
    EXPECT_FALSE(signalled(watch, 100)) << "a file's contents are not its name";
}

TEST(SystemFolderWatch, FollowsOnlyTheFolderShownNow) {
    TempDir dir;
    fs::create_directory(dir / "a");
    fs::create_directory(dir / "b");
    SystemFolderWatch watch;
    watch.watch(fromPath(dir / "a"));
    watch.watch(fromPath(dir / "b"));
    writeBytes(dir / "a" / "x.cur", "x");
    // Events for a that were queued before its watch was removed are read next, and takeChanges
    // must ignore them because their watch is no longer watch_.
    signalled(watch, 100); // what the kernel says of the folder left
    EXPECT_FALSE(watch.takeChanges()) << "the folder left is no longer followed";

    // Watching the same folder while its watch is live returns early and keeps that watch.
    watch.watch(fromPath(dir / "b")); // showing it again keeps following it
    writeBytes(dir / "b" / "x.cur", "x");
    EXPECT_TRUE(signalled(watch));
    EXPECT_TRUE(watch.takeChanges());
}

TEST(SystemFolderWatch, AFolderThatReturnsIsFollowedAgain) {
    TempDir dir;
    const fs::path folder = dir / "frames";
    fs::create_directory(folder);
    SystemFolderWatch watch;
    watch.watch(fromPath(folder));
    fs::remove(folder);
    // Removing the folder ends its watch, and takeChanges sets watch_ to -1.
    EXPECT_TRUE(signalled(watch));
    EXPECT_TRUE(watch.takeChanges()) << "the folder shown vanished";

    fs::create_directory(folder);
    // With watch_ at -1, watching the same folder again adds a new watch instead of returning
    // early.
    watch.watch(fromPath(folder));
    writeBytes(folder / "x.cur", "x");
    EXPECT_TRUE(signalled(watch));
    EXPECT_TRUE(watch.takeChanges());
}

} // namespace
