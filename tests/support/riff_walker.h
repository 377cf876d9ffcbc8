#pragma once

// An independent reader of animated cursor files: walks the RIFF structure
// chunk by chunk and checks every size against the bytes really there.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct AniFileContents {
    std::uint32_t frames = 0, steps = 0, flags = 0;
    std::vector<std::uint32_t> rate, sequence;
    std::optional<std::string> title; // INFO/INAM without its ending zero
    std::vector<std::string> icons;   // the frame chunks' bytes, pad byte included
};

// The contents, or the first fault found as text.
inline std::optional<AniFileContents> walkAni(const std::string& file, std::string& fault) {
    auto word = [&](std::size_t at) -> std::optional<std::uint32_t> {
        if (at + 4 > file.size())
            return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<std::uint8_t>(file[at + static_cast<std::size_t>(i)]);
        return v;
    };
    auto failed = [&](std::string what) {
        fault = std::move(what);
        return std::nullopt;
    };
    if (file.size() < 12 || file.compare(0, 4, "RIFF") != 0 || file.compare(8, 4, "ACON") != 0)
        return failed("no RIFF ACON header");
    if (*word(4) != file.size() - 8)
        return failed("RIFF size is not the file's length minus 8");

    AniFileContents out;
    bool header = false, frameList = false;
    std::size_t at = 12;
    while (at < file.size()) {
        auto size = word(at + 4);
        if (!size || at + 8 + *size > file.size())
            return failed("chunk at " + std::to_string(at) + " runs past the end");
        const std::string id = file.substr(at, 4);
        const std::size_t body = at + 8, end = body + *size;
        // Every chunk is written with an even size, so no reader meets a pad byte.
        if (*size % 2)
            return failed("chunk " + id + " at " + std::to_string(at) + " has an odd size");
        if (id == "anih") {
            if (*size != 36 || *word(body) != 36)
                return failed("anih is not 36 bytes");
            out.frames = *word(body + 4);
            out.steps = *word(body + 8);
            out.flags = *word(body + 32);
            header = true;
        } else if (id == "rate" || id == "seq ") {
            if (*size % 4)
                return failed(id + " size is no multiple of 4");
            auto& cells = id == "rate" ? out.rate : out.sequence;
            for (std::size_t p = body; p < end; p += 4)
                cells.push_back(*word(p));
        } else if (id == "LIST" && file.compare(body, 4, "INFO") == 0) {
            for (std::size_t p = body + 4; p < end;) {
                auto sub = word(p + 4);
                if (!sub || p + 8 + *sub > end)
                    return failed("INFO entry runs past its list");
                if (file.compare(p, 4, "INAM") == 0) {
                    if (*sub == 0 || file[p + 8 + *sub - 1] != '\0')
                        return failed("INAM is not zero-ended");
                    out.title = file.substr(p + 8, *sub - 1);
                }
                p += 8 + *sub + *sub % 2;
            }
        } else if (id == "LIST" && file.compare(body, 4, "fram") == 0) {
            frameList = true;
            for (std::size_t p = body + 4; p < end;) {
                auto sub = word(p + 4);
                if (file.compare(p, 4, "icon") != 0 || !sub || p + 8 + *sub > end)
                    return failed("bad frame chunk at " + std::to_string(p));
                // An odd frame carries its zero pad byte inside the chunk.
                if (*sub % 2)
                    return failed("frame chunk at " + std::to_string(p) + " has an odd size");
                out.icons.push_back(file.substr(p + 8, *sub));
                p += 8 + *sub;
            }
        } else {
            return failed("unexpected chunk " + id);
        }
        at = end;
    }
    if (!header || !frameList)
        return failed("anih or the frame list is missing");
    return out;
}

} // namespace testing_support
