/*
 * Tests conversion between UTF-32 text and the Windows-1251 code page: encoding that writes '?'
 * for each character it lacks, decoding, listing the lacking characters and mapping single bytes.
 */
#include "cp1251.h"

#include <gtest/gtest.h>

using namespace formats;

TEST(Windows1251, EncodesCyrillicAndMarksWhatItLacks) {
    EXPECT_EQ(toWindows1251(U"Ani: АЯая Ёё №"), "Ani: \xC0\xDF\xE0\xFF \xA8\xB8 \xB9");
    EXPECT_EQ(toWindows1251(U"€—"), "\x88\x97");
    EXPECT_EQ(toWindows1251(U"日本 ✓"), "?? ?");
    // One byte per character: the 29-character credit encodes to 29 bytes.
    EXPECT_EQ(toWindows1251(U"Создано редактором курсоров: ").size(), 29u);
    EXPECT_EQ(fromWindows1251("\xC0\xDF\x98"), U"АЯ?");
}

TEST(Windows1251, NamesEachCharacterItLacksOnce) {
    EXPECT_EQ(missingFromWindows1251(U"Ani: АЯая Ёё № €—"), U"");
    // Each missing character is listed once, in the order it first appears.
    EXPECT_EQ(missingFromWindows1251(U"x日✓ 日本✓"), U"日✓本");
    EXPECT_EQ(missingFromWindows1251(U"a\u0098b"), U"\u0098") << "the unassigned byte's character";
    EXPECT_EQ(missingFromWindows1251(std::u32string(1, U'\0')), U"");
}

TEST(Windows1251, OneByteAtATime) {
    EXPECT_EQ(windows1251Char(0x41), U'A');
    EXPECT_EQ(windows1251Char(0xC0), U'А');
    EXPECT_EQ(windows1251Char(0xFF), U'я');
    EXPECT_EQ(windows1251Char(0xB9), U'№');
    EXPECT_EQ(windows1251Char(0x98), std::nullopt) << "unassigned in the code page";
}
