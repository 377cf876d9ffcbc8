#include "ani_writer.h"

#include "ani_layout.h"
#include "byte_writer.h"
#include "icon_decoder.h"
#include "icon_layout.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace formats {
namespace {

constexpr std::uint32_t kDefaultRate = 10;
// Far more frames and steps than any animation holds, and few enough that
// every count, and four times every count, fits a 32-bit word.
constexpr std::size_t kMaxCount = 1u << 24;
constexpr std::uint64_t kMaxRiffSize = UINT32_MAX;
constexpr const char* kPastRiffSize = "the file would be larger than a RIFF size can say";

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

void putTag(std::string& out, std::string_view tag) {
    out.append(tag.substr(0, 4));
}

// A chunk sized from its own data, with the RIFF pad byte after odd data.
// Callers keep the data far below 4 GiB.
std::string chunk(std::string_view tag, std::string_view data) {
    std::string out;
    putTag(out, tag);
    putWord(out, static_cast<std::uint32_t>(data.size()));
    out.append(data);
    if (data.size() % 2)
        out.push_back('\0');
    return out;
}

std::string words(const std::vector<std::uint32_t>& values, std::uint32_t minus = 0) {
    std::string out;
    for (std::uint32_t v : values)
        putWord(out, v - minus);
    return out;
}

// The header, the rates and the order.
std::string headerChunks(const AniContent& c) {
    const auto steps = static_cast<std::uint32_t>(c.order.size());
    std::string header;
    putWord(header, kAniHeaderSize);
    putWord(header, static_cast<std::uint32_t>(c.frames.size()));
    putWord(header, steps);
    for (int i = 0; i < 4; ++i)
        putWord(header, 0); // width, height, bit count and planes: taken from the frames
    putWord(header, kDefaultRate);
    putWord(header, kAniIconFrames | kAniSequenced);
    std::string out = chunk("anih", header);
    out += chunk("rate", words(c.delays));
    out += chunk("seq ", words(c.order, 1));
    return out;
}

// The information as a standard INFO list: a zero-terminated title, then the
// other entries as they were; empty when there is none.
std::string infoList(const AniContent& c) {
    if (!c.information && c.otherInfo.empty())
        return {};
    std::string info = "INFO";
    if (c.information)
        info += chunk("INAM", *c.information + '\0');
    for (const InfoEntry& e : c.otherInfo)
        info += chunk(e.id, e.body);
    return chunk("LIST", info);
}

// The INFO list stands in front of the frames, unless it holds entries of
// other tools: gdk-pixbuf's reader cannot skip a chunk it does not know
// (ICOP, ICMT …) and loses its place there, so those come after the frames,
// where it has read all it needs.
bool infoAfterFrames(const AniContent& c) {
    return !c.otherInfo.empty();
}

// A cursor file by its signature, 00 00 02 00, as the decoder tells it.
bool isCursorFile(const std::vector<std::uint8_t>& bytes) {
    return sniffIcon(bytes) == IconKind::Cursor;
}

// Puts a 16-bit value at `at`, as far as the bytes reach.
void putShort(std::vector<std::uint8_t>& bytes, std::size_t at, unsigned value,
              std::size_t width = 2) {
    for (std::size_t i = 0; i < width && at + i < bytes.size(); ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i) & 0xFF);
}

int entrySide(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] == 0 ? 256 : bytes[at];
}

// A cursor of several sizes points with every size: the other entries get the
// hotspot scaled by their size against the first's, on the axes chosen; on
// the other axis each keeps its own value, which no one asked to change.
void scaleIntoOtherEntries(std::vector<std::uint8_t>& bytes, Hotspot h, HotspotAxes axes) {
    if (bytes.size() < kIconDirectoryAt || !isCursorFile(bytes))
        return;
    const std::size_t count = bytes[kIconCountAt] | bytes[kIconCountAt + 1] << 8;
    const std::size_t first = kIconDirectoryAt;
    for (std::size_t k = 1; k < count; ++k) {
        const std::size_t entry = first + k * kIconEntrySize;
        if (entry + kIconEntrySize > bytes.size())
            return;
        const Hotspot s = scaledHotspot(
            h, entrySide(bytes, first + kEntryWidth), entrySide(bytes, first + kEntryHeight),
            entrySide(bytes, entry + kEntryWidth), entrySide(bytes, entry + kEntryHeight));
        if (axes.x)
            putShort(bytes, entry + kEntryHotspotX, s.x);
        if (axes.y)
            putShort(bytes, entry + kEntryHotspotY, s.y);
    }
}

// The frame's bytes as the animation holds them: its hotspot in place.
void placeHotspot(std::vector<std::uint8_t>& bytes, const AniFrame& frame) {
    const std::optional<Hotspot>& hotspot = frame.hotspot;
    if (!hotspot && isCursorFile(bytes))
        return;
    const Hotspot h = hotspot.value_or(Hotspot{});
    // Only the low bytes of the first entry: the high ones stay as the file has them.
    putShort(bytes, kHotspotXAt, h.x, 1);
    putShort(bytes, kHotspotYAt, h.y, 1);
    if (hotspot)
        scaleIntoOtherEntries(bytes, h, frame.axes);
}

} // namespace

FrameSource& systemFrames() {
    static SystemFrames frames;
    return frames;
}

Error AniWriter::fail(Error error) {
    out_.discard();
    memory_.clear();
    bodyWritten_ = false;
    return error;
}

Status AniWriter::beginAniFile(const std::filesystem::path& output) {
    output_ = output;
    bodyWritten_ = false;
    inMemory_ = false;
    if (auto status = out_.open(output); !status)
        return status;
    return out_.write("RIFF");
}

