#include "text.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

using namespace editor;

// File names are bytes; a name that is not UTF-8 must reach the file system
// exactly as it was read from it.
TEST(Text, MalformedUtf8IsEscapedByteForByte) {
    const std::pair<std::string, Text> cases[] = {
        {"\xC0\x80", U"\xDCC0\xDC80"},                     // overlong NUL
        {"\xE0\x80\xAF", U"\xDCE0\xDC80\xDCAF"},           // overlong '/'
        {"\xF0\x82\x82\xAC", U"\xDCF0\xDC82\xDC82\xDCAC"}, // overlong euro sign
        {"\xE2\x82", U"\xDCE2\xDC82"},                     // cut at the end
        {"\xE2\x82z", U"\xDCE2\xDC82z"},                   // cut by a plain byte
        {"\xE2\xE2\x82\xAC", U"\xDCE2\u20AC"},             // a lead byte, then a character
        {"\xED\xA0\x80", U"\xDCED\xDCA0\xDC80"},           // an encoded surrogate
        {"\xED\xB2\x80", U"\xDCED\xDCB2\xDC80"},           // the encoded form of an escape
        {"\xF4\x90\x80\x80", U"\xDCF4\xDC90\xDC80\xDC80"}, // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", U"\xDCF8\xDC88\xDC80\xDC80\xDC80"}, // five-byte form
        {"\x80", U"\xDC80"},                                         // a lone continuation byte
        {"\xCF\xE0\xEF\xEA\xE0", U"\xDCCF\xDCE0\xDCEF\xDCEA\xDCE0"}, // "Папка" in Windows-1251
        {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},                         // the last character is valid
        {"\xEF\xBF\xBD", U"\uFFFD"},                                 // a real U+FFFD stays one
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(fromUtf8(bytes), text) << ::testing::PrintToString(bytes);
        EXPECT_EQ(toUtf8(fromUtf8(bytes)), bytes) << ::testing::PrintToString(bytes);
    }
}

TEST(Text, EveryByteStringRoundTrips) {
    std::mt19937 random(20240611);
    // Mostly bytes that make or nearly make UTF-8, so that long valid runs
    // and every kind of fault both come up.
    const unsigned char pool[] = {'a',  '/',  0x00, 0x7F, 0x80, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                  0xD0, 0xDF, 0xE0, 0xE2, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    for (int round = 0; round < 20000; ++round) {
        std::string bytes(random() % 40, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() % 3 == 0 ? random() % 256
                                                    : pool[random() % std::size(pool)]);
        const Text text = fromUtf8(bytes);
        ASSERT_EQ(toUtf8(text), bytes) << ::testing::PrintToString(bytes);
        for (char32_t c : text)
            ASSERT_TRUE(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF || (c >= 0xDC80 && c <= 0xDCFF)))
                << ::testing::PrintToString(bytes);
    }
}

TEST(Text, CodePointsThatNameNoByteBecomeTheReplacementCharacter) {
    EXPECT_EQ(toUtf8(U"\xD800\xDC7F\xDD00\x110000"),
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(toUtf8(U"\xDC80\xDCFF"), "\x80\xFF");
}

// Escaped bytes are shown as the Windows-1251 characters that names from
// Windows archives were written in.
TEST(Text, EscapedBytesReadAsWindows1251) {
    const std::pair<std::string, Text> cases[] = {
        {"\xCF\xE0\xEF\xEA\xE0", U"Папка"},
        {"\xEF\xF0\xE8\xE2\xE5\xF2.ico", U"привет.ico"},
        {"\xA8\xB8\x88\xB9", U"Ёё€№"},
        {"\x98", U"\uFFFD"},
        {"\xD0\xAF-\xFF", U"Я-я"}, // UTF-8 and stray bytes in one name
        {"Папка ✓", U"Папка ✓"},
    };
    for (const auto& [bytes, shown] : cases)
        EXPECT_EQ(readableText(fromUtf8(bytes)), shown) << ::testing::PrintToString(bytes);
}

// Stored text is UTF-8 where it can only be that: valid, and not plain ASCII.
TEST(Text, StoredTextIsUtf8WhenValidElseWindows1251) {
    const std::pair<std::string, Text> cases[] = {
        {"Песочные часы", U"Песочные часы"},               // UTF-8
        {"\xCF\xE5\xF1\xEE\xF7\xED\xFB\xE5", U"Песочные"}, // Windows-1251
        {"plain ASCII", U"plain ASCII"},
        {"", U""},
        {"\xD0\x9F\xFF", U"Рџя"}, // UTF-8 with a stray byte is not UTF-8
        {"\xED\xB2\x80", U"нІЂ"}, // an encoded surrogate is not UTF-8
        {"\xC0\xAF", U"АЇ"},      // nor an overlong form
        {"x\xE2\x9C\x93", U"x✓"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(fromStoredText(bytes), text) << ::testing::PrintToString(bytes);
}
