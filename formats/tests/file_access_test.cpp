/*
 * Tests three things. readWholeFile reads a regular file up to a length limit and, on failure,
 * reports a system error along with the path. A moved InputFile hands its open file to the new
 * object. sameFile tells whether two paths reach one file through symbolic links, dot-dot parts or
 * hard links, and reports an error only for a path that cannot be resolved.
 */
#include "file_access.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

TEST(FileAccess, ReadWholeFileReadsRegularFilesOnlyAndTellsWhy) {
    TempDir dir;
    writeBytes(dir / "odd", "abc");
    writeBytes(dir / "empty", "");
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0); // no writer: opening must not wait
    struct Case {
        std::string name;
        std::uint64_t limit;
        int error;
        std::string bytes;
    };
    // The limit is inclusive: the 3-byte file reads with a limit of 3 and fails with EFBIG at 2.
    const Case cases[] = {
        {"odd", 3, 0, "abc"},
        {"empty", 0, 0, ""},
        {"odd", 2, EFBIG, ""},
        {"missing", 9, ENOENT, ""},
        {"folder", 9, EISDIR, ""},
        {"fifo", 9, formats::kNotRegularFile, ""},
        {std::string("odd\0.cur", 8), 9, formats::kNulInPath, ""}, // the system would open "odd"
    };
    for (const Case& c : cases) {
        const auto file = formats::readWholeFile(dir / c.name, c.limit);
        if (c.error == 0) {
            ASSERT_TRUE(file.ok()) << c.name;
            EXPECT_EQ(std::string(file->begin(), file->end()), c.bytes) << c.name;
        } else {
            ASSERT_FALSE(file.ok()) << c.name;
            EXPECT_EQ(file.error().systemError, c.error) << c.name;
            // The error carries the path exactly as it was given.
            EXPECT_EQ(file.error().path, dir / c.name) << c.name;
        }
    }
}

TEST(FileAccess, AMovedInputFileClosesOnce) {
    TempDir dir;
    writeBytes(dir / "a", "xyz");
    formats::InputFile first(dir / "a");
    // After the move only second owns the open file, so first's read returns -1 instead of reading
    // or closing it again.
    formats::InputFile second = std::move(first);
    ASSERT_EQ(second.length(), 3u);
    char buffer[4] = {};
    // A 4-byte buffer for a 3-byte file: read returns the number of bytes it actually got.
    EXPECT_EQ(second.read(buffer, sizeof buffer), 3);
    EXPECT_EQ(first.read(buffer, sizeof buffer), -1) << "the moved-from file holds nothing";
}

// One file, whatever name or link leads to it; a name that leads nowhere yet
// is no other file.
TEST(FileAccess, SameFileFollowsEveryNameToTheFile) {
    TempDir dir;
    writeBytes(dir / "a", "a");
    writeBytes(dir / "b", "a");
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink("../a", dir / "sub" / "link");
    std::filesystem::create_hard_link(dir / "a", dir / "hard");
    std::filesystem::create_symlink("missing", dir / "dangling");
    std::filesystem::create_symlink("loop", dir / "loop");
    struct Case {
        std::filesystem::path other;
        bool same;
    };
    // b holds the same contents but is another file, so contents do not count. Missing and
    // dangling names are simply not the same, not an error.
    const Case cases[] = {
        {dir / "a", true},
        {dir / "sub" / ".." / "a", true},
        {dir / "sub" / "link", true},
        {dir / "hard", true},
        {dir / "b", false},
        {dir / "missing", false},
        {dir / "dangling", false},
        {dir / "a" / "x", false}, // ENOTDIR: nothing there
        {"", false},
    };
    // Checked both ways round: the answer must not depend on argument order.
    for (const Case& c : cases) {
        const auto same = formats::sameFile(dir / "a", c.other);
        ASSERT_TRUE(same.ok()) << c.other << ": " << same.error().systemError;
        EXPECT_EQ(*same, c.same) << c.other;
        EXPECT_EQ(*formats::sameFile(c.other, dir / "a"), c.same) << c.other;
    }
    // A link to itself cannot be resolved. Unlike a missing file, this is an error, carrying ELOOP
    // and the looping path.
    const auto loop = formats::sameFile(dir / "a", dir / "loop");
    ASSERT_FALSE(loop.ok());
    EXPECT_EQ(loop.error().systemError, ELOOP);
    EXPECT_EQ(loop.error().path, dir / "loop");
}

} // namespace
