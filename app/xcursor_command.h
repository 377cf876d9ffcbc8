#pragma once

#include "error.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace aniframe {

// The Xcursor file that an animated cursor (.ani), a cursor (.cur) or an icon
// (.ico) held in memory becomes; which of them it is, the bytes tell.
formats::Result<std::string> xcursorOfFile(std::span<const std::uint8_t> bytes);

// aniframe --xcursor IN OUT: writes OUT from IN, replacing an older OUT only
// once the new one is complete. Says what went wrong on stderr, in English.
// The exit status.
int runXcursorCommand(const std::string& in, const std::string& out);

// Runs the command when the command line starts with --xcursor, before
// anything of Qt: it needs no display, and takes the file names byte for
// byte. The exit status, or nothing for any other command line.
std::optional<int> answerXcursorCommand(int argc, char** argv);

} // namespace aniframe
