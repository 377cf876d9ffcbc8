#include "system_folders.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

using namespace editor;
using namespace platform;

namespace {

std::vector<std::string> mountsOf(const std::string& point) {
    return browsableMounts("/dev/sdb1 " + point + " vfat rw 0 0\n");
}

// The kernel writes a blank, tab, newline and backslash in a mount point as a
// backslash and three octal digits; anything else stays as it stands, and no
// entry may throw out of the drive list.
TEST(MountTable, OctalEscapes) {
    const std::pair<std::string, std::string> cases[] = {
        {"/media/my\\040stick", "/media/my stick"},
        {"/media/a\\011b\\012c", "/media/a\tb\nc"},
        {"/media/back\\134slash", "/media/back\\slash"},
        {"/media/\\040", "/media/ "},
        {"/media/a\\377", "/media/a\xFF"},
        {"/media/a\\999", "/media/a\\999"}, // not octal
        {"/media/a\\189", "/media/a\\189"}, // one octal digit, then others
        {"/media/a\\08x", "/media/a\\08x"},
        {"/media/a\\04", "/media/a\\04"},   // cut short
        {"/media/a\\400", "/media/a\\400"}, // above a byte
        {"/media/a\\x41", "/media/a\\x41"},
        {"/media/a\\", "/media/a\\"},
    };
    for (const auto& [field, point] : cases) {
        std::vector<std::string> got;
        ASSERT_NO_THROW(got = mountsOf(field)) << field;
        EXPECT_EQ(got, (std::vector<std::string>{"/", point})) << field;
    }
}

// Browsable are /home and what is mounted under the folders where media go,
// each matched as whole path parts.
TEST(MountTable, BrowsablePlaces) {
    const std::pair<std::string, bool> cases[] = {
        {"/home", true},
        {"/home/me", true},
        {"/homework", false},
        {"/home2/me", false},
        {"/media/usb", true},
        {"/media", false},
        {"/mediator/x", false},
        {"/mnt/disk", true},
        {"/mnt", false},
        {"/mntx/disk", false},
        {"/run/media/me/USB", true},
        {"/run/mediax/me", false},
        {"/run/user/1000", false},
        {"/proc", false},
        {"/boot/efi", false},
    };
    for (const auto& [point, browsable] : cases) {
        const auto want =
            browsable ? std::vector<std::string>{"/", point} : std::vector<std::string>{"/"};
        EXPECT_EQ(mountsOf(point), want) << point;
    }
}

TEST(MountTable, RootFirstThenSortedWithoutRepeats) {
    const std::string table = "proc /proc proc rw 0 0\n"
                              "/dev/sdc1 /media/b vfat rw 0 0\n"
                              "/dev/sda2 /home ext4 rw 0 0\n"
                              "/dev/sdc1 /media/b vfat rw 0 0\n"
                              "/dev/sda1 / ext4 rw 0 0\n"
                              "broken-line\n"
                              "/dev/sdd1 /media/a vfat rw 0 0\n";
    EXPECT_EQ(browsableMounts(table),
              (std::vector<std::string>{"/", "/home", "/media/a", "/media/b"}));
}

// Fields stand between runs of blanks or tabs, and the last line may end
// without a newline.
TEST(MountTable, FieldsBetweenAnyBlanksAndAnUnendedLastLine) {
    EXPECT_EQ(browsableMounts("\t/dev/sdb1 \t /media/a  vfat rw 0 0\n\n   \n/dev/sdc1\t/media/b"),
              (std::vector<std::string>{"/", "/media/a", "/media/b"}));
    EXPECT_EQ(browsableMounts(""), std::vector<std::string>{"/"});
}

} // namespace

namespace {

// A folder of every kind of entry a user's folder holds: links are followed,
// as the file managers follow them; hidden folders are not listed, hidden
// files are; what is neither a folder nor a file is in neither list.
TEST(SystemFolders, ListsFoldersAndFilesThroughTheirLinks) {
    testing_support::TempDir dir;
    const auto at = [&](const char* name) { return dir.path() / name; };
    std::filesystem::create_directory(at("sub"));
    std::filesystem::create_directory(at(".hidden"));
    testing_support::writeBytes(at("a.ico"), "");
    testing_support::writeBytes(at(".hidden.cur"), "");
    std::filesystem::create_directory_symlink("sub", at("link-to-sub"));
    std::filesystem::create_symlink("a.ico", at("link.cur"));
    std::filesystem::create_symlink("nowhere", at("dangling.cur"));
    ASSERT_EQ(::mkfifo(at("pipe.ico").c_str(), 0600), 0);
    std::filesystem::create_symlink("pipe.ico", at("link-to-pipe.ico"));

    SystemFolders folders;
    const Text folder = fromPath(dir.path());
    for (const Text& asked : {folder, folder + U"/"}) {
        EXPECT_EQ(folders.subfolders(asked),
                  (std::vector<Text>{folder + U"/link-to-sub", folder + U"/sub"}));
        auto files = folders.fileNames(asked);
        ASSERT_TRUE(files);
        std::sort(files->begin(), files->end());
        EXPECT_EQ(*files, (std::vector<Text>{U".hidden.cur", U"a.ico", U"link.cur"}));
    }

    // A folder that cannot be read has no list at all, which the file list
    // tells from an empty one.
    EXPECT_FALSE(folders.fileNames(folder + U"/missing"));
    EXPECT_TRUE(folders.subfolders(folder + U"/missing").empty());
    // The root's folders are named from it, without a doubled slash.
    for (const Text& sub : folders.subfolders(U"/"))
        EXPECT_TRUE(sub.size() > 1 && sub[0] == U'/' && sub[1] != U'/') << toUtf8(sub);
}

} // namespace
