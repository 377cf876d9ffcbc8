/*
 * Checks the in-memory controls one at a time: value clamping, when change and click handlers run,
 * what a disabled control ignores, list indices and selection, file pattern matching, how drives
 * and folders are found, lazy subfolder reads and picture box clipping. At the end the shared
 * event-rule conformance suite is run over these same controls through MemoryControls.
 */
#include "controls.h"
#include "event_rule_conformance.h"
#include "form_fixture.h"

#include <gtest/gtest.h>

using namespace editor;
using editor::testing::FakeFolders;

namespace {

TEST(ScrollBar, ValuesClampAndRunChangeOnlyWhenDifferent) {
    ScrollBar bar("VScroll1");
    bar.setRange(0, 31);
    std::vector<int> seen;
    bar.onChange = [&] { seen.push_back(bar.value()); };
    // 31 changes the value and runs onChange. The second 31 and the 40 (clamped to 31) change
    // nothing. −3 clamps to 0 and runs it, and userMove(−1) clamps to 0 again without a run, which
    // gives {31, 0}.
    bar.setValue(31);
    bar.setValue(31);
    bar.setValue(40);
    bar.setValue(-3);
    bar.userMove(-1);
    EXPECT_EQ(seen, (std::vector<int>{31, 0}));
}

TEST(CheckBox, ADisabledOneIgnoresTheUser) {
    CheckBox check("Check1");
    int events = 0;
    check.onClick = [&] { ++events; };
    check.setEnabled(false);
    check.userClick();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(check.value(), 0);
}

TEST(ListBox, IndicesSelectionAndRemoval) {
    ListBox list("List1");
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    list.addItem(U"a");
    list.addItem(U"b");
    list.addItem(U"c");
    EXPECT_EQ(list.lastAddedIndex(), 2);
    // Indices outside the list give an empty text instead of failing.
    EXPECT_EQ(list.itemText(5), U"");
    EXPECT_EQ(list.itemText(-1), U"");
    list.userSelect(2);
    EXPECT_EQ(clicks, 1);
    // Removing an item above the selection moves the selected index up with its text; removing the
    // selected item clears the selection to −1. Neither removal runs onClick.
    list.removeItem(0);
    EXPECT_EQ(list.selectedIndex(), 1) << "the selected item moved up with its text";
    EXPECT_EQ(list.itemText(1), U"c");
    list.removeItem(1);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(clicks, 1);
}

TEST(TextBox, TheUserTypesNoMoreThanTheLimit) {
    TextBox box("Text6");
    box.setMaxLength(2);
    box.userEdit(U"123");
    EXPECT_EQ(box.text(), U"12");
    // The length limit holds only for userEdit.
    box.setText(U"12345"); // the program is not limited
    EXPECT_EQ(box.text(), U"12345");
}

TEST(CheckBox, AClickTicksBeforeItsHandlerRuns) {
    CheckBox check("Check1");
    std::vector<int> seen;
    check.onClick = [&] { seen.push_back(check.value()); };
    check.userClick();
    check.userClick();
    // The value changes before the handler runs, so the two clicks see 1 and then 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST(FileList, ShowsIconsAndCursorsWhateverTheirCase) {
    FakeFolders folders;
    folders.files[U"/home/me"] = {U"c.bmp", U"b.cur", U"a.ICO", U"d.ico.txt", U"E.Cur"};
    FileList list(folders, "File1");
    list.setPattern(U"*.Ico;*.Cur");
    list.showFolder(U"/home/me");
    // The pattern is matched without regard to case and against the end of the whole name, so
    // "d.ico.txt" is left out. The items shown here are ordered without regard to case.
    EXPECT_EQ(list.items(), (std::vector<Text>{U"a.ICO", U"b.cur", U"E.Cur"}));
    list.userSelect(1);
    EXPECT_EQ(list.selectedFileName(), U"b.cur");

    // Showing another folder also clears the selection.
    list.showFolder(U"/home"); // an empty folder
    EXPECT_TRUE(list.items().empty());
    EXPECT_EQ(list.selectedFileName(), U"");

    list.showFolder(U"/home/me");
    folders.unreadable.insert(U"/home");
    list.showFolder(U"/home");
    EXPECT_EQ(list.items().size(), 3u) << "a folder that cannot be read leaves the list as it was";
}

// The drive of a folder is the listed drive with the longest root above it,
// matched as whole path parts.
TEST(DriveList, TheDriveOfAFolderIsTheDeepestRootAboveIt) {
    DriveList drives("Drive1");
    drives.setDrives({U"/", U"/home", U"/media/usb", U"/media/usb/inner"});
    // "/homework" belongs to "/" because "/home" matches only as a whole path part.
    // "/media/usb/innermost" likewise falls back to "/media/usb".
    const std::pair<Text, Text> cases[] = {
        {U"/", U"/"},
        {U"/etc", U"/"},
        {U"/home", U"/home"},
        {U"/home/me/icons", U"/home"},
        {U"/homework", U"/"},
        {U"/media/usb", U"/media/usb"},
        {U"/media/usb2/x", U"/"},
        {U"/media/usb/inner/deep", U"/media/usb/inner"},
        {U"/media/usb/innermost", U"/media/usb"},
    };
    for (const auto& [folder, drive] : cases)
        EXPECT_EQ(drives.driveOf(folder), drive) << toUtf8(folder);
    EXPECT_EQ(DriveList().driveOf(U"/home"), U"") << "no drives listed yet";
}

// Opening the drop-down is the user's action: it runs the DropDown handler
// unless the list is disabled, and changes nothing by itself.
TEST(DriveList, OpeningTheListRunsItsHandlerWhenEnabled) {
    DriveList drives("Drive1");
    drives.setDrives({U"/"});
    int opened = 0, changed = 0;
    drives.onDropDown = [&] { ++opened; };
    drives.onChange = [&] { ++changed; };
    drives.userOpen();
    EXPECT_EQ(opened, 1);
    drives.setEnabled(false);
    drives.userOpen();
    EXPECT_EQ(opened, 1) << "a disabled list does not open";
    EXPECT_EQ(changed, 0);
}

TEST(FolderList, DrivesRememberTheirFolderAndBadFoldersChangeNothing) {
    FakeFolders folders;
    folders.folders.insert(U"/media/usb/pics");
    DriveList drives;
    drives.setDrives(folders.drives());
    FolderList dir(folders, drives, "Dir1");
    std::vector<Text> changes;
    dir.onChange = [&] { changes.push_back(dir.folderPath()); };

    dir.setFolderPath(U"/home/me");
    dir.setFolderPath(U"/media/usb");
    dir.setFolderPath(U"/media/usb/pics");
    // Each drive remembers the last folder shown on it. A folder that does not exist changes
    // nothing and runs no handler, and a drive not yet seen answers with its own root.
    EXPECT_EQ(dir.currentFolderOf(U"/"), U"/home/me");
    EXPECT_EQ(dir.currentFolderOf(U"/media/usb"), U"/media/usb/pics");
    dir.setFolderPath(U"/media/usb/pics"); // the folder shown already: no change
    dir.setFolderPath(U"/no/such/folder");
    EXPECT_EQ(changes, (std::vector<Text>{U"/home/me", U"/media/usb", U"/media/usb/pics"}));
    EXPECT_EQ(dir.currentFolderOf(U"/media/other"), U"/media/other") << "a drive not yet seen";
}

// The folders inside are read from disk once for each folder shown or
// refreshed, however often a view asks for them, and only when one asks.
TEST(FolderList, ReadsTheFoldersInsideOnceForEachShowing) {
    FakeFolders folders;
    DriveList drives;
    drives.setDrives(folders.drives());
    FolderList dir(folders, drives, "Dir1");
    dir.setFolderPath(U"/home");
    // Setting a folder does not read its subfolders; the first call to subfolders does. Turning
    // the control off and on again does not read them a second time.
    EXPECT_EQ(folders.subfolderReads, 0);
    EXPECT_EQ(dir.subfolders(), std::vector<Text>{U"/home/me"});
    dir.setEnabled(false);
    dir.setEnabled(true);
    dir.subfolders();
    EXPECT_EQ(folders.subfolderReads, 1);
    folders.folders.insert(U"/home/you");
    EXPECT_EQ(dir.subfolders(), std::vector<Text>{U"/home/me"}) << "not yet refreshed";
    dir.refresh();
    EXPECT_EQ(dir.subfolders(), (std::vector<Text>{U"/home/me", U"/home/you"}));
    dir.setFolderPath(U"/");
    dir.subfolders();
    // Three reads: "/home" first, again after refresh, then "/".
    EXPECT_EQ(folders.subfolderReads, 3);
}

// A drive is named by its root folder; opening that folder goes to the root,
// not to the folder last shown on the drive.
TEST(FolderList, OpeningADrivesRootGoesToTheRoot) {
    FakeFolders folders;
    folders.folders.insert(U"/media/usb/icons");
    DriveList drives;
    drives.setDrives(folders.drives());
    FolderList dir(folders, drives, "Dir1");
    const std::pair<Text, Text> moves[] = {
        {U"/home/me", U"/"},
        {U"/media/usb/icons", U"/media/usb"},
    };
    for (const auto& [from, root] : moves) {
        dir.setFolderPath(from);
        // Opening the root goes to the root itself, even though the drive remembers a deeper
        // folder.
        dir.userOpen(root);
        EXPECT_EQ(dir.folderPath(), root) << toUtf8(from);
    }
}

TEST(PictureBox, ClipsToItsInnerAreaAndClearsToItsBackground) {
    PictureBox box("Picture1", 0x00FF00);
    // plot takes coordinates in fifteenths of a pixel: 15·31 lands on pixel 31, the last one
    // inside. 15·32 and −1 fall outside and leave the box unchanged.
    box.plot(15 * 31, 15 * 31, 7);
    box.plot(15 * 32, 0, 8);
    box.plot(-1, 0, 9);
    EXPECT_EQ(box.pixel(31, 31), 7u);
    EXPECT_EQ(box.pixel(0, 0), 0x00FF00u);
    // The picture is cut to the inner width, and the rows below its single row show the
    // background.
    box.setPicture(Picture{40, 1, std::vector<Colour>(40, 5)});
    EXPECT_EQ(box.pixel(31, 0), 5u);
    EXPECT_EQ(box.pixel(0, 1), 0x00FF00u);
    box.clear();
    EXPECT_EQ(box.pixel(31, 31), 0x00FF00u);
}

// The in-memory controls, on which the user acts through the user* entry points.
class MemoryControls : public conformance::BoundControls {
  public:
    MemoryControls() {
        bar_.setRange(0, 31);
        // The bar starts at the top of its range, so that userMovesBarUp has room to lower the
        // value.
        bar_.setValue(31);
    }
    TextBox& box() override { return box_; }
    ScrollBar& bar() override { return bar_; }
    Button& button() override { return button_; }
    ListBox& list() override { return list_; }
    // Typing appends to the current text through userEdit, so the length limit applies as it would
    // for a real user.
    void userTypes(const Text& text) override { box_.userEdit(box_.text() + text); }
    void userMovesBarUp() override { bar_.userMove(bar_.value() - 1); }
    void userClicksButton() override { button_.userClick(); }
    void userClicksItem(int row) override { list_.userSelect(row); }
    // On the last row the user cannot move further down, so nothing is selected and no handler
    // runs.
    void userMovesDownTheList() override {
        if (list_.selectedIndex() + 1 < list_.count())
            list_.userSelect(list_.selectedIndex() + 1);
    }

  private:
    TextBox box_{"Text2"};
    ScrollBar bar_{"VScroll1"};
    Button button_{"Command1"};
    ListBox list_{"List1"};
};

} // namespace

namespace conformance {
// Registers these controls as the "Model" implementation for the shared EventRules suite; nameOf
// gives each test instance its name.
INSTANTIATE_TEST_SUITE_P(InMemory, EventRules,
                         ::testing::Values(Implementation{
                             "Model", [] { return std::make_unique<MemoryControls>(); }}),
                         nameOf);
} // namespace conformance
