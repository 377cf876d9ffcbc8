/*
 * Checks that putWord appends a 32-bit value as four bytes, least significant first, from zero up
 * to all bits set.
 */
#include "byte_writer.h"

#include <gtest/gtest.h>

namespace formats {
namespace {

TEST(PutWord, WritesAllFourBytesLittleEndian) {
    struct Case {
        std::uint32_t value;
        std::string bytes;
    };
    // 1193046 is 0x123456, so its bytes come out 56 34 12, then a zero for the unused top byte,
    // which is still written.
    for (const Case& c :
         {Case{0, std::string(4, '\0')}, Case{1193046, std::string("\x56\x34\x12\x00", 4)},
          Case{16777215, std::string("\xFF\xFF\xFF\x00", 4)},
          Case{16777216, std::string("\x00\x00\x00\x01", 4)},
          Case{0xFFFFFFFF, std::string("\xFF\xFF\xFF\xFF", 4)}}) {
        std::string out;
        putWord(out, c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
    }
}

} // namespace
} // namespace formats
