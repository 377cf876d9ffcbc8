/*
 * Tests the text helpers the editor uses to read and show numbers and names. numericValue reads
 * the leading number of a text and decimalText writes a number back. trimBlanks strips outer
 * blanks, the UTF-8 pair converts between bytes and Text, and counted joins a count to the
 * matching noun form. The number helpers are also run under a Russian global locale, where they
 * must still take only '.' as the decimal mark.
 */
#include "test_files.h"
#include "text_functions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <utility>

using namespace editor;

TEST(TextFunctions, NumericValue) {
    // Blanks are skipped anywhere, one sign and one '.' are taken, and reading stops at any other
    // character. So "1 2" reads 12, "1.2.3" stops at the second '.', and a comma ends the number.
    // "--1" and "+-1" have no digit after the sign, so they read 0.
    const std::pair<Text, double> cases[] = {
        {U"10", 10},   {U" 5", 5},       {U"05", 5},  {U"1 2", 12}, {U"2.", 2},   {U"1,", 1},
        {U",3", 0},    {U"ab", 0},       {U"", 0},    {U"-1", -1},  {U"- 1", -1}, {U"+7x", 7},
        {U"2.5", 2.5}, {U"1.2.3", 1.2},  {U"--1", 0}, {U"0-", 0},   {U"-", 0},    {U"я5", 0},
        {U".5", 0.5},  {U"-.25", -0.25}, {U"+-1", 0}, {U"2,5", 2},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(numericValue(text), value) << toUtf8(text);
}

TEST(TextFunctions, NumericValueTooLongForADouble) {
    // Too many digits for a double give plus or minus HUGE_VAL, and a value below the smallest
    // double gives 0.
    EXPECT_EQ(numericValue(Text(400, U'9')), HUGE_VAL);
    EXPECT_EQ(numericValue(U"-" + Text(400, U'9')), -HUGE_VAL);
    EXPECT_EQ(numericValue(U"0." + Text(400, U'0') + U"1"), 0);
}

// The C library's locale is the user's once the window exists; there the
// decimal mark is a comma, which must not change what a text reads as.
TEST(TextFunctions, NumbersIgnoreTheUsersLocale) {
    // ok() tells whether the locale could be set; the test stops if it could not.
    const testing_support::LocaleScope russian("ru_RU.UTF-8");
    ASSERT_TRUE(russian.ok())
        << "the locale ru_RU.UTF-8 is missing; scripts/install-deps.sh generates it";
    EXPECT_EQ(numericValue(U"2.5"), 2.5);
    EXPECT_EQ(numericValue(U".5"), 0.5);
    EXPECT_EQ(numericValue(U"2,5"), 2);
    // decimalText writes '.' under this locale too.
    EXPECT_EQ(decimalText(2.5), U" 2.5");
}

TEST(TextFunctions, DecimalText) {
    // A non-negative value gets a leading blank where a minus would stand. -0 prints as " 0", and
    // 1e15 prints in full rather than with an exponent.
    const std::pair<double, Text> cases[] = {
        {5, U" 5"},   {0, U" 0"},    {12, U" 12"},   {-1, U"-1"},
        {99, U" 99"}, {-0.0, U" 0"}, {2.5, U" 2.5"}, {1e15, U" 1000000000000000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(decimalText(value), text) << value;
}

TEST(TextFunctions, TrimBlanks) {
    const std::pair<Text, Text> cases[] = {
        {U" 5", U"5"}, {U"a b", U"a b"}, {U"  x  ", U"x"}, {U"   ", U""}, {U"", U""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(trimBlanks(in), out) << toUtf8(in);
}

TEST(TextFunctions, Utf8RoundTripAndRepair) {
    const Text text = U"Папка ✓ 𝄞";
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    // Bytes that start no character are kept, one escape each.
    EXPECT_EQ(fromUtf8("a\xFF"
                       "b\xC3"),
              U"a\xDCFF"
              U"b\xDCC3");
}

// The noun takes the form its count asks for, the teens included.
TEST(TextFunctions, CountedTakesTheNounsFormForTheCount) {
    // The three forms go with counts ending in 1, in 2 to 4, and in anything else, and 11 to 19
    // take the third. So 21 and 1001 take the first form, while 111 takes the third.
    const NounForms afterU{U"шага", U"шагов", U"шагов"};
    const std::pair<std::uint64_t, Text> cases[] = {
        {0, U"0 шагов"},     {1, U"1 шага"},       {2, U"2 шагов"},     {4, U"4 шагов"},
        {5, U"5 шагов"},     {11, U"11 шагов"},    {12, U"12 шагов"},   {14, U"14 шагов"},
        {21, U"21 шага"},    {22, U"22 шагов"},    {100, U"100 шагов"}, {101, U"101 шага"},
        {111, U"111 шагов"}, {1001, U"1001 шага"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(counted(count, afterU), text) << count;
    const NounForms file{U"файл", U"файла", U"файлов"};
    const std::pair<std::uint64_t, Text> nominative[] = {
        {1, U"1 файл"}, {3, U"3 файла"}, {13, U"13 файлов"}, {23, U"23 файла"}, {99, U"99 файлов"}};
    for (const auto& [count, text] : nominative)
        EXPECT_EQ(counted(count, file), text) << count;
}
