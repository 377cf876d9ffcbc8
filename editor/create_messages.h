#pragma once

#include "ani_writer.h"
#include "text.h"

#include <cstddef>

namespace editor {

// Why a creation was refused before anything was written.
struct Refusal {
    enum class Kind {
        CountsDiffer,
        NoFrames,
        NoSteps,
        OrderEntry,
        DelayEntry,
        NoOutputPath,
        OrderSeparator, // a character other than a comma where one belongs
        DelaySeparator,
        NotIconFrame,          // a frame's file holds no icon or cursor the decoder can read
        InformationCharacters, // characters of the information the file cannot hold
    };
    Kind kind = Kind::NoFrames;
    std::size_t step = 0;   // the step (from 1) of a bad entry
    Text entry;             // the entry as typed, the frame's path, or the characters
    std::size_t orders = 0; // entries of the order text
    std::size_t delays = 0; // entries of the delay text
    double frames = 0;      // the number of frames, or the frame concerned
};

Text refusalMessage(const Refusal& refusal);
Text writeErrorMessage(const formats::Error& error);
// The system's reason for a failure (an errno, or one of formats' own
// causes), in Russian where it is a common one.
Text systemReason(int error);

} // namespace editor
