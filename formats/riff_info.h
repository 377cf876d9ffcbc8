#pragma once

#include <string>

namespace formats {

// An entry of a RIFF INFO list, as the .ani reader finds it and the writer
// stores it: its four-character tag (IART, ICOP, ICMT …) and every byte of
// its body, without the pad byte that follows an odd one.
struct InfoEntry {
    std::string id;
    std::string body;
    bool operator==(const InfoEntry&) const = default;
};

} // namespace formats
