// STUB, to be removed when the .ani reader is merged: lets the program link
// against ani_reader.h meanwhile. Every file is refused.
#include "ani_reader.h"

namespace formats {

Result<AniAnimation> readAni(std::span<const std::uint8_t>) {
    return malformed("the .ani reader is not built in yet");
}

} // namespace formats
