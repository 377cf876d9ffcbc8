/*
 * Drives Form1 through the user's entry points and checks the lists, sequence texts and editor
 * state that follow. These are the drive, folder and file lists, the add, remove and exit buttons,
 * and files dropped on the frame list. Browsing tests work only on the folders, drives and watch
 * the fake platform holds, changing them between steps as the disk would change. Tests of clicking
 * and adding open the fixture folder so the files decode as real icons and cursors. ThreeFrames
 * gives the remove tests three real cursors with their own hotspots.
 */
#include "form_fixture.h"
#include "icon_decoder.h"
#include "test_files.h"

#include <gtest/gtest.h>

using namespace editor;
using editor::testing::FormFixture;
using testing_support::fixture;
using testing_support::TempDir;

namespace {

const std::filesystem::path kFixtures = ANIFRAME_FIXTURES;

TEST(Browsing, ChoosingADriveShowsItsCurrentFolder) {
    FormFixture f;
    // c.bmp is left out of File1, while a.ICO and b.cur are listed whatever the case of their
    // extensions.
    f.folders.files[U"/media/usb"] = {U"a.ICO", U"b.cur", U"c.bmp"};
    f.form.Drive1.userChoose(U"/media/usb");
    EXPECT_EQ(f.form.Dir1.folderPath(), U"/media/usb");
    EXPECT_EQ(f.form.File1.items(), (std::vector<Text>{U"a.ICO", U"b.cur"}));
    f.form.Drive1.userChoose(U"/");
    // Each drive keeps the folder last shown on it, so going back to the root drive returns to
    // /home/me, not to the root itself.
    EXPECT_EQ(f.form.Dir1.folderPath(), U"/home/me") << "each drive keeps its folder";
    f.folders.files[U"/"] = {U"root.cur"};
    f.form.Dir1.userOpen(U"/");
    EXPECT_EQ(f.form.Dir1.folderPath(), U"/") << "the root opens like any folder";
    EXPECT_EQ(f.form.File1.items(), std::vector<Text>{U"root.cur"});
    f.form.Drive1.userChoose(U"/media/usb");
    // Opening the root from the folder list also updates what the root drive remembers.
    f.form.Drive1.userChoose(U"/");
    EXPECT_EQ(f.form.Dir1.folderPath(), U"/");
}

// The drive shown is always that of the folder shown, however the folder was
// opened, so choosing the drive it came from goes back there.
TEST(Browsing, TheDriveListFollowsTheFolderList) {
    FormFixture f;
    f.folders.folders.insert(U"/media/usb/icons");
    int driveViews = 0;
    f.form.Drive1.setObserver([&] { ++driveViews; });
    // Both opens tell the drive view, even the first, which stays on the same drive.
    f.form.Dir1.userOpen(U"/");
    f.form.Dir1.userOpen(U"/media/usb/icons");
    EXPECT_EQ(f.form.Drive1.drive(), U"/media/usb");
    EXPECT_EQ(driveViews, 2) << "the view is told each time the folder changes";
    f.form.Drive1.userChoose(U"/");
    EXPECT_EQ(f.form.Dir1.folderPath(), U"/") << "the folder last shown on that drive";
    EXPECT_EQ(f.form.Drive1.drive(), U"/");
    f.form.Drive1.userChoose(U"/media/usb");
    EXPECT_EQ(f.form.Dir1.folderPath(), U"/media/usb/icons");

    // The root's remembered folder is now unreadable: choosing that drive is refused, and the
    // drive view is told once so it shows the drive of the folder shown again.
    f.folders.unreadable.insert(U"/");
    driveViews = 0;
    f.form.Drive1.userChoose(U"/");
    EXPECT_EQ(f.form.Drive1.drive(), U"/media/usb") << "a drive that cannot be read";
    EXPECT_EQ(driveViews, 1) << "the view shows the drive of the folder again";
}

TEST(Browsing, ADriveThatCannotBeReadChangesNothing) {
    FormFixture f;
    f.folders.files[U"/home/me"] = {U"x.cur"};
    // Filled directly, so the last check proves the refused drive left the list untouched.
    f.form.File1.showFolder(U"/home/me");
    f.folders.unreadable.insert(U"/media/usb");
    f.form.Drive1.userChoose(U"/media/usb");
    EXPECT_EQ(f.form.Drive1.drive(), U"/");
    EXPECT_EQ(f.form.Dir1.folderPath(), U"/home/me");
    EXPECT_EQ(f.form.File1.items(), std::vector<Text>{U"x.cur"});
}

// The mount table is read when the form is made and each time the user opens
// the drive list, and at no other time: browsing asks the list the form holds.
TEST(Browsing, TheDrivesAreReadAtStartAndWhenTheListOpens) {
    FormFixture f;
    EXPECT_EQ(f.folders.driveReads, 1);
    f.folders.folders.insert(U"/media/cam");
    // Added to the fake after the form read the drives, so browsing alone must not see it.
    f.folders.driveList.push_back(U"/media/cam"); // plugged in after start
    f.form.Dir1.userOpen(U"/home");
    f.form.Drive1.userChoose(U"/media/usb");
    f.form.Drive1.userChoose(U"/");
    EXPECT_EQ(f.folders.driveReads, 1);
    EXPECT_EQ(f.form.Drive1.drives(), (std::vector<Text>{U"/", U"/media/usb"}));

    f.form.Drive1.userOpen();
    EXPECT_EQ(f.folders.driveReads, 2);
    EXPECT_EQ(f.form.Drive1.drives(), (std::vector<Text>{U"/", U"/media/usb", U"/media/cam"}));
    EXPECT_EQ(f.form.Drive1.drive(), U"/") << "opening the list chooses nothing";
    EXPECT_EQ(f.form.Dir1.folderPath(), U"/home");
    f.form.Drive1.userChoose(U"/media/cam");
    EXPECT_EQ(f.form.Dir1.folderPath(), U"/media/cam");
    // Dir1 takes the new drive along with its folder.
    EXPECT_EQ(f.form.Dir1.drive(), U"/media/cam");

    // A disabled list ignores the open, so the count stays at 2.
    f.form.Drive1.setEnabled(false); // as while the preview plays
    f.form.Drive1.userOpen();
    EXPECT_EQ(f.folders.driveReads, 2);
}

// The folder followed on disk is always the one shown, whichever way it was opened.
TEST(Browsing, TheFolderShownIsFollowedOnDisk) {
    FormFixture f;
    EXPECT_EQ(f.folderWatch.watched, U"/home/me") << "from the start";
    f.form.Dir1.userOpen(U"/home");
    EXPECT_EQ(f.folderWatch.watched, U"/home");
    f.form.Drive1.userChoose(U"/media/usb");
    EXPECT_EQ(f.folderWatch.watched, U"/media/usb");
    // The folder is made unreadable before it is opened, so the watch stays on the folder still
    // shown.
    f.folders.unreadable.insert(U"/home/me");
    f.form.Dir1.userOpen(U"/home/me");
    EXPECT_EQ(f.folderWatch.watched, U"/media/usb") << "a folder that did not open";
}

// Files and folders that appear in the folder shown or vanish from it show
// at once; the selected file stays selected while its name is listed.
TEST(Browsing, TheListsFollowTheDisk) {
    FormFixture f;
    // A reference into the fake's map, so later edits to it are what the next read of the folder
    // sees.
    auto& files = f.folders.files[U"/home/me"];
    files = {U"b.cur", U"d.ico"};
    f.form.Dir1.userOpen(U"/home");
    f.form.Dir1.userOpen(U"/home/me");
    f.clickFile(U"d.ico");
    int dirShown = 0;
    f.form.Dir1.setObserver([&] { ++dirShown; });

    files.push_back(U"A.ICO");
    files.push_back(U"c.bmp");
    f.folders.folders.insert(U"/home/me/new");
    // The form's handler for a change in the folder shown, called directly here; it reads the
    // files and subfolders again and tells the folder list's view.
    f.form.folderContentsChanged();
    EXPECT_EQ(f.form.File1.items(), (std::vector<Text>{U"A.ICO", U"b.cur", U"d.ico"}));
    EXPECT_EQ(f.form.File1.selectedFileName(), U"d.ico");
    // Subfolders are listed by full path.
    EXPECT_EQ(f.form.Dir1.subfolders(), std::vector<Text>{U"/home/me/new"});
    EXPECT_EQ(dirShown, 1) << "the folder list is shown again";
    EXPECT_EQ(f.form.Dir1.folderPath(), U"/home/me");

    files = {U"A.ICO", U"b.cur"};
    f.form.folderContentsChanged();
    EXPECT_EQ(f.form.File1.items(), (std::vector<Text>{U"A.ICO", U"b.cur"}));
    // d.ico is gone from the disk, so the selection is dropped and the add button then finds
    // nothing to add.
    EXPECT_EQ(f.form.File1.selectedFileName(), U"") << "the selected file vanished";
    f.form.Command1.userClick();
    EXPECT_EQ(f.form.List1.count(), 0) << "nothing is added in its place";

    f.clickFile(U"b.cur");
    // An unreadable folder keeps both the old list and the file selected in it.
    f.folders.unreadable.insert(U"/home/me");
    f.form.folderContentsChanged();
    EXPECT_EQ(f.form.File1.items(), (std::vector<Text>{U"A.ICO", U"b.cur"}))
        << "a folder that cannot be read leaves the list as it was";
    EXPECT_EQ(f.form.File1.selectedFileName(), U"b.cur");
}

// The path stored is the folder shown joined with the file's name by the path type, and Picture1
// holds a drawn pixel where the background was.
TEST(FileClick, PreviewsTheFileJoinedWithTheSystemSeparator) {
    FormFixture f;
    f.open(kFixtures);
    f.clickFile(U"cur32-4bit.cur");
    EXPECT_EQ(f.form.state.sourcePath, fromPath(kFixtures / "cur32-4bit.cur"));
    EXPECT_EQ(f.form.state.pictureTarget, FilePreview);
    EXPECT_NE(f.form.Picture1.pixel(0, 0), f.form.Picture1.background());
}

TEST(AddFrame, AppendsNamePathAndSequenceEntries) {
    FormFixture f;
    f.open(kFixtures);
    f.addFrame(U"cur32-4bit.cur");
    // Text1 counts frames, Text2 numbers each frame with two digits, and Text3 gets one 10 per
    // frame, all comma-separated.
    EXPECT_EQ(f.form.Text1.text(), U"1");
    EXPECT_EQ(f.form.Text2.text(), U"01");
    EXPECT_EQ(f.form.Text3.text(), U"10");
    EXPECT_TRUE(f.form.Command4.enabled());
    f.addFrame(U"cur32-4bit.cur"); // the same file again is a frame of its own
    EXPECT_EQ(f.form.Text1.text(), U"2");
    EXPECT_EQ(f.form.Text2.text(), U"01,02");
    EXPECT_EQ(f.form.Text3.text(), U"10,10");
    EXPECT_EQ(f.form.List1.items(), (std::vector<Text>{U"cur32-4bit.cur", U"cur32-4bit.cur"}));
    // List2 holds the full path of each frame, List1 only its name.
    EXPECT_EQ(f.form.List2.itemText(1), fromPath(kFixtures / "cur32-4bit.cur"));
    EXPECT_EQ(f.form.state.frameCount, 2);
    EXPECT_EQ(f.form.List1.selectedIndex(), -1) << "adding neither selects nor previews";
}

TEST(AddFrame, NeedsASelectedFileAndRoomBelow99) {
    FormFixture f;
    f.open(kFixtures);
    // No file is selected yet, so this first click adds nothing.
    f.form.Command1.userClick();
    EXPECT_EQ(f.form.List1.count(), 0);
    f.clickFile(U"ico16-1bit.ico");
    // 98 clicks make 98 frames; the 99th click fills the last place and the next one is refused,
    // leaving 99 in both lists.
    for (int i = 0; i < 98; ++i)
        f.form.Command1.userClick();
    EXPECT_EQ(f.form.Text1.text(), U"98");
    f.form.Command1.userClick();
    EXPECT_EQ(f.form.Text1.text(), U"99");
    // The last two characters of Text2 are the 99th frame's number.
    EXPECT_EQ(f.form.Text2.text().substr(f.form.Text2.text().size() - 2), U"99");
    f.form.Command1.userClick();
    EXPECT_EQ(f.form.List1.count(), 99);
    EXPECT_EQ(f.form.List2.count(), 99);
    EXPECT_EQ(f.form.state.frameCount, 99);
}

struct ThreeFrames : FormFixture {
    // Three cursors from the fixtures, in this order; the remove test notes the hotspot each file
    // holds.
    ThreeFrames() {
        open(kFixtures);
        for (Text name : {U"cur32-4bit.cur", U"cur32-8bit.cur", U"cur48-32bit.cur"})
            addFrame(name);
    }
};

// Files dropped on the frame list are added in the order dropped, as the add
// button adds them; the rest are counted in one message.
TEST(DropFiles, AddsIconsAndCursorsInOrderAndCountsTheRest) {
    struct Case {
        std::vector<Text> dropped;
        std::vector<Text> frames;
        Text message; // empty: none
    };
    // The second case skips a text file, an empty path and a name with no extension, three in all,
    // and counts them in one message.
    const Case cases[] = {
        {{U"/d/b.CUR", U"/d/a.ico"}, {U"b.CUR", U"a.ico"}, U""},
        {{U"/d/a.ico", U"/d/notes.txt", U"", U"/d/ico"},
         {U"a.ico"},
         U"Пропущено 3 файла — кадрами могут быть только значки и курсоры (*.ico, *.cur), "
         U"а открыть можно анимацию (*.ani)."},
    };
    for (const Case& c : cases) {
        FormFixture f;
        f.form.List1.userDropFiles(c.dropped);
        EXPECT_EQ(f.form.List1.items(), c.frames);
        ASSERT_EQ(f.form.List2.count(), static_cast<int>(c.frames.size()));
        // List2 keeps the dropped path as given, List1 only the name after the last slash.
        EXPECT_EQ(f.form.List2.itemText(0), c.dropped[0]);
        EXPECT_EQ(f.form.Text1.text(), fromUtf8(std::to_string(c.frames.size())));
        // Each entry is two digits and each entry after the first adds a comma: two frames give
        // 01,02, five characters, 3 × 2 − 1.
        EXPECT_EQ(f.form.Text2.text().size(), 3 * c.frames.size() - 1);
        EXPECT_EQ(f.window.messages,
                  c.message.empty() ? std::vector<Text>{} : std::vector<Text>{c.message});
    }
}

TEST(DropFiles, StopsAt99FramesAndWaitsForThePreview) {
    FormFixture f;
    // 97 frames leave room for two: b.cur and c.cur are added, d.cur is refused for room and e.txt
    // is skipped, both noted in a single message.
    f.form.List1.userDropFiles(std::vector<Text>(97, U"/d/a.cur"));
    f.form.List1.userDropFiles({U"/d/b.cur", U"/d/c.cur", U"/d/d.cur", U"/d/e.txt"});
    EXPECT_EQ(f.form.List1.count(), 99);
    EXPECT_EQ(f.form.List1.itemText(98), U"c.cur");
    EXPECT_EQ(f.form.state.frameCount, 99);
    ASSERT_EQ(f.window.messages.size(), 1u);
    EXPECT_NE(f.window.messages[0].find(U"Пропущен 1 файл"), Text::npos);
    EXPECT_NE(f.window.messages[0].find(U"Не добавлен 1 файл — в списке уже 99 кадров."),
              Text::npos);

    FormFixture playing;
    playing.form.List1.userDropFiles({U"/d/a.cur"});
    int framesWhilePlaying = 0;
    // The first pump of the preview started below drops a file while it plays, notes the count,
    // and clicks Command4 again, which ends the preview so the outer click returns.
    playing.window.onPump = [&](int pump) {
        if (pump != 1)
            return;
        playing.form.List1.userDropFiles({U"/d/b.cur"}); // the list is locked
        framesWhilePlaying = playing.form.List1.count();
        playing.form.Command4.userClick();
    };
    playing.form.Command4.userClick();
    // Only the frame dropped before the preview is listed: the drop during it added nothing.
    EXPECT_EQ(framesWhilePlaying, 1);
}

TEST(RemoveFrame, FramesBehindMoveUpWithTheirHotspotsAndMarks) {
    ThreeFrames f;
    Form1& form = f.form;
    form.List1.userSelect(2); // reads (30, 2) from its file
    form.List1.userSelect(1); // reads (16, 20), then the user moves it to (16, 11)
    // The bar at 20 puts frame 1's y at 31 − 20 = 11.
    form.VScroll2.userMove(20);
    form.List1.userSelect(0);
    // Frame 0 is removed, so frames 1 and 2 become 0 and 1.
    form.Command2.userClick();

    EXPECT_EQ(form.Text1.text(), U"2");
    EXPECT_EQ(form.Text2.text(), U"01,02") << "cut, not renumbered";
    EXPECT_EQ(form.Text3.text(), U"10,10");
    EXPECT_EQ(form.List1.items(), (std::vector<Text>{U"cur32-8bit.cur", U"cur48-32bit.cur"}));
    EXPECT_EQ(form.List2.count(), 2);
    EXPECT_EQ(form.List1.selectedIndex(), -1);
    // Each hotspot moves up with its frame, its read mark of −1 with it, and the freed last cell
    // goes back to zero with mark 0.
    EXPECT_EQ(
        (std::tuple{form.state.hotspotX[0], form.state.hotspotY[0], form.state.hotspotRead[0]}),
        (std::tuple{16.0, 11, std::int16_t(-1)}));
    EXPECT_EQ(
        (std::tuple{form.state.hotspotX[1], form.state.hotspotY[1], form.state.hotspotRead[1]}),
        (std::tuple{30.0, 2, std::int16_t(-1)}));
    EXPECT_EQ(
        (std::tuple{form.state.hotspotX[2], form.state.hotspotY[2], form.state.hotspotRead[2]}),
        (std::tuple{0.0, 0, std::int16_t(0)}));
    // The frame preview and the hotspot controls stay as they were.
    EXPECT_EQ(form.Text7.text(), U"5");
    // Frame 0, cur32-4bit with x 5, was shown last, so the bar stays at 31 − 5 = 26 after the
    // removal.
    EXPECT_EQ(form.VScroll1.value(), 26);

    form.List1.userSelect(0); // the edited hotspot survives: it is not read from the file again
    EXPECT_EQ(form.Text8.text(), U"11");
}

TEST(RemoveFrame, TheOnlyFrameLeavesEverythingEmpty) {
    FormFixture f;
    f.open(kFixtures);
    f.addFrame(U"cur32-4bit.cur");
    f.form.Command2.userClick(); // nothing selected: nothing happens
    EXPECT_EQ(f.form.List1.count(), 1);
    f.form.List1.userSelect(0);
    f.form.Command2.userClick();
    EXPECT_EQ(f.form.Text1.text(), U"0");
    EXPECT_EQ(f.form.Text2.text(), U"");
    EXPECT_EQ(f.form.Text3.text(), U"");
    EXPECT_FALSE(f.form.Command4.enabled());
    EXPECT_FALSE(f.form.Command5.enabled());
    EXPECT_EQ(f.form.List2.count(), 0);
    // The freed cell's read mark is cleared too.
    EXPECT_EQ(f.form.state.hotspotRead[0], 0);
}

TEST(ExitButton, EndsTheProgram) {
    FormFixture f;
    f.form.Command3.userClick();
    // The fake window records that the program ended, and the form reports itself ending.
    EXPECT_TRUE(f.window.ended);
    EXPECT_TRUE(f.form.isEnding());
}

} // namespace
