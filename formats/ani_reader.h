#pragma once

#include "error.h"
#include "riff_info.h"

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
    // Each frame's icon or cursor file (checked by its signature), byte for
    // byte as stored in its chunk, without a pad byte: neither one after the
    // chunk nor the zero byte that pads an odd file inside its chunk
    // (recognised when the file's own directory ends right before it).
    // Writing a frame again pads it back.
    std::vector<std::vector<std::uint8_t>> frames;
    // Every step in order, each frame index below frames.size(). With the
    // header's sequence flag and a "seq " chunk, the header's steps as the
    // chunk orders them (possibly none); otherwise the frames in order, one
    // step each, with the first delays of a "rate" chunk that may hold more.
    // Without a "rate" chunk every step has the default rate.
    std::vector<AniStep> steps;
    std::uint32_t defaultRate = 0;
    // The first INAM of the INFO lists, as stored, up to its terminating
    // zero byte.
    std::optional<std::string> title;
    // Every other entry of the INFO lists (IART, ICOP, ICMT …) but the titles,
    // in file order, each as stored: its tag and every byte of its body.
    std::vector<InfoEntry> otherInfo;
};

// Reads an animated cursor file held in memory. Every count, size and index
// is checked against the bytes before it is used; a file that cannot be read
// gives a Malformed error saying what is wrong and where. Chunks may come in
// any order; unknown ones are skipped. Files of raw bitmap frames are refused.
Result<AniAnimation> readAni(std::span<const std::uint8_t> bytes);

} // namespace formats
