#pragma once

#include "colour.h"

#include <cstdint>
#include <vector>

namespace editor {

using formats::Colour;

// No picture worth a preview comes near this; a larger file is not read.
constexpr std::uint64_t kMaxPreviewFile = 64u << 20;

// A picture that the general picture loader read, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
};

} // namespace editor