Status AniWriter::beginAniInMemory() {
    out_.discard();
    output_.clear();
    bodyWritten_ = false;
    inMemory_ = true;
    memory_ = "RIFF";
    built_.clear();
    return done();
}

Status AniWriter::put(std::string_view bytes) {
    if (!inMemory_)
        return out_.write(bytes);
    memory_.append(bytes);
    return done();
}

Status AniWriter::checkContent(const AniContent& c) {
    if (c.frames.size() > kMaxCount || c.order.size() > kMaxCount ||
        c.information.value_or("").size() > kMaxCount)
        return fail(
            tooLarge("more frames, steps or information than any animation holds", output_));
    if (c.order.size() != c.delays.size())
        return fail(badSequence(0, "order and delays differ in length"));
    for (std::size_t i = 0; i < c.order.size(); ++i)
        if (c.order[i] < 1 || c.order[i] > c.frames.size())
            return fail(badSequence(i + 1, "a step names no frame"));
    return done();
}

// Every frame's length; each must be a readable file other than the output.
Result<std::vector<std::uint64_t>> AniWriter::measureFrames(const AniContent& c) {
    std::vector<std::uint64_t> lengths;
    for (std::size_t k = 0; k < c.frames.size(); ++k) {
        const AniFrame& frame = c.frames[k];
        InputFile file = frames_.open(frame.path);
        const auto length = file.length();
        if (!length)
            return fail(Error{Error::Kind::ReadFrame, frame.path, file.error()});
        // An animation built in memory has no output file a frame could be.
        const auto same =
            inMemory_ ? Result<bool>(false) : sameFile(frame.path, out_.destination());
        if (!same) {
            Error e = same.error();
            e.kind = e.path == frame.path ? Error::Kind::ReadFrame : Error::Kind::CreateOutput;
            return fail(e);
        }
        if (*same)
            return fail(inItem(Error{Error::Kind::OutputIsFrame, frame.path}, k + 1));
        lengths.push_back(*length);
    }
    return lengths;
}

Status AniWriter::writeAniBody(const AniContent& c) {
    if (!out_.isOpen() && !inMemory_)
        return Error{Error::Kind::WriteOutput, output_, EBADF};
    if (auto status = checkContent(c); !status)
        return status;
    auto lengths = measureFrames(c);
    if (!lengths)
        return lengths.error();

    // Every size is summed in 64 bits first: a RIFF size must fit in 32.
    framesTotalBytes_ = 0;
    std::uint64_t frameList = kTagSize;
    for (std::uint64_t length : *lengths) {
        framesTotalBytes_ += length;
        frameList += kChunkHeader + frameChunkSize(length);
        if (frameList > kMaxRiffSize)
            return fail(tooLarge(kPastRiffSize, output_));
    }
    const std::string header = headerChunks(c);
    const std::string info = infoList(c);
    const bool infoLast = infoAfterFrames(c);
    const std::uint64_t riffSize =
        kTagSize + header.size() + info.size() + kChunkHeader + frameList;
    if (riffSize > kMaxRiffSize)
        return fail(tooLarge(kPastRiffSize, output_));

    std::string start;
    putWord(start, static_cast<std::uint32_t>(riffSize));
    putTag(start, "ACON");
    start += header;
    if (!infoLast)
        start += info;
    putTag(start, "LIST");
    putWord(start, static_cast<std::uint32_t>(frameList));
    putTag(start, "fram");
    if (auto status = put(start); !status)
        return status;
    for (std::size_t k = 0; k < c.frames.size(); ++k)
        if (auto status = copyFrame(c.frames[k], (*lengths)[k]); !status)
            return status;
    if (infoLast)
        if (auto status = put(info); !status)
            return status;
    bodyWritten_ = true;
    return done();
}

Status AniWriter::copyFrame(const AniFrame& frame, std::uint64_t length) {
    InputFile file = frames_.open(frame.path);
    const auto now = file.length();
    if (!now)
        return fail(Error{Error::Kind::ReadFrame, frame.path, file.error()});
    if (*now != length)
        return fail(Error{Error::Kind::FrameChanged, frame.path});
    auto bytes = file.readUpTo(static_cast<std::size_t>(length) + 1, frame.path);
    if (!bytes)
        return fail(Error{Error::Kind::ReadFrame, frame.path, bytes.error().systemError});
    if (bytes->size() != length)
        return fail(Error{Error::Kind::FrameChanged, frame.path});
    placeHotspot(*bytes, frame);
    if (length % 2)
        bytes->push_back(0);

    std::string head;
    putTag(head, "icon");
    putWord(head, static_cast<std::uint32_t>(frameChunkSize(length)));
    if (auto status = put(head); !status)
        return status;
    return put(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

Status AniWriter::endAniFile() {
    if (!bodyWritten_) {
        out_.discard();
        memory_.clear();
        inMemory_ = false;
        return Error{Error::Kind::WriteOutput, output_, ECANCELED};
    }
    bodyWritten_ = false;
    if (inMemory_) {
        inMemory_ = false;
        built_ = std::exchange(memory_, {});
        return done();
    }
    return out_.commit();
}

Status writeAniFile(const std::filesystem::path& output, const AniContent& content,
                    FrameSource& frames) {
    AniWriter writer(frames);
    if (auto status = writer.beginAniFile(output); !status)
        return status;
    if (auto status = writer.writeAniBody(content); !status)
        return status;
    return writer.endAniFile();
}

Result<std::string> buildAni(const AniContent& content, FrameSource& frames) {
    AniWriter writer(frames);
    if (auto status = writer.beginAniInMemory(); !status)
        return status.error();
    if (auto status = writer.writeAniBody(content); !status)
        return status.error();
    if (auto status = writer.endAniFile(); !status)
        return status.error();
    return writer.takeBytes();
}

} // namespace formats
