/*
 * Checks folderNameCandidate, which numbers a folder name and trims it to fit a file name, and
 * writeNewFolder, which creates a fresh folder under a parent and writes named byte buffers into
 * it. The tests build NamedFile entries from spans over local strings, so those strings must
 * outlive the calls. They expect a name taken by a folder or a file to be skipped rather than
 * replaced, and any failure to remove what the call created.
 */
#include "new_folder.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace formats;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

// The span points into s and owns nothing, so s must stay alive while the span is used.
std::span<const std::uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string repeat(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// A name cut inside a character would not be UTF-8 any more.
bool endsOnWholeCharacter(const std::string& name) {
    std::size_t i = name.size();
    std::size_t continuation = 0;
    // Walks back over the trailing bytes of the form 10xxxxxx and counts them.
    while (i > 0 && (static_cast<unsigned char>(name[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++continuation;
    }
    // Nothing remains but continuation bytes, or nothing at all, which is true only for the empty
    // string.
    if (i == 0)
        return continuation == 0;
    const auto lead = static_cast<unsigned char>(name[i - 1]);
    // A lead byte needs this many continuations: ASCII needs 0, 110xxxxx needs 1, 1110xxxx needs 2
    // and 11110xxx needs 3. A name ending in the two bytes of Ж has one continuation after a
    // two-byte lead, so it passes; cut after that lead, it has none and fails.
    const std::size_t wanted = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    return wanted == continuation;
}

TEST(NewFolder, CandidatesCountOnAndFitAFileNameAtAWholeCharacter) {
    // Attempt 1 keeps the name unchanged, and later attempts append " (n)".
    EXPECT_EQ(folderNameCandidate("Песочные часы", 1), "Песочные часы");
    EXPECT_EQ(folderNameCandidate("Песочные часы", 2), "Песочные часы (2)");
    EXPECT_EQ(folderNameCandidate("a", 117), "a (117)");

    const std::string cyrillic = repeat("Ж", 127);    // 254 bytes
    // The leading x moves every character boundary by one byte, so between them the two names
    // exercise cuts at both even and odd byte counts.
    const std::string mixed = "x" + repeat("Ж", 127); // 255 bytes, "Ж" at odd places
    for (const std::string& name : {cyrillic, mixed}) {
        for (unsigned attempt : {1u, 2u, 10u, 1000u}) {
            const std::string candidate = folderNameCandidate(name, attempt);
            EXPECT_LE(candidate.size(), 255u) << attempt;
            EXPECT_TRUE(endsOnWholeCharacter(candidate.substr(0, candidate.find(" (")))) << attempt;
            // rfind from position 0 returns 0 only when the kept part starts the name, so trimming
            // may drop bytes only from the end.
            EXPECT_EQ(name.rfind(candidate.substr(0, candidate.find(" (")), 0), 0u);
        }
    }
}

TEST(NewFolder, WritesTheFilesByteForByteUnderAFreeName) {
    TempDir dir;
    // Explicit lengths keep the embedded NUL bytes, at which a plain literal would end.
    const std::string odd = std::string("\0\0\2\0\1\0odd", 9), even("\0\0\1\0", 4);
    const std::vector<NamedFile> files = {{"01.cur", bytesOf(odd)}, {"02.ico", bytesOf(even)}};

    auto first = writeNewFolder(dir.path(), "Часы", files);
    ASSERT_TRUE(first) << first.error().systemError;
    EXPECT_EQ(*first, dir / "Часы");
    EXPECT_EQ(readString(*first / "01.cur"), odd);
    EXPECT_EQ(readString(*first / "02.ico"), even);

    // Neither a folder nor a file of the name is ever replaced.
    writeBytes(dir / "Часы (2)", "a file");
    // Часы holds a folder and Часы (2) holds a file, so the third candidate is the first free one.
    auto second = writeNewFolder(dir.path(), "Часы", files);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, dir / "Часы (3)");
    EXPECT_EQ(readString(dir / "Часы (2)"), "a file");
    EXPECT_EQ(readString(*second / "02.ico"), even);

    // A name as long as a file name may be still finds free ones.
    const std::string longest = repeat("Ж", 127);
    // Both 254-byte calls succeed, and the second must shorten the name to make room for " (2)".
    for (int i = 0; i < 2; ++i) {
        auto made = writeNewFolder(dir.path(), longest, files);
        ASSERT_TRUE(made) << made.error().systemError;
        EXPECT_EQ(readString(*made / "01.cur"), odd);
    }
    // The five entries are the two Часы folders, the Часы (2) file and two long-named folders.
    EXPECT_EQ(dir.names().size(), 5u);
}

// After any failure no file and no folder that it made is left.
TEST(NewFolder, LeavesNothingBehindWhenItFails) {
    TempDir dir;
    const std::string bytes = "frame";
    // This name is longer than a file name may be, so the second file fails after the folder and
    // the first file already exist.
    const std::string tooLong(300, 'n');
    const std::vector<NamedFile> secondFails = {{"01.cur", bytesOf(bytes)},
                                                {tooLong, bytesOf(bytes)}};
    auto made = writeNewFolder(dir.path(), "a", secondFails);
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error().kind, Error::Kind::CreateOutput);
    EXPECT_EQ(made.error().systemError, ENAMETOOLONG);
    // The folder a and its 01.cur have been removed again.
    EXPECT_TRUE(dir.names().empty());

    auto noParent = writeNewFolder(dir / "missing", "a", {{"01.cur", bytesOf(bytes)}});
    ASSERT_FALSE(noParent);
    EXPECT_EQ(noParent.error().systemError, ENOENT);
    // The error reports the folder path the call tried to make, not just the missing parent.
    EXPECT_EQ(noParent.error().path, dir / "missing" / "a");
    EXPECT_TRUE(dir.names().empty());
}

} // namespace
