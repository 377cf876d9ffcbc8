/*
 * Checks readCursorScheme, which turns the raw bytes of a cursor-scheme INF into a scheme name and
 * an ordered list of role and file entries, or fails with a non-empty detail. The helpers build
 * input bytes, either plain or as UTF-16LE with a byte-order mark, and flatten a result into
 * "Role=file" strings so a whole scheme compares in one assertion. The cases cover a scheme line
 * that uses strings, every text encoding, role lines used when no scheme line exists, inputs that
 * must be refused, and the reduction of each path to its last part.
 */
#include "inf_reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using formats::InfEncoding;
using formats::readCursorScheme;

// Copies each char as one byte, so a UTF-8 literal arrives as its raw UTF-8 bytes.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// UTF-16LE with its byte-order mark, as Notepad saves "Unicode"; the text
// is ASCII or Cyrillic (U+0400 …) given as UTF-8.
std::vector<std::uint8_t> utf16(const std::u16string& text) {
    // Each unit is written low byte first, so u'A' (0x0041) becomes 0x41 then 0x00.
    std::vector<std::uint8_t> out = {0xFF, 0xFE};
    for (char16_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return out;
}

// The result keeps the order of scheme.files, so a comparison also checks the order in which the
// reader emits roles.
std::vector<std::string> rolesOf(const formats::CursorScheme& scheme) {
    std::vector<std::string> out;
    for (const auto& f : scheme.files)
        out.push_back(f.windowsRole + "=" + f.fileName);
    return out;
}

// A scheme's INF as the common installers write it: strings, comments,
// CRLF, keys and sections in odd case.
const std::string kSchemeInf =
    "; Neon cursors\r\n"
    "[Version]\r\n"
    "signature=\"$CHICAGO$\"\r\n"
    "\r\n"
    "[DefaultInstall]\r\n"
    "AddReg = Scheme.Reg ; the scheme\r\n"
    "\r\n"
    "[Scheme.Reg]\r\n"
    "HKCU,\"Control Panel\\Cursors\\Schemes\",\"%SCHEME_NAME%\",,\"%10%\\%CUR_DIR%\\%pointer%,"
    "%10%\\%CUR_DIR%\\%HELP%,,%10%\\%CUR_DIR%\\%busy%,,,,,,,,,,,%10%\\%CUR_DIR%\\%link%\"\r\n"
    "\r\n"
    "[sTrInGs]\r\n"
    "CUR_DIR = \"Cursors\\Neon; Blue\"\r\n"
    "SCHEME_NAME = \"Neon \"\"Blue\"\"\"   ; quoted, with quotes inside\r\n"
    "pointer = Arrow.cur\r\n"
    "help = \"Help.CUR\"\r\n"
    "busy = \"..\\..\\busy.ani\"\r\n"
    "link = hand.cur\r\n";

// Expected here: [sTrInGs] and %HELP% against help resolve regardless of case, the quoted CUR_DIR
// keeps its semicolon, doubled quotes in SCHEME_NAME become one, the empty third position gives no
// entry, and the fifteenth position is Hand.
TEST(InfReader, ReadsASchemeLineWithItsStrings) {
    auto scheme = readCursorScheme(bytesOf(kSchemeInf));
    ASSERT_TRUE(scheme) << scheme.error().detail;
    EXPECT_EQ(scheme->name, "Neon \"Blue\"");
    EXPECT_EQ(rolesOf(*scheme), (std::vector<std::string>{"Arrow=Arrow.cur", "Help=Help.CUR",
                                                          "Wait=busy.ani", "Hand=hand.cur"}));
    // The path keeps the whole expanded value, with %10% read as C:\Windows, while fileName keeps
    // only the last part.
    EXPECT_EQ(scheme->files[0].path, "C:\\Windows\\Cursors\\Neon; Blue\\Arrow.cur");
}

// One INF in each encoding Windows writes: the text reads the same.
TEST(InfReader, ReadsEveryEncoding) {
    // The encoding argument acts only as a fallback: the UTF-16LE and UTF-8 rows give the same
    // Cyrillic name whatever code page they pass, while the last two rows hold bytes that are not
    // UTF-8 and so read through the page given.
    const std::u16string utf16Text =
        u"[Scheme.Reg]\r\nHKCU,\"Control Panel\\Cursors\\Schemes\",\"%N%\",,\"a.cur,b.cur\"\r\n"
        u"[Strings]\r\nN=\"Курсоры\"\r\n";
    struct Row {
        const char* what;
        std::vector<std::uint8_t> bytes;
        InfEncoding encoding;
        std::string name;
    };
    // This shared ASCII prefix ends inside the opening quote of N, so each row appends only the
    // name in its own bytes and then the closing quote.
    const std::string line = "[Scheme.Reg]\r\nHKCU,\"Control Panel\\Cursors\\Schemes\",\"%N%\",,"
                             "\"a.cur,b.cur\"\r\n[Strings]\r\nN=\"";
    const std::vector<Row> rows = {
        {"UTF-16LE", utf16(utf16Text), InfEncoding::Windows1252, "Курсоры"},
        {"UTF-8", bytesOf(line + "Курсоры\"\r\n"), InfEncoding::Windows1252, "Курсоры"},
        {"UTF-8 with BOM", bytesOf("\xEF\xBB\xBF" + line + "Курсоры\"\r\n"),
         InfEncoding::Windows1251, "Курсоры"},
        {"Windows-1251", bytesOf(line + "\xCA\xF3\xF0\xF1\xEE\xF0\xFB\"\r\n"),
         InfEncoding::Windows1251, "Курсоры"},
        {"Windows-1252", bytesOf(line + "Caf\xE9 \x80\"\r\n"), InfEncoding::Windows1252, "Café €"},
    };
    for (const Row& row : rows) {
        auto scheme = readCursorScheme(row.bytes, row.encoding);
        ASSERT_TRUE(scheme) << row.what << ": " << scheme.error().detail;
        EXPECT_EQ(scheme->name, row.name) << row.what;
        // In every encoding, the two positions give Arrow and Help.
        EXPECT_EQ(rolesOf(*scheme), (std::vector<std::string>{"Arrow=a.cur", "Help=b.cur"}))
            << row.what;
    }
}

// Without a scheme line, the lines that set each role make the scheme.
TEST(InfReader, ReadsRoleLinesWhenThereIsNoSchemeLine) {
    // Expected here: the first line, a key with a trailing backslash and an empty value name,
    // gives the scheme name through %NAME%, matched to name without regard to case. The 0x00010001
    // Scheme Source line and the empty Pin value give no entry. Of ibeam and IBeam the later file
    // wins, under the spelling IBeam. The result also lists Arrow before Wait, even though Wait's
    // line comes first.
    const std::string inf = "[wreg]\n"
                            "hkcu,\"control panel\\cursors\\\",,0x00020000,\"%NAME%\"\n"
                            "HKCU,\"Control Panel\\Cursors\",Wait,0x00020000,\"%10%\\x\\w.ani\"\n"
                            "HKCU,\"Control Panel\\Cursors\",\"Arrow\",0x00020000,\"a.cur\"\n"
                            "HKCU,\"Control Panel\\Cursors\",Scheme Source,0x00010001,2\n"
                            "HKCU,\"Control Panel\\Cursors\",ibeam,0x00020000,\"old.cur\"\n"
                            "HKCU,\"Control Panel\\Cursors\",IBeam,0x00020000,\"t.cur\"\n"
                            "HKCU,\"Control Panel\\Cursors\",Pin,0x00020000,\"\"\n"
                            "[strings]\nname=Plain\n";
    auto scheme = readCursorScheme(bytesOf(inf));
    ASSERT_TRUE(scheme) << scheme.error().detail;
    EXPECT_EQ(scheme->name, "Plain");
    EXPECT_EQ(rolesOf(*scheme),
              (std::vector<std::string>{"Arrow=a.cur", "Wait=w.ani", "IBeam=t.cur"}));
}

TEST(InfReader, RefusesWhatIsNoScheme) {
    // The 18-positions row uses 17 commas, which split the value into 18 empty positions.
    const std::vector<std::pair<const char*, std::string>> rows = {
        {"empty", ""},
        {"no registry line", "[Version]\nsignature=\"$CHICAGO$\"\n"},
        {"commented out", "; HKCU,\"Control Panel\\Cursors\\Schemes\",\"N\",,\"a.cur\"\n"},
        {"another key", "HKCU,\"Control Panel\\Mouse\",\"N\",,\"a.cur\"\n"},
        {"a scheme of empty positions",
         "HKCU,\"Control Panel\\Cursors\\Schemes\",\"N\",,\" , ,,\"\n"},
        {"18 positions",
         "HKCU,\"Control Panel\\Cursors\\Schemes\",\"N\",,\"" + std::string(17, ',') + "\"\n"},
        {"10,000 files",
         [] {
             std::string files;
             for (int i = 0; i < 10000; ++i)
                 files += "f" + std::to_string(i) + ".cur,";
             // Ten thousand non-empty positions sit in one value, and each name in it stays short.
             return "HKCU,\"Control Panel\\Cursors\\Schemes\",\"N\",,\"" + files + "\"\n";
         }()},
        {"10,000 role lines",
         [] {
             std::string lines;
             for (int i = 0; i < 10000; ++i)
                 lines +=
                     "HKCU,\"Control Panel\\Cursors\",Arrow,0,\"f" + std::to_string(i) + ".cur\"\n";
             // All 10,000 lines set the same role, Arrow, so the refusal comes from the count of
             // lines and not from the count of distinct roles.
             return lines;
         }()},
        // A short line that names a long string many times.
        {"a value past the limit",
         [] {
             std::string uses;
             for (int i = 0; i < 100; ++i)
                 uses += "%long%";
             // The line itself is under 700 bytes, but it expands to 100 × 1000 = 100,000
             // characters, so the limit must apply to the expanded value.
             return "HKCU,\"Control Panel\\Cursors\\Schemes\",\"N\",,\"" + uses +
                    "\"\n[Strings]\nlong=" + std::string(1000, 'x') + "\n";
         }()},
    };
    for (const auto& [what, inf] : rows) {
        auto scheme = readCursorScheme(bytesOf(inf));
        ASSERT_FALSE(scheme) << what;
        EXPECT_FALSE(scheme.error().detail.empty()) << what;
    }
}

TEST(InfReader, KeepsOnlyEachPathsLastPart) {
    const std::string inf = "HKCU,\"Control Panel\\Cursors\\Schemes\",\"N\",,"
                            "\"..\\..\\x.cur, /etc/passwd ,C:\\dir\\,%unknown%\"\n";
    auto scheme = readCursorScheme(bytesOf(inf));
    ASSERT_TRUE(scheme);
    EXPECT_EQ(rolesOf(*scheme), (std::vector<std::string>{"Arrow=x.cur", "Help=passwd",
                                                          "AppStarting=", "Wait=%unknown%"}));
}

} // namespace
