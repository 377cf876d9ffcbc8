/*
 * Tests how frame order and delay texts are read into numbered cells, and how the Text1 change
 * handler keeps Text2 (order) and Text3 (delays) at one entry per frame. setCount drives that
 * handler the way the add and remove handlers do: it stores the count, then writes Text1, whose
 * change runs the handler. The handler writes Text1 again, so it can run nested inside its own
 * outer run, and both runs can extend the texts.
 */
#include "form_fixture.h"
#include "text_functions.h"

#include <gtest/gtest.h>

using namespace editor;
using editor::testing::FormFixture;

namespace {

// An entry is the two characters at positions 0, 3, 6 and so on, whatever the separator, and the
// count is the length divided by three and rounded up: "1,2,3" has 5 characters, so 2 entries,
// with "1," reading 1 and ",3" reading 0.
TEST(SequenceParse, ReadsTwoCharactersEveryThird) {
    const std::pair<Text, std::vector<double>> cases[] = {
        {U"", {}},   {U"01,02,03", {1, 2, 3}}, {U"10,10", {10, 10}}, {U"01,02,0", {1, 2, 0}},
        {U"5", {5}}, {U"01;02", {1, 2}},       {U"1,2,3", {1, 0}},   {U"-5,ab", {-5, 0}},
    };
    for (const auto& [text, entries] : cases) {
        // Entries land from cell 1 on, so cell 0 is never compared.
        std::vector<double> cells(101, 0.0);
        ASSERT_EQ(parseSequence(text, cells), entries.size()) << toUtf8(text);
        EXPECT_EQ(std::vector<double>(cells.begin() + 1, cells.begin() + 1 + entries.size()),
                  entries);
    }
}

TEST(SequenceParse, LongTextsGrowTheCellsAndKeepOlderCellsAboveTheCount) {
    std::vector<double> cells(101, 0.0);
    Text text;
    for (int i = 0; i < 134; ++i)
        text += U"07,";
    // The text is 134 full entries of three characters and one more character; 403 rounds up to
    // 135 entries, and the last one, "0", reads 0.
    text += U"0"; // 403 characters: 135 entries
    ASSERT_EQ(text.size(), 403u);
    EXPECT_EQ(parseSequence(text, cells), 135u);
    // Entry 135 needs index 135, so the cells must grow past their first 101.
    ASSERT_GE(cells.size(), 136u);
    EXPECT_EQ(cells[134], 7);
    EXPECT_EQ(cells[135], 0);
    EXPECT_EQ(parseSequence(U"01,02", cells), 2u);
    EXPECT_EQ(cells[3], 7) << "cells above the count keep the earlier parse";
}

// Sets the frame count as the add and remove handlers do, then writes Text1.
void setCount(Form1& form, double count) {
    // The count is stored before Text1 changes because the handler sizes the texts from the stored
    // count, not from what Text1 holds.
    form.state.frameCount = count;
    form.Text1.setText(decimalText(count));
}

// Each step up appends the frame's two-digit number to Text2 and the default delay "10" to Text3.
// A step down cuts the last entry. At 0, both texts are empty and Command4 and Command5 are
// disabled.
TEST(Text1Change, KeepsTheTextsInStepWithTheCount) {
    FormFixture f;
    Form1& form = f.form;
    setCount(form, 1);
    EXPECT_EQ(form.Text1.text(), U"1");
    EXPECT_EQ(form.Text2.text(), U"01");
    EXPECT_EQ(form.Text3.text(), U"10");
    EXPECT_TRUE(form.Command4.enabled());
    EXPECT_TRUE(form.Command5.enabled());
    setCount(form, 2);
    setCount(form, 3);
    EXPECT_EQ(form.Text2.text(), U"01,02,03");
    EXPECT_EQ(form.Text3.text(), U"10,10,10");
    setCount(form, 2);
    EXPECT_EQ(form.Text2.text(), U"01,02");
    EXPECT_EQ(form.Text3.text(), U"10,10");
    setCount(form, 0);
    EXPECT_EQ(form.Text1.text(), U"0");
    EXPECT_EQ(form.Text2.text(), U"");
    EXPECT_EQ(form.Text3.text(), U"");
    EXPECT_FALSE(form.Command4.enabled());
    EXPECT_FALSE(form.Command5.enabled());
}

// An empty default delay is appended as the single character "0", and the
// outer run of the first change appends a second one: "00", then "00,0,".
TEST(Text1Change, DefaultDelayIsPaddedToTwoCharacters) {
    const std::pair<Text, Text> cases[] = {
        {U"5", U"05,05"}, {U"", U"00,0,"}, {U"25", U"25,25"}, {U"-", U"0-,0-"}};
    for (const auto& [delay, delays] : cases) {
        FormFixture f;
        f.form.Text6.userEdit(delay);
        setCount(f.form, 1);
        setCount(f.form, 2);
        EXPECT_EQ(f.form.Text3.text(), delays) << toUtf8(delay);
    }
}

// While the count is 3, Text2 holds two entries. Going to 4, the nested run and the outer run each
// append "04", so Text2 ends with four entries, while Text3 gets a single "10".
TEST(Text1Change, AShortTextGrowsByTheNestedRunAndTheOuterRun) {
    FormFixture f;
    Form1& form = f.form;
    for (int c = 1; c <= 3; ++c)
        setCount(form, c);
    form.Text2.userEdit(U"03,01");
    setCount(form, 4);
    EXPECT_EQ(form.Text2.text(), U"03,01,04,04");
    EXPECT_EQ(form.Text3.text(), U"10,10,10,10") << "Text3 was one entry short";
}

TEST(Text1Change, ALongTextIsCut) {
    FormFixture f;
    setCount(f.form, 1);
    setCount(f.form, 2);
    f.form.Text2.userEdit(U"01,02,01,02");
    f.form.Text1.userEdit(U"7"); // typing into Text1 puts the count back
    EXPECT_EQ(f.form.Text1.text(), U"2");
    EXPECT_EQ(f.form.Text2.text(), U"01,02");
    f.form.Text3.userEdit(U"10,10,10");
    setCount(f.form, 2); // " 2" differs from "2", so the handler runs
    EXPECT_EQ(f.form.Text3.text(), U"10,10");
}

TEST(Text1Change, NinetyNineFrames) {
    FormFixture f;
    for (int c = 1; c <= 99; ++c)
        setCount(f.form, c);
    // 99 two-digit entries and 98 commas make 296 characters, and "98,99" starts at 291.
    EXPECT_EQ(f.form.Text2.text().size(), 296u);
    EXPECT_EQ(f.form.Text2.text().substr(291), U"98,99");
}

// Text6's handler puts a negative delay to "0", leaves a text that reads as zero alone, and cuts
// the text to its first two characters.
TEST(Text6Change, ANegativeDelayBecomesZero) {
    FormFixture f;
    f.form.Text6.userEdit(U"-5");
    EXPECT_EQ(f.form.Text6.text(), U"0");
    f.form.Text6.userEdit(U"-");
    EXPECT_EQ(f.form.Text6.text(), U"-") << "a minus alone reads as 0 and stays";
    f.form.Text6.userEdit(U"123");
    EXPECT_EQ(f.form.Text6.text(), U"12");
}

} // namespace
