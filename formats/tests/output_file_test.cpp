#include "output_file.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using formats::OutputFile;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

int umaskCalls = 0;

} // namespace

// Counts the program's umask calls. Defined in this test program, it stands in
// for the C library's one, which cannot report how often the mask was set.
extern "C" mode_t umask(mode_t mask) noexcept {
    ++umaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace {

mode_t modeOf(const std::filesystem::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

formats::Status writeWhole(const std::filesystem::path& target, std::string_view bytes) {
    OutputFile out;
    if (auto status = out.open(target); !status)
        return status;
    if (auto status = out.write(bytes); !status)
        return status;
    return out.commit();
}

// Sets the umask for one test and puts the old one back.
class UmaskScope {
  public:
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

  private:
    mode_t old_;
};

TEST(OutputFile, KeepsTheModeOfTheFileItReplaces) {
    for (mode_t mode : {0640, 0604, 0600, 0755}) {
        TempDir dir;
        writeBytes(dir / "out.ani", "older");
        ASSERT_EQ(::chmod((dir / "out.ani").c_str(), mode), 0);
        ASSERT_TRUE(writeWhole(dir / "out.ani", "newer"));
        EXPECT_EQ(readString(dir / "out.ani"), "newer");
        EXPECT_EQ(modeOf(dir / "out.ani"), mode) << std::oct << mode;
        EXPECT_EQ(dir.names(), std::vector<std::string>{"out.ani"});
    }
}

// The system applies the umask to a new file by itself.
TEST(OutputFile, ANewFileGetsTheUsualModeLessTheUmask) {
    for (mode_t mask : {022, 027, 077, 002}) {
        TempDir dir;
        UmaskScope scope(mask);
        ASSERT_TRUE(writeWhole(dir / "new.ani", "bytes"));
        EXPECT_EQ(modeOf(dir / "new.ani"), 0666 & ~mask) << std::oct << mask;
    }
}

// The umask belongs to the whole process: another thread creating a file while
// it was changed would get the wrong mode.
TEST(OutputFile, LeavesTheProcessUmaskAlone) {
    TempDir dir;
    writeBytes(dir / "old.ani", "older");
    const int before = umaskCalls;
    EXPECT_TRUE(writeWhole(dir / "new.ani", "bytes"));
    EXPECT_TRUE(writeWhole(dir / "old.ani", "newer"));
    {
        OutputFile discarded;
        EXPECT_TRUE(discarded.open(dir / "other.ani"));
    }
    EXPECT_EQ(umaskCalls, before);
}

TEST(OutputFile, TheTemporaryIsHiddenBesideTheTarget) {
    TempDir dir;
    OutputFile out;
    ASSERT_TRUE(out.open(dir / "out.ani"));
    ASSERT_TRUE(out.write("bytes"));
    const auto names = dir.names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind(".out.ani.", 0), 0u) << names[0];
    out.discard();
    EXPECT_TRUE(dir.names().empty());
}

// A name as long as a folder takes is written; a name holding a NUL, which the
// system would cut short to another file, is refused.
TEST(OutputFile, TargetsOfTheLongestNameAndNamesWithANul) {
    TempDir dir;
    const std::string longest = std::string(251, 'n') + ".ani";
    ASSERT_TRUE(writeWhole(dir / longest, "bytes"));
    EXPECT_EQ(readString(dir / longest), "bytes");

    OutputFile out;
    const auto status = out.open(dir / std::string("a.ani\0b", 7));
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().systemError, formats::kNulInPath);
    EXPECT_EQ(dir.names(), std::vector<std::string>{longest});
}

// A link as the target stays a link: the file it points to is replaced, in
// that file's folder, also when the link is relative or points nowhere yet.
TEST(OutputFile, ALinkIsFollowedToTheFileItNames) {
    TempDir dir;
    std::filesystem::create_directories(dir / "a" / "b");
    writeBytes(dir / "a" / "b" / "real.ani", "older");
    std::filesystem::create_symlink("b/real.ani", dir / "a" / "relative.ani");
    std::filesystem::create_symlink(dir / "a" / "relative.ani", dir / "chain.ani");
    std::filesystem::create_symlink("new.ani", dir / "dangling.ani");

    ASSERT_TRUE(writeWhole(dir / "chain.ani", "newer"));
    EXPECT_EQ(readString(dir / "a" / "b" / "real.ani"), "newer");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "chain.ani"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "a" / "relative.ani"));

    ASSERT_TRUE(writeWhole(dir / "dangling.ani", "made"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling.ani"));
    EXPECT_EQ(readString(dir / "new.ani"), "made");

    std::filesystem::create_symlink("loop.ani", dir / "loop.ani");
    const auto loop = writeWhole(dir / "loop.ani", "never");
    ASSERT_FALSE(loop);
    EXPECT_EQ(loop.error().systemError, ELOOP);
}

// A file without write permission is refused, as cp refuses it, even where
// the folder would let it be replaced (and for root).
TEST(OutputFile, AReadOnlyTargetIsRefused) {
    TempDir dir;
    writeBytes(dir / "kept.ani", "older");
    ASSERT_EQ(::chmod((dir / "kept.ani").c_str(), 0444), 0);
    const auto status = writeWhole(dir / "kept.ani", "newer");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().kind, formats::Error::Kind::ReadOnlyOutput);
    EXPECT_EQ(readString(dir / "kept.ani"), "older");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"kept.ani"});
}

// Two writers of one target get temporaries of their own; the later commit wins.
TEST(OutputFile, WritersOfOneTargetDoNotShareATemporary) {
    TempDir dir;
    OutputFile first, second;
    ASSERT_TRUE(first.open(dir / "out.ani"));
    ASSERT_TRUE(second.open(dir / "out.ani"));
    EXPECT_EQ(dir.names().size(), 2u);
    ASSERT_TRUE(first.write("first"));
    ASSERT_TRUE(second.write("second"));
    ASSERT_TRUE(first.commit());
    ASSERT_TRUE(second.commit());
    EXPECT_EQ(readString(dir / "out.ani"), "second");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"out.ani"});
}

} // namespace
