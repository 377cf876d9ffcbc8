/*
 * Checks the .ani writer byte by byte: header words, the rate and seq chunks, the INFO list and
 * where it goes, frame chunks with their hotspot bytes and even padding, and size words above 16
 * MiB. Further cases check that an existing output is replaced whole and that failures report
 * kind, errno and path while leaving the folder as it was. buildAni must give exactly the bytes
 * writeAniFile puts on disk.
 */
#include "ani_writer.h"
#include "cp1251.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using namespace formats;
using testing_support::fixture;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::wordAt;
using testing_support::writeBytes;

namespace {

// Cyrillic text of 29 characters, one byte each in Windows-1251, used for title lengths that are
// even or odd with the terminating zero.
const std::u32string kCredit = U"Создано редактором курсоров: ";

std::string tag(const std::string& bytes, std::size_t pos) {
    return bytes.substr(pos, 4);
}

// Two frames with hotspot (0, 0), shown in order for 10 each; several cases start from this.
AniContent twoFrames(const std::filesystem::path& a, const std::filesystem::path& b) {
    AniContent c;
    c.frames = {{a, Hotspot{0, 0}}, {b, Hotspot{0, 0}}};
    c.order = {1, 2};
    c.delays = {10, 10};
    return c;
}

TEST(AniWriter, TwoFrameFileHasEveryFieldInPlace) {
    TempDir dir;
    const auto frame = fixture("cur32-4bit.cur");
    // The 766-byte size makes every offset below exact.
    ASSERT_EQ(std::filesystem::file_size(frame), 766u);
    ASSERT_TRUE(writeAniFile(dir / "out.ani", twoFrames(frame, frame)));

    const std::string f = readString(dir / "out.ani");
    // 12 RIFF header + 44 anih + 16 rate + 16 seq + 12 LIST and "fram" + 2 × (8 + 766) = 1648.
    ASSERT_EQ(f.size(), 1648u);
    EXPECT_EQ(tag(f, 0), "RIFF");
    // 0x668 = 1640, the file size less the 8 bytes of "RIFF" and this word.
    EXPECT_EQ(f.substr(4, 4), std::string("\x68\x06\x00\x00", 4));
    EXPECT_EQ(tag(f, 8), "ACON");
    EXPECT_EQ(tag(f, 12), "anih");
    // Sizes, frames, steps, four zero words, rate 10, flags: icons and a sequence.
    const std::uint32_t header[] = {36, 36, 2, 2, 0, 0, 0, 0, 10, 3};
    for (std::size_t i = 0; i < std::size(header); ++i)
        EXPECT_EQ(wordAt(f, 16 + 4 * i), header[i]) << "header word " << i;
    EXPECT_EQ(tag(f, 56), "rate");
    EXPECT_EQ(wordAt(f, 60), 8u);
    EXPECT_EQ(wordAt(f, 64), 10u);
    EXPECT_EQ(wordAt(f, 68), 10u);
    EXPECT_EQ(tag(f, 72), "seq ");
    EXPECT_EQ(wordAt(f, 76), 8u);
    EXPECT_EQ(wordAt(f, 80), 0u);
    EXPECT_EQ(wordAt(f, 84), 1u);
    EXPECT_EQ(tag(f, 88), "LIST");
    // 0x610 = 1552 = 4 for "fram" + 2 × (8 + 766).
    EXPECT_EQ(f.substr(92, 4), std::string("\x10\x06\x00\x00", 4));
    EXPECT_EQ(tag(f, 96), "fram");
    const std::string source = readString(frame);
    std::string copy = source;
    // The copy has hotspot (0, 0) written into bytes 10 and 12.
    copy[10] = copy[12] = 0;
    // Frame chunks sit at 100 and 100 + 8 + 766 = 874.
    for (std::size_t at : {100u, 874u}) {
        EXPECT_EQ(tag(f, at), "icon");
        // 0x2FE = 766, an even size that needs no pad.
        EXPECT_EQ(f.substr(at + 4, 4), std::string("\xFE\x02\x00\x00", 4));
        EXPECT_EQ(f.substr(at + 8, 766), copy);
    }
}

TEST(AniWriter, DelaysAndOrderAreStoredAsGiven) {
    TempDir dir;
    const auto frame = fixture("cur32-4bit.cur");
    AniContent c = twoFrames(frame, frame);
    c.order = {2, 1, 2};
    c.delays = {25, 0, 7};
    ASSERT_TRUE(writeAniFile(dir / "out.ani", c));
    const std::string f = readString(dir / "out.ani");
    // The header's step count, the fourth word after the anih tag.
    EXPECT_EQ(wordAt(f, 28), 3u);
    // Three delays of 4 bytes each.
    EXPECT_EQ(wordAt(f, 60), 12u);
    EXPECT_EQ((std::vector<std::uint32_t>{wordAt(f, 64), wordAt(f, 68), wordAt(f, 72)}),
              (std::vector<std::uint32_t>{25, 0, 7}));
    // seq starts 4 bytes later than in the two-step file, because rate grew by one word.
    EXPECT_EQ(tag(f, 76), "seq ");
    // One-based order 2, 1, 2 is stored zero-based.
    EXPECT_EQ((std::vector<std::uint32_t>{wordAt(f, 84), wordAt(f, 88), wordAt(f, 92)}),
              (std::vector<std::uint32_t>{1, 0, 1}));
    // 84 covers the RIFF, anih, rate, seq and LIST headers; 8 × 3 covers three rate and three seq
    // words; 8 × 2 covers two frame headers.
    EXPECT_EQ(f.size(), 84u + 8 * 3 + 8 * 2 + 2 * 766);
}

// The information is an INFO list after "seq ": a zero-ended title, padded to even length.
TEST(AniWriter, InformationIsAnInfoListBeforeTheFrames) {
    const auto frame = fixture("cur32-4bit.cur");
    struct Case {
        std::u32string text;
        std::size_t fileSize;
    };
    for (const Case& c : {Case{kCredit, 1698}, Case{kCredit + U"x", 1700}, Case{U"", 1670}}) {
        TempDir dir;
        AniContent content = twoFrames(frame, frame);
        content.information = toWindows1251(c.text);
        ASSERT_TRUE(writeAniFile(dir / "out.ani", content));
        const std::string f = readString(dir / "out.ani");
        // s counts the terminating zero. For kCredit, s = 30 with no pad, giving 1648 + 12 + 8 +
        // 30 = 1698. The added "x" makes s = 31 plus a pad, giving 1700. The empty text gives s =
        // 1 plus a pad, giving 1670.
        const std::size_t s = c.text.size() + 1, pad = s % 2;
        ASSERT_EQ(f.size(), c.fileSize);
        EXPECT_EQ(wordAt(f, 4), c.fileSize - 8);
        EXPECT_EQ(tag(f, 12), "anih");
        EXPECT_EQ(tag(f, 88), "LIST");
        // "INFO" (4) + INAM header (8) + body + pad.
        EXPECT_EQ(wordAt(f, 92), 12 + s + pad);
        EXPECT_EQ(tag(f, 96), "INFO");
        EXPECT_EQ(tag(f, 100), "INAM");
        EXPECT_EQ(wordAt(f, 104), s);
        EXPECT_EQ(fromWindows1251(f.substr(108, c.text.size())), c.text);
        EXPECT_EQ(f.substr(108 + c.text.size(), 1 + pad), std::string(1 + pad, '\0'));
        const std::size_t frames = 108 + s + pad;
        EXPECT_EQ(tag(f, frames), "LIST");
        EXPECT_EQ(tag(f, frames + 8), "fram");
    }
}

// Entries of another tool follow the title byte for byte, each odd one with
// its pad byte; the list then comes after the frames.
TEST(AniWriter, OtherInformationFollowsTheTitleAfterTheFrames) {
    const auto frame = fixture("cur32-4bit.cur");
    TempDir dir;
    AniContent content = twoFrames(frame, frame);
    content.information = "ab";
    content.otherInfo = {{"IART", std::string("Tester\0", 7)}, {"ICOP", ""}, {"ICMT", "xy"}};
    ASSERT_TRUE(writeAniFile(dir / "out.ani", content));
    const std::string f = readString(dir / "out.ani");

    // 0x32 = 50 = 4 + 12 + 16 + 8 + 10. The odd INAM body "ab\0" and the 7-byte IART each get one
    // pad byte, while the empty ICOP and the 2-byte ICMT get none.
    const std::string info = std::string("LIST\x32\0\0\0INFO", 12) +
                             std::string("INAM\x03\0\0\0ab\0\0", 12) +
                             std::string("IART\x07\0\0\0Tester\0\0", 16) +
                             std::string("ICOP\0\0\0\0", 8) + std::string("ICMT\x02\0\0\0xy", 10);
    // The list follows the 1648-byte file of twoFrames, so it sits after the frames.
    ASSERT_EQ(f.size(), 1648u + info.size());
    EXPECT_EQ(wordAt(f, 4), f.size() - 8);
    EXPECT_EQ(tag(f, 88), "LIST");
    EXPECT_EQ(tag(f, 96), "fram");
    EXPECT_EQ(f.substr(1648), info);
}

TEST(AniWriter, ReplacesOnlyTheHotspotBytesThatExist) {
    const std::string original = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Lengths around offsets 10 and 12: 11 holds only the x byte and 13 holds both.
    for (std::size_t length : {0u, 5u, 10u, 11u, 12u, 13u, 26u}) {
        TempDir dir;
        writeBytes(dir / "frame.cur", original.substr(0, length));
        AniContent c;
        c.frames = {{dir / "frame.cur", Hotspot{16, 20}}};
        c.order = {1};
        c.delays = {10};
        ASSERT_TRUE(writeAniFile(dir / "out.ani", c));
        const std::string f = readString(dir / "out.ani");
        const std::size_t pad = length % 2;
        // 84 + 8 + 8 is every header plus one rate and one seq word; an odd frame gets one pad
        // byte.
        ASSERT_EQ(f.size(), 84u + 8 + 8 + length + pad);
        EXPECT_EQ(wordAt(f, 96), length + pad);
        std::string want = original.substr(0, length) + std::string(pad, '\0');
        // Only the low byte at 10 and at 12 is set; bytes 11 and 13 keep the source's letters.
        if (length > 10)
            want[10] = 16;
        if (length > 12)
            want[12] = 20;
        EXPECT_EQ(f.substr(100), want) << "frame of " << length << " bytes";
    }
}

TEST(AniWriter, EachFrameCarriesItsOwnHotspotAndIconsStayIcons) {
    TempDir dir;
    const auto icon = fixture("ico16-1bit.ico");
    AniContent c;
    c.frames = {{icon, Hotspot{3, 4}}, {icon, Hotspot{30, 31}}};
    c.order = {1, 2};
    c.delays = {5, 5};
    ASSERT_TRUE(writeAniFile(dir / "out.ani", c));
    const std::string f = readString(dir / "out.ani");
    const std::string source = readString(icon);
    // Frame data starts 8 bytes after each "icon" tag; the first tag is at 100.
    const std::size_t first = 100 + 8, second = first + source.size() + 8;
    for (auto [at, x, y] : {std::tuple{first, 3, 4}, std::tuple{second, 30, 31}}) {
        // The type field stays 1 even with a hotspot written.
        EXPECT_EQ(f[at + 2], 1) << "type field";
        EXPECT_EQ(f[at + 10], x);
        EXPECT_EQ(f[at + 11], source[11]);
        EXPECT_EQ(f[at + 12], y);
        EXPECT_EQ(f[at + 13], source[13]);
    }
}

// An odd frame is padded inside its own chunk: the declared size counts one
// zero byte after the frame, so every chunk stays even and none needs a RIFF
// pad byte that some readers choke on.
TEST(AniWriter, OddFramesArePaddedInsideTheirChunk) {
    struct Case {
        std::size_t first, second;
    };
    // Odd first, odd second, both odd, and two one-byte frames.
    for (const Case& c : {Case{7, 8}, Case{8, 7}, Case{7, 9}, Case{1, 1}}) {
        TempDir dir;
        const std::string a(c.first, 'a'), b(c.second, 'b');
        writeBytes(dir / "a.cur", a);
        writeBytes(dir / "b.cur", b);
        ASSERT_TRUE(writeAniFile(dir / "out.ani", twoFrames(dir / "a.cur", dir / "b.cur")));
        const std::string f = readString(dir / "out.ani");
        const std::size_t padA = c.first % 2, padB = c.second % 2;
        const std::string where = std::to_string(c.first) + "+" + std::to_string(c.second);
        // The base of 100 is the offset of the first "icon" tag; each frame adds an 8-byte header,
        // its bytes and its pad.
        ASSERT_EQ(f.size(), 100u + 8 + c.first + padA + 8 + c.second + padB) << where;
        EXPECT_EQ(wordAt(f, 4), f.size() - 8) << where;
        EXPECT_EQ(tag(f, 88), "LIST");
        // The LIST size counts everything after its own 8-byte header at 88.
        EXPECT_EQ(wordAt(f, 92), f.size() - 96) << where;
        EXPECT_EQ(tag(f, 100), "icon");
        EXPECT_EQ(wordAt(f, 104), c.first + padA) << where;
        EXPECT_EQ(f.substr(108, c.first + padA), a + std::string(padA, '\0')) << where;
        const std::size_t second = 108 + c.first + padA;
        EXPECT_EQ(tag(f, second), "icon") << where;
        EXPECT_EQ(wordAt(f, second + 4), c.second + padB) << where;
        EXPECT_EQ(f.substr(second + 8), b + std::string(padB, '\0')) << where;
    }
}

// 16 MiB of frames needs the fourth byte of the size fields.
TEST(AniWriter, SizesBeyond16MiBAreWrittenWhole) {
    TempDir dir;
    // (1 << 24) + 10 = 16777226, one more than fits in three bytes.
    const std::size_t big = (1u << 24) + 10;
    writeBytes(dir / "big.cur", std::string(big, '\x01'));
    AniContent c;
    c.frames = {{dir / "big.cur", Hotspot{0, 0}}};
    c.order = {1};
    c.delays = {10};
    ASSERT_TRUE(writeAniFile(dir / "out.ani", c));
    const auto size = std::filesystem::file_size(dir / "out.ani");
    // 84 bytes of headers plus 16 for one rate and one seq word, then the 8-byte icon header with
    // "fram" counted among the 84.
    ASSERT_EQ(size, 84u + 16 + big);
    const std::string f = readString(dir / "out.ani");
    EXPECT_EQ(wordAt(f, 4), size - 8);
    // "fram" (4) + icon header (8) + frame.
    EXPECT_EQ(wordAt(f, 84), 4 + 8 + big);
    EXPECT_EQ(wordAt(f, 96), big);
}

TEST(AniWriter, ReplacesAnOlderLongerFileWhole) {
    TempDir dir;
    writeBytes(dir / "out.ani", std::string(5000, 'x'));
    const auto frame = fixture("cur32-4bit.cur");
    ASSERT_TRUE(writeAniFile(dir / "out.ani", twoFrames(frame, frame)));
    EXPECT_EQ(std::filesystem::file_size(dir / "out.ani"), 1648u);
    // Only out.ani remains, so no temporary file is left beside it.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"out.ani"});
}

TEST(AniWriter, AStopBeforeTheBodyLeavesTheOlderFile) {
    TempDir dir;
    writeBytes(dir / "out.ani", "older");
    AniWriter w;
    ASSERT_TRUE(w.beginAniFile(dir / "out.ani"));
    // Ending without a body fails and leaves the older bytes in place.
    EXPECT_FALSE(w.endAniFile());
    EXPECT_EQ(readString(dir / "out.ani"), "older");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"out.ani"});
}

