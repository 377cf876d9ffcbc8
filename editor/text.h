#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace editor {

// Texts of the controls, one element a character, so that positions and
// lengths count characters as the user sees them.
using Text = std::u32string;

// Bytes of a file name that are not UTF-8 travel through a Text as the
// code points U+DC80 to U+DCFF, one for each byte 0x80 to 0xFF, so that every
// name converts back to the bytes it came from. No character is encoded there:
// they are lone surrogates.
constexpr char32_t kByteEscapes = 0xDC00;
constexpr bool isEscapedByte(char32_t c) {
    return c >= kByteEscapes + 0x80 && c <= kByteEscapes + 0xFF;
}

// toUtf8(fromUtf8(b)) == b for any bytes b. Code points that are neither
// characters nor escaped bytes become U+FFFD.
std::string toUtf8(std::u32string_view text);
Text fromUtf8(std::string_view utf8);

// A text as it is shown to the user: escaped bytes become the Windows-1251
// characters they most likely stand for, U+FFFD where that has none. Only for
// showing: the result no longer names the same file.
Text readableText(std::u32string_view text);

// Text that a file stores as bytes of unknown encoding: UTF-8, as tools on
// other systems write it, when the bytes are valid UTF-8 and not plain ASCII;
// otherwise Windows-1251, as this format's own writers store it.
Text fromStoredText(std::string_view bytes);

inline std::filesystem::path toPath(const Text& text) {
    return std::filesystem::path(toUtf8(text));
}
inline Text fromPath(const std::filesystem::path& path) {
    return fromUtf8(path.string());
}

} // namespace editor
