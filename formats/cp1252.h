#pragma once

#include <string_view>

namespace formats {

// The character of one Windows-1252 byte, the code page of Western Windows
// text. The five bytes the code page leaves unassigned give the control
// character of the same number, as Windows itself reads them.
char32_t windows1252Char(unsigned char byte);

} // namespace formats
