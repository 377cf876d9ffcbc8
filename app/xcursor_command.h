#pragma once

#include "error.h"
#include "xcursor_conversion.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace aniframe {

// Far more than any animated cursor: 99 frames of uncompressed 256 × 256
// images take some 32 MiB.
inline constexpr std::uint64_t kMaxCursorFile = std::uint64_t{256} << 20;

// The conversion itself is in formats, where the editor converts too.
using formats::xcursorOfFile;
using formats::XcursorSizes;

// The sizes of a --sizes list such as "32,64": whole numbers from 8 to 256,
// separated by commas. Malformed, saying what is wrong in English, otherwise.
formats::Result<std::vector<int>> parseSizeList(std::string_view list);

// What went wrong, in English, for a message on the console.
std::string describeError(const formats::Error& error);

// Converts the file `in` into the Xcursor file `out`, which is replaced only
// once the new one is complete and flushed. The images go to the disk as they
// are made, and the input's bytes are let go once decoded. A failure to read
// or convert `in` is ReadFile, TooLarge or Malformed; one to write `out`,
// CreateOutput, WriteOutput or ReadOnlyOutput.
formats::Status convertToXcursor(const std::filesystem::path& in, const std::filesystem::path& out,
                                 const XcursorSizes& sizes = std::nullopt);

// aniframe --xcursor IN OUT: writes OUT from IN. Says what went wrong on
// stderr, in English. The exit status.
int runXcursorCommand(const std::string& in, const std::string& out,
                      const XcursorSizes& sizes = std::nullopt);

// Runs the command when the command line starts with --xcursor, before
// anything of Qt: it needs no display, and takes the file names byte for
// byte. The exit status, or nothing for any other command line.
std::optional<int> answerXcursorCommand(int argc, char** argv);

} // namespace aniframe