struct FailureCase {
    std::string name;
    // Prepares the folder and returns the output path and frame to write.
    std::function<std::pair<std::filesystem::path, std::filesystem::path>(const TempDir&)> setUp;
    Error::Kind kind;
    // An errno value, or kNotRegularFile for a frame that is no regular file.
    int systemError;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class WriterFailure : public ::testing::TestWithParam<FailureCase> {};

// Every failure names its cause, keeps the older output and leaves no temporary file.
TEST_P(WriterFailure, KeepsTheOlderFileAndCleansUp) {
    TempDir dir;
    // Most cases write over this file, so it must survive every failure.
    writeBytes(dir / "old.ani", "older");
    auto [output, frame] = GetParam().setUp(dir);
    AniContent c;
    c.frames = {{frame, Hotspot{0, 0}}};
    c.order = {1};
    c.delays = {10};
    auto before = dir.names();

    const auto status = writeAniFile(output, c);
    ASSERT_FALSE(status);
    const Error& error = status.error();
    EXPECT_EQ(error.kind, GetParam().kind);
    EXPECT_EQ(error.systemError, GetParam().systemError);
    // The error names whichever of the two paths failed.
    EXPECT_TRUE(error.path == output || error.path == frame) << error.path;
    EXPECT_EQ(readString(dir / "old.ani"), "older");
    auto after = dir.names();
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    // Sorted name lists must match, so no temporary or partial file remains.
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriterFailure,
    ::testing::Values(
        FailureCase{"MissingFrame",
                    [](const TempDir& d) {
                        return std::pair{d / "old.ani", d / "gone.cur"};
                    },
                    Error::Kind::ReadFrame, ENOENT},
        FailureCase{"FrameIsAFolder",
                    [](const TempDir& d) {
                        std::filesystem::create_directory(d / "sub");
                        return std::pair{d / "old.ani", d / "sub"};
                    },
                    Error::Kind::ReadFrame, EISDIR},
        // Opening a FIFO for reading would wait for a writer forever; the
        // suite's time limit turns such a wait into a failure.
        FailureCase{"FrameIsAFifo",
                    [](const TempDir& d) {
                        EXPECT_EQ(::mkfifo((d / "fifo").c_str(), 0600), 0);
                        return std::pair{d / "old.ani", d / "fifo"};
                    },
                    Error::Kind::ReadFrame, kNotRegularFile},
        FailureCase{"OutputFolderMissing",
                    [](const TempDir& d) {
                        return std::pair{d / "nowhere" / "x.ani", fixture("cur32-4bit.cur")};
                    },
                    Error::Kind::CreateOutput, ENOENT},
        FailureCase{"OutputIsAFolder",
                    [](const TempDir& d) {
                        std::filesystem::create_directory(d / "sub");
                        return std::pair{d / "sub", fixture("cur32-4bit.cur")};
                    },
                    Error::Kind::WriteOutput, EISDIR},
        FailureCase{"OutputPathEmpty",
                    [](const TempDir&) {
                        return std::pair{std::filesystem::path(), fixture("cur32-4bit.cur")};
                    },
                    Error::Kind::CreateOutput, ENOENT}),
    [](const auto& info) { return info.param.name; });

TEST(AniWriter, RefusesOrderEntriesThatNameNoFrame) {
    TempDir dir;
    const auto frame = fixture("cur32-4bit.cur");
    // One-based entries must lie in 1 to 2; 0 and 3 fall outside.
    for (std::uint32_t bad : {0u, 3u}) {
        AniContent c = twoFrames(frame, frame);
        c.order = {1, bad};
        const auto status = writeAniFile(dir / "out.ani", c);
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error().kind, Error::Kind::BadSequence);
        // item is the one-based position of the bad entry in order.
        EXPECT_EQ(status.error().item, 2u);
    }
    // A refused sequence creates nothing, not even out.ani.
    EXPECT_TRUE(dir.names().empty());
}

} // namespace

