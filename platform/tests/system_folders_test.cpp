#include "system_folders.h"

#include <gtest/gtest.h>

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
