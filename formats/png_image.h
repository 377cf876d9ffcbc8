#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace formats {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows top to bottom, 4 bytes a pixel
};

bool hasPngSignature(std::span<const std::uint8_t> bytes);

// Decodes a PNG held in memory; nothing for broken or oversized images.
std::optional<RgbaImage> decodePng(std::span<const std::uint8_t> bytes, int maxSide);

} // namespace formats
