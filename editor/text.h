#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace editor {

// Texts of the controls, one element a character, so that positions and
// lengths count characters as the user sees them.
using Text = std::u32string;

std::string toUtf8(std::u32string_view text);
Text fromUtf8(std::string_view utf8);

inline std::filesystem::path toPath(const Text& text) {
    return std::filesystem::path(toUtf8(text));
}
inline Text fromPath(const std::filesystem::path& path) {
    return fromUtf8(path.string());
}

} // namespace editor
