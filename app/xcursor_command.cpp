#include "xcursor_command.h"

#include "ani_reader.h"
#include "byte_reader.h"
#include "file_access.h"
#include "icon_decoder.h"
#include "image_scaling.h"
#include "output_file.h"
#include "xcursor_writer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace aniframe {
namespace {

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

using Write = std::function<formats::Status(std::string_view)>;

std::vector<int> sizesFor(std::span<const formats::XcursorStep> steps, const XcursorSizes& sizes) {
    return sizes ? *sizes : formats::standardXcursorSizes(steps);
}

// Lets go of a buffer's memory, not only of its contents.
void release(std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t>().swap(bytes);
}

formats::Status writeCursor(std::vector<std::uint8_t>& bytes, const XcursorSizes& sizes,
                            const Write& write) {
    auto images = formats::decodeIconImages(bytes);
    release(bytes);
    if (!images)
        return images.error();
    for (formats::IconImage& image : *images)
        formats::premultiplyInPlace(image);
    // A still pointer: one step, whose delay nothing uses.
    const formats::XcursorStep step{*images, 0, formats::PixelOrder::Premultiplied};
    return formats::writeXcursor({&step, 1}, sizesFor({&step, 1}, sizes), write);
}

formats::Status writeAnimation(std::vector<std::uint8_t>& bytes, const XcursorSizes& sizes,
                               const Write& write) {
    auto animation = formats::readAni(bytes);
    release(bytes);
    if (!animation)
        return animation.error();
    // Only the frames that steps show are decoded, each once, and a frame's
    // bytes are let go once decoded; the steps then look at the images where
    // they lie, so this vector never grows.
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
            release(animation->frames[step.frame]);
            if (!images) {
                formats::Error e = images.error();
                e.detail = "frame " + std::to_string(step.frame + 1) + ": " + e.detail;
                return e;
            }
            // As the file holds them, once, however many sizes each makes.
            for (formats::IconImage& image : *images) {
                formats::premultiplyInPlace(image);
                decodedBytes += image.rgba.size();
            }
            if (decodedBytes > formats::kXcursorMaxBytes)
                return tooLarge("the frames' images are larger than an Xcursor file may be");
            frame = std::move(*images);
        }
        steps.push_back({*frame, step.delay, formats::PixelOrder::Premultiplied});
    }
    return formats::writeXcursor(steps, sizesFor(steps, sizes), write);
}

// Takes the bytes, to let go of them as soon as they are decoded.
formats::Status writeXcursorOf(std::vector<std::uint8_t>& bytes, const XcursorSizes& sizes,
                               const Write& write) {
    if (formats::sniffIcon(bytes) != formats::IconKind::NotIcon)
        return writeCursor(bytes, sizes, write);
    if (isRiff(bytes))
        return writeAnimation(bytes, sizes, write);
    return formats::malformed("not an animated cursor, cursor or icon file");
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

std::string describeError(const formats::Error& error) {
    return describe(error);
}

formats::Result<std::vector<int>> parseSizeList(std::string_view list) {
    std::vector<int> sizes;
    const char* at = list.data();
    const char* end = at + list.size();
    while (true) {
        int size = 0;
        const auto [next, ec] = std::from_chars(at, end, size);
        const std::string_view item(at, static_cast<std::size_t>(std::find(at, end, ',') - at));
        if (item.empty())
            return formats::malformed("a size is missing in '" + std::string(list) + "'");
        if (ec == std::errc::invalid_argument || (next != end && *next != ','))
            return formats::malformed("'" + std::string(item) +
                                      "' is not a whole number of pixels");
        if (ec != std::errc() || size < formats::kXcursorSmallestAsked ||
            size > formats::kXcursorLargestAsked)
            return formats::malformed("size " + std::string(item) + " is not from " +
                                      std::to_string(formats::kXcursorSmallestAsked) + " to " +
                                      std::to_string(formats::kXcursorLargestAsked));
        sizes.push_back(size);
        if (next == end)
            return sizes;
        at = next + 1;
    }
}

formats::Result<std::string> xcursorOfFile(std::span<const std::uint8_t> bytes,
                                           const XcursorSizes& sizes) {
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    std::string out;
    auto status = writeXcursorOf(copy, sizes, [&out](std::string_view part) {
        out.append(part);
        return formats::done();
    });
    if (!status)
        return status.error();
    return out;
}

formats::Status convertToXcursor(const std::filesystem::path& in, const std::filesystem::path& out,
                                 const XcursorSizes& sizes) {
    auto file = formats::readWholeFile(in, kMaxCursorFile);
    if (!file)
        return file.error();
    formats::OutputFile output;
    // Opened only once the input is read, so that a missing input leaves no
    // trace; a failure after that discards the temporary file.
    formats::Status status = output.open(out);
    if (status)
        status = writeXcursorOf(*file, sizes,
                                [&output](std::string_view part) { return output.write(part); });
    if (status)
        status = output.commit();
    return status;
}

int runXcursorCommand(const std::string& in, const std::string& out, const XcursorSizes& sizes) {
    // Replacing the input by its own conversion would lose it.
    const auto same = formats::sameFile(in, out);
    if (!same)
        return fail("cannot read '" + same.error().path.string() + "': " + describe(same.error()));
    if (*same)
        return fail("'" + out +
                    "' is the input file itself: it would be lost; name another "
                    "output file");
    const formats::Status status = convertToXcursor(in, out, sizes);
    if (status)
        return 0;
    const formats::Error& e = status.error();
    using K = formats::Error::Kind;
    if (e.kind == K::CreateOutput || e.kind == K::WriteOutput || e.kind == K::ReadOnlyOutput)
        return fail("cannot write '" + out + "': " + describe(e));
    if (e.kind == K::TooLarge && e.systemError == EFBIG)
        return fail("cannot read '" + in + "': larger than 256 MiB");
    return fail("cannot read '" + in + "': " + describe(e));
}

std::optional<int> answerXcursorCommand(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) != "--xcursor")
        return std::nullopt;
    constexpr std::string_view kSizes = "--sizes", kSizesJoined = "--sizes=";
    std::vector<std::string> files;
    XcursorSizes sizes;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::optional<std::string_view> list;
        if (arg == kSizes) {
            if (i + 1 == argc)
                return fail("--sizes takes a list of sizes, such as --sizes 32,64");
            list = argv[++i];
        } else if (arg.starts_with(kSizesJoined)) {
            list = arg.substr(kSizesJoined.size());
        } else {
            files.emplace_back(arg);
            continue;
        }
        if (sizes)
            return fail("--sizes is given twice");
        auto parsed = parseSizeList(*list);
        if (!parsed)
            return fail("--sizes " + std::string(*list) + ": " + parsed.error().detail);
        sizes = std::move(*parsed);
    }
    if (files.size() != 2)
        return fail("--xcursor takes two files: aniframe --xcursor IN OUT [--sizes LIST]");
    return runXcursorCommand(files[0], files[1], sizes);
}

} // namespace aniframe
