#include "ani_reader.h"

#include "ani_layout.h"
#include "byte_reader.h"
#include "icon_decoder.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace formats {
namespace {

using Flaw = Error::Flaw;

std::string number(std::uint64_t value) {
    char text[24];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A tag as it can be shown in a message: bytes that are no printable ASCII become '?'.
std::string shown(std::string_view tag) {
    std::string out = "'";
    for (char c : tag)
        out += c >= 0x20 && c < 0x7F ? c : '?';
    return out + "'";
}

bool looksLikeTag(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes)
        if (b < 0x20 || b >= 0x7F)
            return false;
    return true;
}

struct Chunk {
    std::string_view id;
    std::size_t at = 0; // position of the tag in the file
    std::span<const std::uint8_t> body;
    std::size_t bodyAt() const { return at + kChunkHeader; }
};

// Walks the chunks of one container, [begin, end) of the file. Positions stay
// those of the whole file, so that every error names where it is. A start
// outside the container is an error of the first step, never an empty walk.
class ChunkWalker {
  public:
    ChunkWalker(std::span<const std::uint8_t> file, std::size_t begin, std::size_t end)
        : in_(file.first(std::min(end, file.size()))), begin_(begin) {
        startsInside_ = end <= file.size() && in_.seek(begin);
    }
    ChunkWalker(std::span<const std::uint8_t> file, const Chunk& container, std::size_t skip)
        : ChunkWalker(file, container.bodyAt() + skip, container.bodyAt() + container.body.size()) {
    }

    // The next chunk, nothing at the container's end, or why it cannot be read.
    Result<std::optional<Chunk>> next() {
        if (!startsInside_)
            return malformed("a container's chunks would start at " + number(begin_) +
                                 ", outside the container",
                             begin_);
        if (in_.remaining() == 0)
            return std::optional<Chunk>{};
        Chunk c;
        c.at = in_.position();
        auto id = in_.tag();
        auto size = in_.u32();
        if (!id || !size)
            return malformed(Flaw::ChunkHeaderCut,
                             "a chunk header at " + number(c.at) + " is cut off", c.at);
        c.id = *id;
        auto body = in_.take(*size);
        if (!body)
            return malformed(Flaw::ChunkCut,
                             "chunk " + shown(c.id) + " at " + number(c.at) + " declares " +
                                 number(*size) + " bytes, but only " + number(in_.remaining()) +
                                 " follow",
                             c.at, {*size, in_.remaining()});
        c.body = *body;
        if (*size % 2)
            skipPad();
        return std::optional<Chunk>{c};
    }

    // Hands each chunk in turn to visit, which returns a Status; ends at the
    // container's end or at the first error, the walker's or visit's.
    template <typename Visit> Status eachChunk(Visit&& visit) {
        for (;;) {
            auto c = next();
            if (!c)
                return c.error();
            if (!*c)
                return done();
            if (auto visited = visit(**c); !visited)
                return visited.error();
        }
    }

  private:
    // RIFF pads an odd chunk with one zero byte after it, but some writers put
    // the next chunk right there; a tag never starts with a zero byte.
    void skipPad() {
        auto next = in_.peek(1);
        if (!next || (*next)[0] != 0)
            return;
        auto following = in_.peek(5);
        if (in_.remaining() == 1 || (following && looksLikeTag(following->subspan(1))))
            in_.skip(1);
    }