namespace {

// Built in memory, an animation is the file's bytes exactly; a frame that cannot
// be read fails the same way, and no file appears anywhere.
TEST(BuildAni, GivesTheFilesBytesAndItsFailures) {
    TempDir dir;
    const auto frame = fixture("cur32-4bit.cur");
    // The extra byte makes this frame 767 bytes, so it is padded.
    writeBytes(dir / "odd.cur", readString(frame) + "x"); // an odd length is padded
    AniContent c = twoFrames(frame, dir / "odd.cur");
    c.frames[1].hotspot = formats::Hotspot{9, 4};
    c.order = {2, 1, 2};
    c.delays = {25, 0, 7};
    c.information = "title";
    ASSERT_TRUE(writeAniFile(dir / "out.ani", c));
    const auto built = buildAni(c);
    ASSERT_TRUE(built);
    EXPECT_EQ(*built, readString(dir / "out.ani"));
    // With other entries, the INFO list moves after the frames, and the built bytes must follow.
    AniContent otherInfo = c; // other tools' entries put the list after the frames
    otherInfo.otherInfo = {{"IART", "someone"}};
    ASSERT_TRUE(writeAniFile(dir / "other.ani", otherInfo));
    const auto builtOther = buildAni(otherInfo);
    ASSERT_TRUE(builtOther);
    EXPECT_EQ(*builtOther, readString(dir / "other.ani"));
    std::filesystem::remove(dir / "other.ani");

    AniWriter writer;
    // The same writer is used first for a file and then in memory, to show that state from the
    // file write does not leak into the memory build.
    ASSERT_TRUE(writer.beginAniFile(dir / "out.ani")); // a writer used for a file before
    ASSERT_TRUE(writer.writeAniBody(c));
    ASSERT_TRUE(writer.endAniFile());
    ASSERT_TRUE(writer.beginAniInMemory());
    // out.ani now serves as a frame. It can be read because the memory build writes no file.
    c.frames[0].path = dir / "out.ani"; // no output now that the frame could be
    ASSERT_TRUE(writer.writeAniBody(c));
    ASSERT_TRUE(writer.endAniFile());
    // out.ani is larger than the 766-byte fixture it replaces, so the result must outgrow the
    // first build.
    EXPECT_GT(writer.takeBytes().size(), built->size());

    c.frames[0].path = dir / "gone.cur";
    const auto names = dir.names();
    // A missing frame fails as ReadFrame with ENOENT, and the folder's names stay the same.
    const auto failed = buildAni(c);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, Error::Kind::ReadFrame);
    EXPECT_EQ(failed.error().systemError, ENOENT);
    EXPECT_EQ(dir.names(), names);
}

} // namespace
