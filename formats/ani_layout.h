#pragma once

#include <cstddef>
#include <cstdint>

namespace formats {

// How an animated cursor (RIFF "ACON") file lays out what its reader and its
// writer both know. Every number is a 32-bit little-endian word.
// A four-character tag, and a chunk's tag and size before its body.
inline constexpr std::size_t kTagSize = 4;
inline constexpr std::size_t kChunkHeader = 8;
// The "anih" chunk's body: its own size, the frames, the steps, width,
// height, bit count and planes (unused: the frames carry their own), the
// default rate and the flags.
inline constexpr std::uint32_t kAniHeaderSize = 36;
inline constexpr std::size_t kAniFramesAt = 4;
inline constexpr std::size_t kAniFlagsAt = 32;
// Flags: the frames are icon or cursor files, not raw bitmaps; a "seq "
// chunk gives the order of the frames.
inline constexpr std::uint32_t kAniIconFrames = 1;
inline constexpr std::uint32_t kAniSequenced = 2;

} // namespace formats
