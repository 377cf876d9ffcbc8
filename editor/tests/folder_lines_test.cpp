#include "form_fixture.h"

#include <gtest/gtest.h>

using namespace editor;
using editor::testing::FormFixture;

namespace {

// The way down from the drive's root, then the folders inside, one level deeper.
TEST(FolderLines, LeadFromTheDrivesRootToTheFolderAndInside) {
    const struct {
        Text drive, folder;
        std::vector<Text> inside;
        std::vector<FolderLine> lines;
    } cases[] = {
        {U"/", U"/", {U"/home"}, {{U"/", U"/", 0, true}, {U"home", U"/home", 1, false}}},
        {U"/",
         U"/home/me",
         {U"/home/me/icons", U"/home/me/b"},
         {{U"/", U"/", 0, true},
          {U"home", U"/home", 1, true},
          {U"me", U"/home/me", 2, true},
          {U"icons", U"/home/me/icons", 3, false},
          {U"b", U"/home/me/b", 3, false}}},
        // A drive other than the root is one line, named as the drive list names it.
        {U"/media/usb",
         U"/media/usb/icons",
         {},
         {{U"/media/usb", U"/media/usb", 0, true}, {U"icons", U"/media/usb/icons", 1, true}}},
        {U"/media/usb", U"/media/usb", {}, {{U"/media/usb", U"/media/usb", 0, true}}},
        // Doubled and trailing slashes make no empty levels.
        {U"/",
         U"/home//me/",
         {},
         {{U"/", U"/", 0, true}, {U"home", U"/home", 1, true}, {U"me", U"/home/me", 2, true}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folderLines(c.drive, c.folder, c.inside), c.lines) << toUtf8(c.folder);
}

// The folder list's lines follow the folder shown, and its drive with it.
TEST(FolderLines, FollowTheFolderShown) {
    FormFixture f;
    ASSERT_EQ(f.form.Dir1.folderPath(), U"/home/me");
    EXPECT_EQ(f.form.Dir1.lines(), (std::vector<FolderLine>{{U"/", U"/", 0, true},
                                                            {U"home", U"/home", 1, true},
                                                            {U"me", U"/home/me", 2, true}}));
    f.form.Dir1.userOpen(U"/media/usb");
    EXPECT_EQ(f.form.Dir1.lines(),
              (std::vector<FolderLine>{{U"/media/usb", U"/media/usb", 0, true}}));
    f.form.Dir1.userOpen(U"/");
    const auto lines = f.form.Dir1.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), (FolderLine{U"/", U"/", 0, true}));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const FolderLine& l) { return l.open; }),
              1);
}

} // namespace
