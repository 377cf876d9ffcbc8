#pragma once

#include <cstdint>
#include <string>

namespace formats {

// Writes little-endian numbers, byte by byte, as the files we write hold them.

// Appends a 32-bit little-endian word.
inline void putWord(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

} // namespace formats
