#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace formats {

// Encodes text as Windows-1251, one byte a character; characters that the
// code page lacks become '?'.
std::string toWindows1251(std::u32string_view text);

// The characters of a text that Windows-1251 cannot hold, each once, in the
// order they first appear; empty when it holds them all.
std::u32string missingFromWindows1251(std::u32string_view text);

// The reverse, for reading such bytes back; '?' for 0x98, which the code
// page leaves unassigned.
std::u32string fromWindows1251(std::string_view bytes);

// The character of one byte; nothing for 0x98.
std::optional<char32_t> windows1251Char(unsigned char byte);

} // namespace formats
