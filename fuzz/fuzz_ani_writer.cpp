// Random frame files, hotspots, steps and information written, then read back
// by an independent walker that checks every size and every byte.
#include "ani_writer.h"
#include "icon_layout.h"
#include "riff_walker.h"

#include "fuzz_check.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// Reads the fuzz input front to back; past its end byte gives 0 and bytes gives fewer than asked,
// so any input, even an empty one, yields a complete case.
struct Input {
    const std::uint8_t* data;
    std::size_t size, at = 0;
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::string bytes(std::size_t n) {
        std::string s;
        while (n-- > 0 && at < size)
            s.push_back(static_cast<char>(data[at++]));
        return s;
    }
};

// One folder per process, made on first use and shared by every run in it; each run overwrites the
// frame files and the output.
std::filesystem::path scratch() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("aniframe-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// The byte of s at `at` as unsigned; the caller keeps `at` inside s.
std::size_t u8(const std::string& s, std::size_t at) {
    return static_cast<std::uint8_t>(s[at]);
}

// A cursor of several sizes gets the hotspot in every other entry too, scaled
// from the first entry's size to its own, rounded and kept inside the image.
void scaledIntoOtherEntries(std::string& want, const std::string& frame, formats::Hotspot h) {
    using namespace formats;
    // Only a frame whose first four bytes are 0, 0, 2, 0, a cursor directory, gets its other
    // entries' hotspots changed; any other frame keeps them as they are.
    if (frame.size() < kIconDirectoryAt || frame.compare(0, 4, std::string("\0\0\2\0", 4)) != 0)
        return;
    const std::size_t count = u8(frame, kIconCountAt) | u8(frame, kIconCountAt + 1) << 8;
    // A width or height byte of 0 stands for 256, as icon directories store it.
    const auto side = [&](std::size_t at) { return u8(frame, at) ? u8(frame, at) : 256; };
    for (std::size_t k = 1; k < count; ++k) {
        const std::size_t entry = kIconDirectoryAt + k * kIconEntrySize;
        // A directory that claims more entries than the bytes hold is followed only as far as the
        // bytes go.
        if (entry + kIconEntrySize > frame.size())
            return;
        const std::pair<std::size_t, unsigned> fields[] = {{kEntryHotspotX, h.x},
                                                           {kEntryHotspotY, h.y}};
        for (auto [field, value] : fields) {
            const std::size_t dimension = field == kEntryHotspotX ? kEntryWidth : kEntryHeight;
            const std::size_t from = side(kIconDirectoryAt + dimension);
            const std::size_t to = side(entry + dimension);
            // Rounds value * to / from to nearest and keeps it below the side: x 10 from width 32
            // into width 16 gives (160 + 16) / 32 = 5; x 255 from 16 into 32 gives 510, held at
            // 31.
            const std::size_t v = std::min((value * to + from / 2) / from, to - 1);
            // Stored little-endian in the entry's two-byte field.
            want[entry + field] = static_cast<char>(v & 0xFF);
            want[entry + field + 1] = static_cast<char>(v >> 8);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    formats::AniContent content;
    std::vector<std::string> frames;
    // Up to 4 frames of up to 255 arbitrary bytes each, written to files the content names by
    // path, each with a hotspot of two input bytes.
    const int frameCount = in.byte() % 5;
    for (int k = 0; k < frameCount; ++k) {
        frames.push_back(in.bytes(in.byte()));
        const auto path = scratch() / ("frame" + std::to_string(k));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << frames.back();
        const std::uint8_t x = in.byte(), y = in.byte();
        content.frames.push_back({path, formats::Hotspot{x, y}});
    }
    const int steps = in.byte() % 8;
    bool valid = true;
    for (int i = 0; i < steps; ++i) {
        const std::uint32_t frame = in.byte() % 7; // 0 and those above the count name no frame
        // Indices are 1-based, so 0 or anything above frameCount makes the whole sequence invalid;
        // no steps at all leaves it valid.
        valid = valid && frame >= 1 && frame <= static_cast<std::uint32_t>(frameCount);
        content.order.push_back(frame);
        // A byte shifted by 0 to 24 bits stays within 32 bits, at most 255 << 24.
        content.delays.push_back(static_cast<std::uint32_t>(in.byte()) << (in.byte() % 25));
    }
    if (in.byte() % 2)
        content.information = in.bytes(in.byte() % 64);

    const auto output = scratch() / "out.ani";
    // Removed first, so the existence check below reflects only this run's writer.
    std::filesystem::remove(output);
    const auto status = formats::writeAniFile(output, content);
    if (!valid) {
        // A bad sequence must be refused without leaving a file at the output path.
        FUZZ_CHECK(!status && status.error().kind == formats::Error::Kind::BadSequence);
        FUZZ_CHECK(!std::filesystem::exists(output));
        return 0;
    }
    FUZZ_CHECK(status);

    std::ifstream file(output, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string fault;
    const auto walked = testing_support::walkAni(bytes, fault);
    if (!walked)
        std::fprintf(stderr, "walker: %s\n", fault.c_str());
    FUZZ_CHECK(walked);
    FUZZ_CHECK(walked->frames == content.frames.size());
    FUZZ_CHECK(walked->steps == content.order.size());
    FUZZ_CHECK(walked->flags == 3);
    FUZZ_CHECK(walked->rate == content.delays);
    FUZZ_CHECK(walked->title == content.information);
    FUZZ_CHECK(walked->sequence.size() == content.order.size());
    for (std::size_t i = 0; i < content.order.size(); ++i)
        FUZZ_CHECK(walked->sequence[i] == content.order[i] - 1);
    FUZZ_CHECK(walked->icons.size() == frames.size());
    for (std::size_t k = 0; k < frames.size(); ++k) {
        std::string want = frames[k];
        // The expected frame is the input with its hotspot bytes at kHotspotXAt and kHotspotYAt
        // replaced, wherever the frame is long enough to hold them.
        if (want.size() > formats::kHotspotXAt)
            want[formats::kHotspotXAt] = static_cast<char>(content.frames[k].hotspot->x);
        if (want.size() > formats::kHotspotYAt)
            want[formats::kHotspotYAt] = static_cast<char>(content.frames[k].hotspot->y);
        scaledIntoOtherEntries(want, frames[k], *content.frames[k].hotspot);
        // RIFF follows a chunk of odd length with one pad byte, which the expected bytes include.
        if (want.size() % 2)
            want.push_back('\0');
        FUZZ_CHECK(walked->icons[k] == want);
    }
    return 0;
}
