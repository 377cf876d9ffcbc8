#pragma once

#include "colour.h"

#include <vector>

namespace editor {

using formats::Colour;

// A picture that the general picture loader read, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
};

} // namespace editor
