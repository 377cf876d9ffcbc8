#pragma once

#include <cstddef>

namespace formats {

// Where an icon or cursor file keeps what is read and written in place.
// Header: reserved word, type (1 icon, 2 cursor), number of entries.
inline constexpr std::size_t kIconTypeAt = 2;
inline constexpr std::size_t kIconCountAt = 4;
inline constexpr std::size_t kIconDirectoryAt = 6;
inline constexpr std::size_t kIconEntrySize = 16;
// In each entry: width and height (0 for 256), then the hotspot as two 16-bit
// words, which an icon uses for its plane and bit counts.
inline constexpr std::size_t kEntryWidth = 0;
inline constexpr std::size_t kEntryHeight = 1;
inline constexpr std::size_t kEntryHotspotX = 4;
inline constexpr std::size_t kEntryHotspotY = 6;
// The first entry's hotspot, as file positions.
inline constexpr std::size_t kHotspotXAt = kIconDirectoryAt + kEntryHotspotX;
inline constexpr std::size_t kHotspotYAt = kIconDirectoryAt + kEntryHotspotY;

} // namespace formats
