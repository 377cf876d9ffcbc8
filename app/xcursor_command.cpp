#include "xcursor_command.h"

#include "ani_reader.h"
#include "byte_reader.h"
#include "file_access.h"
#include "icon_decoder.h"
#include "output_file.h"
#include "xcursor_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace aniframe {
namespace {

// Far more than any animated cursor: 99 frames of uncompressed 256 × 256
// images take some 32 MiB.
constexpr std::uint64_t kMaxInputFile = std::uint64_t{256} << 20;

bool isRiff(std::span<const std::uint8_t> bytes) {
    auto tag = formats::ByteReader(bytes).peek(4);
    return tag && std::equal(tag->begin(), tag->end(), "RIFF");
}

formats::Error tooLarge(std::string detail) {
    formats::Error e;
    e.kind = formats::Error::Kind::TooLarge;
    e.detail = std::move(detail);
    return e;
}

formats::Result<std::string> xcursorOfCursor(std::span<const std::uint8_t> bytes) {
    auto images = formats::decodeIconImages(bytes);
    if (!images)
        return images.error();
    // A still pointer: one step, whose delay nothing uses.
    const formats::XcursorStep step{*images, 0};
    return formats::buildXcursor({&step, 1});
}

formats::Result<std::string> xcursorOfAnimation(std::span<const std::uint8_t> bytes) {
    auto animation = formats::readAni(bytes);
    if (!animation)
        return animation.error();
    // Only the frames that steps show are decoded, each once; the steps then
    // look at them where they lie, so this vector never grows.
    std::vector<std::optional<std::vector<formats::IconImage>>> frames(animation->frames.size());
    std::uint64_t decodedBytes = 0;
    std::vector<formats::XcursorStep> steps;
    for (std::size_t i = 0; i < animation->steps.size(); ++i) {
        const formats::AniStep& step = animation->steps[i];
        if (step.frame >= frames.size()) {
            formats::Error e = formats::malformed("step " + std::to_string(i + 1) +
                                                  " shows frame " + std::to_string(step.frame + 1) +
                                                  ", which the file does not hold");
            e.kind = formats::Error::Kind::BadSequence;
            e.index = i + 1;
            return e;
        }
        auto& frame = frames[step.frame];
        if (!frame) {
            auto images = formats::decodeIconImages(animation->frames[step.frame]);
            if (!images) {
                formats::Error e = images.error();
                e.detail = "frame " + std::to_string(step.frame + 1) + ": " + e.detail;
                return e;
            }
            for (const formats::IconImage& image : *images)
                decodedBytes += image.rgba.size();
            if (decodedBytes > formats::kXcursorMaxBytes)
                return tooLarge("the frames' images are larger than an Xcursor file may be");
            frame = std::move(*images);
        }
        steps.push_back({*frame, step.delay});
    }
    return formats::buildXcursor(steps);
}

// The system's description of an errno in English, whatever the locale.
std::string systemText(int error) {
    if (error == formats::kNotRegularFile)
        return "not a regular file";
    if (error == formats::kNulInPath)
        return "the name holds a NUL character";
    const char* text = error > 0 ? ::strerrordesc_np(error) : nullptr;
    return text ? text : "unknown error";
}

std::string describe(const formats::Error& e) {
    using K = formats::Error::Kind;
    switch (e.kind) {
    case K::ReadFile:
    case K::CreateOutput:
    case K::WriteOutput:
        return systemText(e.systemError);
    case K::ReadOnlyOutput:
        return "the file is read-only";
    case K::TooLarge:
        return e.detail.empty() ? "too large" : e.detail;
    default:
        return e.detail.empty() ? "not a file aniframe can read" : e.detail;
    }
}

int fail(const std::string& message) {
    std::fprintf(stderr, "aniframe: %s\n", message.c_str());
    return 1;
}

} // namespace

formats::Result<std::string> xcursorOfFile(std::span<const std::uint8_t> bytes) {
    if (formats::sniffIcon(bytes) != formats::IconKind::NotIcon)
        return xcursorOfCursor(bytes);
    if (isRiff(bytes))
        return xcursorOfAnimation(bytes);
    return formats::malformed("not an animated cursor, cursor or icon file");
}

int runXcursorCommand(const std::string& in, const std::string& out) {
    // Replacing the input by its own conversion would lose it.
    const auto same = formats::sameFile(in, out);
    if (!same)
        return fail("cannot read '" + same.error().path.string() + "': " + describe(same.error()));
    if (*same)
        return fail("'" + out +
                    "' is the input file itself: it would be lost; name another "
                    "output file");
    const auto file = formats::readWholeFile(in, kMaxInputFile);
    if (!file && file.error().kind == formats::Error::Kind::TooLarge)
        return fail("cannot read '" + in + "': larger than 256 MiB");
    if (!file)
        return fail("cannot read '" + in + "': " + describe(file.error()));
    auto xcursor = xcursorOfFile(*file);
    if (!xcursor)
        return fail("cannot read '" + in + "': " + describe(xcursor.error()));
    formats::OutputFile output;
    formats::Status status = output.open(out);
    if (status)
        status = output.write(*xcursor);
    if (status)
        status = output.commit();
    if (!status)
        return fail("cannot write '" + out + "': " + describe(status.error()));
    return 0;
}

std::optional<int> answerXcursorCommand(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) != "--xcursor")
        return std::nullopt;
    if (argc != 4)
        return fail("--xcursor takes two files: aniframe --xcursor IN OUT");
    return runXcursorCommand(argv[2], argv[3]);
}

} // namespace aniframe
