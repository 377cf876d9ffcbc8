#pragma once

#include <string>
#include <string_view>

namespace formats {

// Encodes text as Windows-1251, one byte a character; characters that the
// code page lacks become '?'.
std::string toWindows1251(std::u32string_view text);

// The reverse, for reading such bytes back.
std::u32string fromWindows1251(std::string_view bytes);

} // namespace formats
