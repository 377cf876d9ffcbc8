#pragma once

#include "error.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace formats {

// One step of an animation: the frame shown (counted from 0) and how long,
// in the file's unit (1/60 s), exactly as stored.
struct AniStep {
    std::uint32_t frame = 0;
    std::uint32_t delay = 0;
};

// What an animated cursor (RIFF "ACON") file holds.
struct AniAnimation {
    // Each frame's icon or cursor file, byte for byte as stored in its chunk
    // (without a pad byte that follows the chunk).
    std::vector<std::vector<std::uint8_t>> frames;
    // Every step in order; without a "seq " chunk the frames in order, and
    // without a "rate" chunk every step at the default rate.
    std::vector<AniStep> steps;
    std::uint32_t defaultRate = 0;
    // INAM and IART of the INFO list, as stored (Windows-1251), without the
    // terminating zero byte.
    std::optional<std::string> title;
    std::optional<std::string> artist;
};

// Reads an animated cursor file held in memory. Every count, size and index
// is checked against the bytes before it is used; a file that cannot be read
// gives a Malformed error saying what is wrong and where.
Result<AniAnimation> readAni(std::span<const std::uint8_t> bytes);

} // namespace formats
