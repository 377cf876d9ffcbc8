#include "ani_writer.h"

#include <cerrno>

namespace formats {
namespace {

constexpr std::uint32_t kHeaderSize = 36;
constexpr std::uint32_t kDefaultRate = 10;
// Frames are icon or cursor images (1), and a "seq " chunk gives their order (2).
constexpr std::uint32_t kFlags = 1 | 2;
// Large enough that most frame files are read in one call.
constexpr std::size_t kCopyBlock = 1 << 20;
// A four-character tag, and a chunk's tag and size.
constexpr std::uint64_t kTagSize = 4;
constexpr std::uint64_t kChunkHeader = 8;

class SystemFrames : public FrameSource {
  public:
    InputFile open(const std::filesystem::path& path) override { return InputFile(path); }
};

// A frame chunk's declared size. An odd frame gets one zero byte inside its
// chunk instead of a RIFF pad byte after it: some readers lose every frame
// after an odd chunk, others refuse it, and another crashes on the pad byte.
std::uint64_t frameChunkSize(std::uint64_t length) {
    return length + length % 2;
}

void putTag(std::string& out, const char (&tag)[5]) {
    out.append(tag, 4);
}

// The chunks between "ACON" and the frame list: the header, the rates, the
// order and, when there is one, the information.
std::string headerChunks(const AniContent& c) {
    const auto steps = static_cast<std::uint32_t>(c.order.size());
    std::string out;
    putTag(out, "anih");
    putWord(out, kHeaderSize);
    putWord(out, kHeaderSize);
    putWord(out, static_cast<std::uint32_t>(c.frames.size()));
    putWord(out, steps);
    for (int i = 0; i < 4; ++i)
        putWord(out, 0); // width, height, bit count and planes: taken from the frames
    putWord(out, kDefaultRate);
    putWord(out, kFlags);
    putTag(out, "rate");
    putWord(out, 4 * steps);
    for (std::uint32_t delay : c.delays)
        putWord(out, delay);
    putTag(out, "seq ");
    putWord(out, 4 * steps);
    for (std::uint32_t frame : c.order)
        putWord(out, frame - 1);
    if (c.information) {
        // A standard INFO list holding a zero-terminated title, padded to even length.
        const std::uint64_t s = c.information->size() + 1;
        const std::uint32_t pad = s % 2;
        putTag(out, "LIST");
        putWord(out, static_cast<std::uint32_t>(4 + 8 + s + pad));
        putTag(out, "INFO");
        putTag(out, "INAM");
        putWord(out, static_cast<std::uint32_t>(s));
        out.append(*c.information);
        out.push_back('\0');
        if (pad)
            out.push_back('\0');
    }
    return out;
}

} // namespace

FrameSource& systemFrames() {
    static SystemFrames frames;
    return frames;
}

void putWord(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

bool AniWriter::fail(AniError error) {
    if (!error_)
        error_ = std::move(error);
    out_.discard();
    return false;
}

bool AniWriter::failOutput(AniError::Kind kind) {
    return fail({kind, out_.errorPath().empty() ? output_ : out_.errorPath(), out_.error()});
}

bool AniWriter::beginAniFile(const std::filesystem::path& output) {
    output_ = output;
    bodyWritten_ = false;
    error_.reset();
    if (!out_.open(output))
        return failOutput(AniError::Kind::CreateOutput);
    if (!out_.write("RIFF"))
        return failOutput(AniError::Kind::WriteOutput);
    return true;
}

bool AniWriter::writeAniBody(const AniContent& c) {
    if (!out_.isOpen())
        return false;
    if (c.order.size() != c.delays.size())
        return fail({AniError::Kind::BadSequence, {}, 0, 0});
    for (std::size_t i = 0; i < c.order.size(); ++i)
        if (c.order[i] < 1 || c.order[i] > c.frames.size())
            return fail({AniError::Kind::BadSequence, {}, 0, i + 1});

    std::vector<std::uint64_t> lengths;
    framesTotalBytes_ = 0;
    std::uint64_t chunksTotal = 0;
    for (const AniFrame& frame : c.frames) {
        InputFile file = frames_.open(frame.path);
        auto length = file.length();
        if (!length)
            return fail({AniError::Kind::ReadFrame, frame.path, file.error()});
        lengths.push_back(*length);
        framesTotalBytes_ += *length;
        chunksTotal += kChunkHeader + frameChunkSize(*length);
    }

    // Every size is counted from what is written, in 64 bits first: a RIFF
    // size must fit in 32.
    const std::string header = headerChunks(c);
    const std::uint64_t frameListSize = kTagSize + chunksTotal;
    const std::uint64_t riffSize = kTagSize + header.size() + kChunkHeader + frameListSize;
    if (riffSize > UINT32_MAX)
        return fail({AniError::Kind::TooLarge, output_, 0});

    std::string start;
    putWord(start, static_cast<std::uint32_t>(riffSize));
    putTag(start, "ACON");
    start += header;
    putTag(start, "LIST");
    putWord(start, static_cast<std::uint32_t>(frameListSize));
    putTag(start, "fram");
    if (!out_.write(start))
        return failOutput(AniError::Kind::WriteOutput);
    for (std::size_t k = 0; k < c.frames.size(); ++k)
        if (!copyFrame(c.frames[k], lengths[k]))
            return false;
    bodyWritten_ = true;
    return true;
}

bool AniWriter::copyFrame(const AniFrame& frame, std::uint64_t length) {
    std::string chunk = "icon";
    putWord(chunk, static_cast<std::uint32_t>(frameChunkSize(length)));
    if (!out_.write(chunk))
        return failOutput(AniError::Kind::WriteOutput);

    InputFile file = frames_.open(frame.path);
    auto now = file.length();
    if (!now)
        return fail({AniError::Kind::ReadFrame, frame.path, file.error()});
    if (*now != length)
        return fail({AniError::Kind::FrameChanged, frame.path, 0});

    std::string block(kCopyBlock, '\0');
    std::uint64_t copied = 0;
    for (;;) {
        ssize_t n = file.read(block.data(), block.size());
        if (n < 0)
            return fail({AniError::Kind::ReadFrame, frame.path, file.error()});
        if (n == 0)
            break;
        if (copied + static_cast<std::uint64_t>(n) > length)
            return fail({AniError::Kind::FrameChanged, frame.path, 0});
        // The hotspot of the first directory entry sits at positions 10 and 12.
        for (std::uint64_t pos : {10u, 12u}) {
            if (!frame.keepFileHotspot && pos >= copied &&
                pos < copied + static_cast<std::uint64_t>(n))
                block[pos - copied] =
                    static_cast<char>(pos == 10 ? frame.hotspotX : frame.hotspotY);
        }
        if (!out_.write(std::string_view(block.data(), static_cast<std::size_t>(n))))
            return failOutput(AniError::Kind::WriteOutput);
        copied += static_cast<std::uint64_t>(n);
    }
    if (copied != length)
        return fail({AniError::Kind::FrameChanged, frame.path, 0});
    if (length % 2 && !out_.write(std::string_view("\0", 1)))
        return failOutput(AniError::Kind::WriteOutput);
    return true;
}

bool AniWriter::endAniFile() {
    if (!bodyWritten_) {
        out_.discard();
        return false;
    }
    bodyWritten_ = false;
    if (!out_.commit())
        return failOutput(AniError::Kind::WriteOutput);
    return true;
}

std::optional<AniError> writeAniFile(const std::filesystem::path& output, const AniContent& content,
                                     FrameSource& frames) {
    AniWriter writer(frames);
    if (writer.beginAniFile(output) && writer.writeAniBody(content) && writer.endAniFile())
        return std::nullopt;
    return writer.error();
}

} // namespace formats
