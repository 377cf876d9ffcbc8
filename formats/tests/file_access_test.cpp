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
            EXPECT_EQ(file.error().path, dir / c.name) << c.name;
        }
    }
}

TEST(FileAccess, AMovedInputFileClosesOnce) {
    TempDir dir;
    writeBytes(dir / "a", "xyz");
    formats::InputFile first(dir / "a");
    formats::InputFile second = std::move(first);
    ASSERT_EQ(second.length(), 3u);
    char buffer[4] = {};
    EXPECT_EQ(second.read(buffer, sizeof buffer), 3);
    EXPECT_EQ(first.read(buffer, sizeof buffer), -1) << "the moved-from file holds nothing";
}

} // namespace
