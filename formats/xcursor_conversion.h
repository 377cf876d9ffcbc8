#pragma once

#include "error.h"
#include "xcursor_writer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

// The nominal sizes a converted file holds: nothing for the standard ones
// (kXcursorStandardSizes) and every size the frames hold, else exactly those
// listed.
using XcursorSizes = std::optional<std::vector<int>>;

// Streams the Xcursor file that an animated cursor (.ani), a cursor (.cur) or
// an icon (.ico) becomes into `write`; which of them it is, the bytes tell.
// Takes the bytes, to let go of them as soon as they are decoded; of the
// output it holds what writeXcursor holds.
Status writeXcursorOf(std::vector<std::uint8_t>& bytes, const XcursorSizes& sizes,
                      const XcursorSink& write);

// The same Xcursor file, in memory.
Result<std::string> xcursorOfFile(std::span<const std::uint8_t> bytes,
                                  const XcursorSizes& sizes = std::nullopt);

} // namespace formats