    ByteReader in_;
    std::size_t begin_;
    bool startsInside_ = false;
};

std::string_view listType(const Chunk& list) {
    ByteReader in(list.body);
    return in.tag().value_or(std::string_view{});
}

// The text of an INFO entry: up to its terminating zero byte.
std::string infoText(std::span<const std::uint8_t> body) {
    std::string text(body.begin(), body.end());
    return text.substr(0, text.find('\0'));
}

struct Header {
    std::uint32_t frames = 0;
    std::uint32_t steps = 0;
    std::uint32_t rate = 0;
    std::uint32_t flags = 0;
};

// The chunks that matter, found in any order.
struct Parts {
    std::optional<Chunk> header, rate, sequence, frameList;
    std::optional<std::string> title;
    std::vector<InfoEntry> otherInfo;
};

Result<Done> onlyOnce(std::optional<Chunk>& slot, const Chunk& c, const std::string& what) {
    if (slot)
        return malformed(Flaw::RepeatedChunk, "a second " + what + " at " + number(c.at), c.at);
    slot = c;
    return done();
}

Result<Done> readInfo(std::span<const std::uint8_t> file, const Chunk& list, Parts& parts) {
    return ChunkWalker(file, list, kTagSize).eachChunk([&](const Chunk& e) {
        if (e.id != "INAM")
            parts.otherInfo.push_back(
                {std::string(e.id), std::string(e.body.begin(), e.body.end())});
        else if (!parts.title)
            parts.title = infoText(e.body);
        return done();
    });
}

Result<Done> takeChunk(std::span<const std::uint8_t> file, const Chunk& c, Parts& parts) {
    if (c.id == "anih")
        return onlyOnce(parts.header, c, "'anih' chunk");
    if (c.id == "rate")
        return onlyOnce(parts.rate, c, "'rate' chunk");
    if (c.id == "seq ")
        return onlyOnce(parts.sequence, c, "'seq ' chunk");
    if (c.id == "LIST" && listType(c) == "fram")
        return onlyOnce(parts.frameList, c, "'fram' list");
    if (c.id == "LIST" && listType(c) == "INFO")
        return readInfo(file, c, parts);
    return done(); // a chunk of no concern here
}

Result<Parts> findParts(std::span<const std::uint8_t> file) {
    ByteReader in(file);
    auto riff = in.tag();
    auto riffSize = in.u32();
    auto form = in.tag();
    if (!riff || *riff != "RIFF")
        return malformed(Flaw::NotAnimation, "the file does not start with 'RIFF'", 0);
    if (!riffSize || !form)
        return malformed(Flaw::NotAnimation, "the file ends inside its RIFF header", file.size());
    if (*form != "ACON")
        return malformed(Flaw::NotAnimation, "the RIFF form is not 'ACON'", 8);
    if (*riffSize < kTagSize || *riffSize > file.size() - kChunkHeader)
        return malformed(Flaw::RiffSize,
                         "the RIFF size " + number(*riffSize) + " does not fit the file's " +
                             number(file.size()) + " bytes",
                         4, {*riffSize, file.size()});
    // Bytes after the RIFF form are no part of it.
    Parts parts;
    ChunkWalker walker(file, in.position(), kChunkHeader + *riffSize);
    const Status walked =
        walker.eachChunk([&](const Chunk& c) { return takeChunk(file, c, parts); });
    if (!walked)
        return walked.error();
    if (!parts.header)
        return malformed(Flaw::NoHeader, "there is no 'anih' chunk", std::nullopt);
    if (!parts.frameList)
        return malformed(Flaw::NoFrameList, "there is no 'fram' list", std::nullopt);
    return parts;
}

Result<Header> readHeader(const Chunk& c) {
    if (c.body.size() < kAniHeaderSize)
        return malformed(Flaw::HeaderSize,
                         "the 'anih' chunk holds " + number(c.body.size()) + " bytes, not " +
                             number(kAniHeaderSize),
                         c.at, {c.body.size()});
    ByteReader in(c.body);
    Header h;
    in.skip(4); // its own size, which the chunk's size already gave
    h.frames = *in.u32();
    h.steps = *in.u32();
    in.skip(16); // width, height, bit count and planes: the frames carry their own
    h.rate = *in.u32();
    h.flags = *in.u32();
    if (!(h.flags & kAniIconFrames))
        return malformed(Flaw::RawBitmaps,
                         "the frames are raw bitmaps (flag bit 0 clear), not icons or cursors",
                         c.bodyAt() + kAniFlagsAt);
    if (h.frames == 0)
        return malformed(Flaw::NoFrames, "the header counts no frames", c.bodyAt() + kAniFramesAt);
    return h;
}

// The icon or cursor file in a frame chunk. An odd file carries one zero byte
// in its chunk when the chunk was padded inside; that byte is dropped when
// the file's own directory ends right before it, so the file comes out as it
// was. Writing the frame again pads it back the same way.
std::span<const std::uint8_t> frameFile(std::span<const std::uint8_t> body) {
    if (body.empty() || body.size() % 2 || body.back() != 0)
        return body;
    ByteReader in(body);
    in.skip(4);
    auto count = in.u16();
    if (!count || *count == 0)
        return body;
    std::uint64_t end = 6 + 16 * std::uint64_t{*count};
    for (std::uint16_t i = 0; i < *count; ++i) {
        if (!in.skip(8))
            return body;
        auto size = in.u32();
        auto offset = in.u32();
        if (!size || !offset)
            return body;
        end = std::max(end, std::uint64_t{*offset} + *size);
    }
    return end == body.size() - 1 ? body.first(body.size() - 1) : body;
}

using Frames = std::vector<std::vector<std::uint8_t>>;

Result<Done> addFrame(const Chunk& c, std::uint32_t expected, Frames& frames) {
    if (frames.size() == expected)
        return malformed(Flaw::ExtraFrame,
                         "the 'fram' list holds more than the " + number(expected) +
                             " frames the header counts",
                         c.at, {expected});
    if (sniffIcon(c.body) == IconKind::NotIcon)
        return malformed(Flaw::FrameNotIcon,
                         "frame " + number(frames.size() + 1) + " at " + number(c.at) +
                             " is no icon or cursor file",
                         c.bodyAt(), {frames.size() + 1});
    auto file = frameFile(c.body);
    frames.emplace_back(file.begin(), file.end());
    return done();
}

Result<Frames> readFrames(std::span<const std::uint8_t> file, const Chunk& list,
                          std::uint32_t expected) {
    Frames frames;
    const Status walked = ChunkWalker(file, list, kTagSize).eachChunk([&](const Chunk& c) {
        return c.id == "icon" ? addFrame(c, expected, frames) : done();
    });
    if (!walked)
        return walked.error();
    if (frames.size() != expected)
        return malformed(Flaw::FrameCount,
                         "the 'fram' list holds " + number(frames.size()) + " frames, the header " +
                             number(expected),
                         list.at, {frames.size(), expected});
    return frames;
}

// A "rate" or "seq " chunk holds one word a step; with `more`, words past
// the last step are allowed too.
Result<Done> checkTable(const Chunk& c, std::size_t steps, bool more) {
    const std::uint64_t need = 4 * std::uint64_t{steps};
    if (c.body.size() % 4 || c.body.size() < need || (!more && c.body.size() != need))
        return malformed(Flaw::TableSize,
                         shown(c.id) + " at " + number(c.at) + " holds " + number(c.body.size()) +
                             " bytes for " + number(steps) + " steps",
                         c.at, {c.body.size(), steps});
    return done();
}

Result<std::vector<AniStep>> readSteps(const Parts& parts, const Header& h, std::size_t frames) {
    // Without a sequence the frames play in order, one step each, whatever
    // the header's step count says. A file whose order went unannounced may
    // still hold a delay for each of its steps: the first ones are the
    // frames' delays.
    const Chunk* sequence =
        (h.flags & kAniSequenced) && parts.sequence ? &*parts.sequence : nullptr;
    const std::size_t count = sequence ? h.steps : frames;
    if (sequence)
        if (auto ok = checkTable(*sequence, count, false); !ok)
            return ok.error();
    if (parts.rate)
        if (auto ok = checkTable(*parts.rate, count, !sequence); !ok)
            return ok.error();

    // The tables hold a word for every step: checked above.
    std::vector<AniStep> steps(count);
    ByteReader order(sequence ? sequence->body : std::span<const std::uint8_t>{});
    ByteReader rates(parts.rate ? parts.rate->body : std::span<const std::uint8_t>{});
    for (std::size_t i = 0; i < count; ++i) {
        steps[i].delay = parts.rate ? *rates.u32() : h.rate;
        if (!sequence) {
            steps[i].frame = static_cast<std::uint32_t>(i);
            continue;
        }
        steps[i].frame = *order.u32();
        if (steps[i].frame >= frames)
            return malformed(Flaw::StepFrame,
                             "step " + number(i + 1) + " shows frame " + number(steps[i].frame) +
                                 " of " + number(frames),
                             sequence->bodyAt() + 4 * i,
                             {i + 1, std::uint64_t{steps[i].frame} + 1, frames});
    }
    return steps;
}

} // namespace

Result<AniAnimation> readAni(std::span<const std::uint8_t> bytes) {
    auto parts = findParts(bytes);
    if (!parts)
        return parts.error();
    auto header = readHeader(*parts->header);
    if (!header)
        return header.error();
    auto frames = readFrames(bytes, *parts->frameList, header->frames);
    if (!frames)
        return frames.error();
    auto steps = readSteps(*parts, *header, frames->size());
    if (!steps)
        return steps.error();

    AniAnimation out;
    out.frames = std::move(*frames);
    out.steps = std::move(*steps);
    out.defaultRate = header->rate;
    out.title = std::move(parts->title);
    out.otherInfo = std::move(parts->otherInfo);
    return out;
}

} // namespace formats
