#pragma once

// Builds RIFF files piece by piece, as other tools lay them out, so that no
// test counts offsets by hand.
#include "byte_writer.h"
#include "test_files.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

namespace riff {

inline std::string word(std::uint32_t value) {
    std::string out;
    formats::putWord(out, value);
    return out;
}

inline std::string words(std::initializer_list<std::uint32_t> values) {
    std::string out;
    for (std::uint32_t v : values)
        out += word(v);
    return out;
}

// How a chunk of odd size is padded: with a zero byte after it as RIFF says,
// with the zero byte inside it and counted in its size, or not at all.
enum class Pad { After, Inside, None };

inline std::string chunk(const std::string& id, std::string body, Pad pad = Pad::After) {
    const bool odd = body.size() % 2;
    if (odd && pad == Pad::Inside)
        body.push_back('\0');
    std::string out = id + word(static_cast<std::uint32_t>(body.size())) + body;
    if (odd && pad == Pad::After)
        out.push_back('\0');
    return out;
}

inline std::string list(const std::string& type, const std::string& children) {
    return chunk("LIST", type + children);
}

inline std::string anih(std::uint32_t frames, std::uint32_t steps, std::uint32_t rate = 10,
                        std::uint32_t flags = 3) {
    return chunk("anih", words({36, frames, steps, 0, 0, 0, 0, rate, flags}));
}

inline std::string info(const std::string& title, const std::string& artist) {
    return list("INFO", chunk("INAM", title + '\0') + chunk("IART", artist + '\0'));
}

inline std::string frames(const std::vector<std::string>& files, Pad pad = Pad::After) {
    std::string chunks;
    for (const std::string& f : files)
        chunks += chunk("icon", f, pad);
    return list("fram", chunks);
}

inline std::string acon(const std::string& body) {
    return "RIFF" + word(static_cast<std::uint32_t>(4 + body.size())) + "ACON" + body;
}

} // namespace riff

// An icon of odd length whose own directory counts every byte: the 17-pixel
// icon with one more byte in its image.
inline std::string oddIcon(char last) {
    std::string icon = readString(fixture("ico17-4bit.ico"));
    icon.push_back(last);
    icon[14] = static_cast<char>(static_cast<std::uint8_t>(icon[14]) + 1); // the entry's size
    return icon;
}

} // namespace testing_support
