#pragma once

#include "ani_writer.h"
#include "colour.h"
#include "hotspot.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace editor {

// Which picture box zagico4 paints.
enum PictureTarget : std::int32_t {
    FilePreview = 1,      // Picture1: the file clicked in File1
    FramePreview = 2,     // Picture2: the frame clicked in List1
    AnimationPreview = 3, // Picture3: the current step of the animation
};

// The variables that all handlers share; zero or empty until Form_Load.
struct EditorState {
    static constexpr std::size_t kCells = 101; // indices 0 to 100; 0 is never used for steps

    // Steps 1, 2, 3 …: the frame shown (counted from 1) and its delay in
    // hundredths of a second. They grow when a longer text is parsed, so a
    // step never lies outside them.
    std::vector<double> frameOrder = std::vector<double>(kCells, 0.0);
    std::vector<double> stepDelay = std::vector<double>(kCells, 0.0);
    std::array<formats::Colour, 257> palette{};
    // Per frame, by its 0-based position in List1.
    // X and Y keep the variable types they had from the start, a double beside
    // a 32-bit integer, which the handlers' arithmetic is written for; they
    // become one formats::Hotspot only through hotspotOf.
    std::array<double, kCells> hotspotX{};
    std::array<std::int32_t, kCells> hotspotY{};
    // -1 once the frame's hotspot was taken from its file, 0 before.
    std::array<std::int16_t, kCells> hotspotRead{};
    // The axes of the frame's hotspot the user ever set with a bar. Until
    // then the file's own hotspot is written, whatever the bars could show of
    // it; a cursor's other sizes take only the axes set.
    std::array<formats::HotspotAxes, kCells> hotspotSet{};
    Text sourcePath;
    double frameCount = 0;
    std::int16_t stopRequested = 0;
    std::int32_t pictureTarget = 0;
    double framesTotalBytes = 0;

    // The frame's stored hotspot, each coordinate taken down to a whole pixel
    // within what a hotspot holds.
    formats::Hotspot hotspotOf(std::size_t frame) const {
        auto coordinate = [](double v) {
            return static_cast<std::uint16_t>(v > 0 ? std::min(v, 65535.0) : 0); // NaN too
        };
        return {coordinate(hotspotX[frame]), coordinate(hotspotY[frame])};
    }
};

} // namespace editor
