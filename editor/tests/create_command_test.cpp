#include "cp1251.h"
#include "form_design.h"
#include "form_fixture.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace editor;
using editor::testing::FormFixture;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::wordAt;
using testing_support::writeBytes;

namespace {

const std::filesystem::path kFixtures = ANIFRAME_FIXTURES;

// Two frames of cur32-4bit.cur added from the fixtures, output into a fresh folder.
struct TwoFrames : FormFixture {
    TempDir dir;
    std::filesystem::path output = dir / "out.ani";

    TwoFrames() {
        open(kFixtures);
        addFrame(U"cur32-4bit.cur");
        addFrame(U"cur32-4bit.cur");
        form.Text5.userEdit(fromPath(output));
    }
    void create() { form.Command5.userClick(); }
    bool messageMentions(const Text& part) const {
        return !window.messages.empty() && window.messages.back().find(part) != Text::npos;
    }
};

TEST(CreateCommand, WritesTheFileSilently) {
    TwoFrames f;
    f.create();
    EXPECT_TRUE(f.window.messages.empty());
    const std::string file = readString(f.output);
    EXPECT_EQ(file.size(), 1648u);
    EXPECT_EQ(wordAt(file, 24), 2u);
    EXPECT_TRUE(f.form.Command5.enabled());
    EXPECT_EQ(f.form.state.framesTotalBytes, 2 * 766);

    f.create(); // a second time to the same path replaces the first completely
    EXPECT_EQ(readString(f.output), file);
    EXPECT_EQ(f.dir.names(), std::vector<std::string>{"out.ani"});
}

// A frame's hotspot is written as set once its frame was clicked; a frame
// never clicked keeps the hotspot its file holds, not (0, 0).
TEST(CreateCommand, FramesNeverClickedKeepTheirFilesHotspot) {
    TwoFrames f; // cur32-4bit.cur holds hotspot (5, 7)
    f.form.List1.userSelect(1);
    f.form.VScroll1.userMove(15); // X 16
    f.create();
    const std::string file = readString(f.output);
    const std::size_t first = 100 + 8, second = 874 + 8;
    EXPECT_EQ(file.at(first + 10), 5);
    EXPECT_EQ(file.at(first + 12), 7);
    EXPECT_EQ(file.at(second + 10), 16);
    EXPECT_EQ(file.at(second + 12), 7);
}

TEST(CreateCommand, UnequalCountsWriteNothingAndTellWhy) {
    TwoFrames f;
    writeBytes(f.output, "older");
    f.form.Text3.userEdit(U"10,10,1");
    f.create();
    EXPECT_EQ(readString(f.output), "older");
    EXPECT_TRUE(f.form.Command5.enabled());
    ASSERT_EQ(f.window.messages.size(), 1u);
    EXPECT_TRUE(f.messageMentions(U"В порядке кадров 2 шага, а в поле задержек 3 задержки"))
        << toUtf8(f.window.messages.back());
    f.form.Text3.userEdit(U"10,10");
    f.create();
    EXPECT_EQ(readString(f.output).size(), 1648u);
}

TEST(CreateCommand, RightAfterStartUpThereIsNothingToWrite) {
    FormFixture f;
    TempDir dir;
    f.form.Text5.userEdit(fromPath(dir / "out.ani"));
    ASSERT_TRUE(f.form.Command5.enabled());
    f.form.Command5.userClick();
    EXPECT_TRUE(dir.names().empty());
    ASSERT_EQ(f.window.messages.size(), 1u);
    EXPECT_TRUE(f.form.Command5.enabled());
}

TEST(CreateCommand, RefusesEntriesTheFileCannotHold) {
    struct Case {
        Text order, delays, mentioned;
    };
    const Case cases[] = {
        {U"01,03", U"10,10", U"«03»"}, // no third frame
        {U"01,00", U"10,10", U"«00»"}, // frames count from 01
        {U"-1,01", U"10,10", U"«-1»"}, // negative
        {U".5,02", U"10,10", U"«.5»"}, // a fraction
        {U"01,02", U"10,-5", U"«-5»"}, // a negative delay
        {U"01,02", U".5,10", U"«.5»"}, // a fractional delay
        {U"", U"", U"пуст"},           // no steps
        // Commas out of place would be read as other numbers than typed.
        {U"2,1", U"5,9", U"шаг 1: «2,1»"},
        {U"1,2,1", U"10,10,10", U"две цифры через запятую: 01,02,03"},
        {U"01,02", U"10;10", U"Задержка, шаг 1: «10;»"},
        {U"01,02,01", U"10,10 10", U"шаг 2: «10 »"},
        // Entries that would be read as another number than they show.
        {U"01,02", U"10,,5", U"Задержка, шаг 2: «,5»"},
        {U"01,02", U"ab,10", U"Задержка, шаг 1: «ab»"},
        {U"01,2x", U"10,10", U"Порядок кадров, шаг 2: «2x»"},
    };
    for (const Case& c : cases) {
        TwoFrames f;
        f.form.Text2.userEdit(c.order);
        f.form.Text3.userEdit(c.delays);
        f.create();
        EXPECT_FALSE(std::filesystem::exists(f.output))
            << toUtf8(c.order) << " / " << toUtf8(c.delays);
        ASSERT_EQ(f.window.messages.size(), 1u);
        EXPECT_TRUE(f.messageMentions(c.mentioned)) << toUtf8(f.window.messages.back());
    }
}

// The information is stored only when ticked, and only whole: a character its
// code page lacks is named, and nothing is written, instead of a "?".
TEST(CreateCommand, TheInformationIsStoredOnlyWhenTickedAndOnlyWhole) {
    TwoFrames f;
    f.form.Check1.userClick();
    EXPECT_TRUE(f.form.Text4.enabled());
    f.form.Text4.userEdit(kCredit + U"x日✓ Ёжик ✓");
    f.create();
    EXPECT_FALSE(std::filesystem::exists(f.output));
    EXPECT_EQ(f.window.messages,
              std::vector<Text>{U"В информации есть знаки, которых нет в кодировке Ani файла "
                                U"(Windows-1251): «日» (U+65E5), «✓» (U+2713). Файл не создан."});
    EXPECT_TRUE(f.form.Command5.enabled());

    f.form.Check1.userClick();
    EXPECT_FALSE(f.form.Text4.enabled());
    EXPECT_EQ(f.form.Text4.text(), kCredit + U"x日✓ Ёжик ✓") << "unticking keeps the text";
    f.create();
    EXPECT_EQ(readString(f.output).find("INFO"), std::string::npos);
    EXPECT_EQ(f.window.messages.size(), 1u) << "unticked, the text is not written";

    f.form.Check1.userClick();
    f.form.Text4.userEdit(kCredit + U"x Ёжик №5");
    f.create();
    EXPECT_EQ(f.window.messages.size(), 1u);
    const std::string text = formats::toWindows1251(kCredit + U"x Ёжик №5");
    EXPECT_NE(readString(f.output).find("INAM" + std::string(1, char(text.size() + 1)) +
                                        std::string(3, '\0') + text + '\0'),
              std::string::npos);

    // One character alone, and the steps' own faults told first.
    f.form.Text4.userEdit(kCredit + U"\u200B");
    f.form.Text2.userEdit(U"01,03");
    f.create();
    EXPECT_NE(f.window.messages.back().find(U"«03»"), Text::npos);
    f.form.Text2.userEdit(U"01,02");
    f.create();
    EXPECT_EQ(f.window.messages.back(),
              U"В информации есть знак, которого нет в кодировке Ani файла (Windows-1251): "
              U"«\u200B» (U+200B). Файл не создан.");
}

// An edit that would change the credit is undone whole: the text goes back
// to what it was before that edit, with what the user wrote after the credit.
TEST(Text4Change, TheCreditCannotBeEdited) {
    FormFixture f;
    f.form.Check1.userClick();
    f.form.Text4.userEdit(kCredit + U"abc");
    EXPECT_EQ(f.form.Text4.text(), kCredit + U"abc");
    const Text edits[] = {
        U"x" + kCredit + U"abc",
        kCredit.substr(0, 28) + U"abc", // the final blank deleted
        kCredit.substr(1) + U"abc",
        U"",
        U"abc",
    };
    for (const Text& edit : edits) {
        f.form.Text4.userEdit(edit);
        EXPECT_EQ(f.form.Text4.text(), kCredit + U"abc") << toUtf8(edit);
    }
    f.form.Text4.userEdit(kCredit);
    f.form.Text4.userEdit(U"Создано");
    EXPECT_EQ(f.form.Text4.text(), kCredit);
}

// The output path is taken from the current folder, which browsing does not change.
TEST(CreateCommand, ARelativePathLandsInTheCurrentFolder) {
    TwoFrames f;
    testing_support::WorkingFolderScope startedIn(f.dir.path());
    f.form.Text5.userEdit(U"1.Ani");
    f.form.Drive1.userChoose(U"/media/usb");
    f.create();
    EXPECT_TRUE(std::filesystem::exists(f.dir / "1.Ani"));
}

} // namespace
