/*
 * Runs aniframe --xcursor. answerXcursorCommand picks the two file names and an optional --sizes
 * list out of argv, parsing the list with parseSizeList. runXcursorCommand refuses an output that
 * is the input itself, then calls convertToXcursor. That function reads the input whole, streams
 * formats::writeXcursorOf's output into a formats::OutputFile, and commits it only when everything
 * is written. Failures become English text through describe, and fail prints them to stderr under
 * the aniframe: prefix, returning exit status 1.
 */
#include "xcursor_command.h"

#include "file_access.h"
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

// The system's description of an errno in English, whatever the locale.
std::string systemText(int error) {
    if (error == formats::kNotRegularFile)
        return "not a regular file";
    if (error == formats::kNulInPath)
        return "the name holds a NUL character";
    // strerrordesc_np is glibc's description that ignores the locale; a value of zero or below, or
    // one it does not know, gives "unknown error".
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
        // from_chars reads the leading number, while item is the text up to the next comma and is
        // used for the messages. For "32,64": 32 is read with next at the comma, then parsing
        // resumes after it, reads 64 with next at end, and returns {32, 64}.
        const auto [next, ec] = std::from_chars(at, end, size);
        const std::string_view item(at, static_cast<std::size_t>(std::find(at, end, ',') - at));
        // An item is empty for "", after a trailing comma as in "32,", and between two commas.
        if (item.empty())
            return formats::malformed("a size is missing in '" + std::string(list) + "'");
        // No digits at all (such as "+32" or "big") is invalid_argument; "32.5" and "0x20" parse a
        // number but stop before text that is not a comma.
        if (ec == std::errc::invalid_argument || (next != end && *next != ','))
            return formats::malformed("'" + std::string(item) +
                                      "' is not a whole number of pixels");
        // "-32" parses and fails here; "99999999999" gives result_out_of_range and is reported as
        // a size outside the range.
        if (ec != std::errc() || size < formats::kXcursorSmallestAsked ||
            size > formats::kXcursorLargestAsked)
            return formats::malformed("size " + std::string(item) + " is not from " +
                                      std::to_string(formats::kXcursorSmallestAsked) + " to " +
                                      std::to_string(formats::kXcursorLargestAsked));
        sizes.push_back(size);
        if (next == end)
            return sizes;
        // Steps past the comma that from_chars stopped at.
        at = next + 1;
    }
}

formats::Status convertToXcursor(const std::filesystem::path& in, const std::filesystem::path& out,
                                 const XcursorSizes& sizes) {
    // The input is read whole, up to kMaxCursorFile bytes.
    auto file = formats::readWholeFile(in, kMaxCursorFile);
    if (!file)
        return file.error();
    formats::OutputFile output;
    // Opened only once the input is read, so that a missing input leaves no
    // trace; a failure after that discards the temporary file.
    formats::Status status = output.open(out);
    if (status)
        status = formats::writeXcursorOf(
            *file, sizes, [&output](std::string_view part) { return output.write(part); });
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
    // EFBIG here is the read limit being reached, so the limit is named instead of the system
    // text.
    if (e.kind == K::TooLarge && e.systemError == EFBIG)
        return fail("cannot read '" + in + "': larger than 256 MiB");
    return fail("cannot read '" + in + "': " + describe(e));
}

std::optional<int> answerXcursorCommand(int argc, char** argv) {
    // Any other first argument leaves the command line to the rest of the program.
    if (argc < 2 || std::string_view(argv[1]) != "--xcursor")
        return std::nullopt;
    constexpr std::string_view kSizes = "--sizes", kSizesJoined = "--sizes=";
    std::vector<std::string> files;
    XcursorSizes sizes;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::optional<std::string_view> list;
        // Both --sizes LIST and --sizes=LIST are accepted, anywhere among the file names; --sizes=
        // alone gives an empty list, which parseSizeList refuses.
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
    // Exactly two file names, the input and then the output.
    if (files.size() != 2)
        return fail("--xcursor takes two files: aniframe --xcursor IN OUT [--sizes LIST]");
    return runXcursorCommand(files[0], files[1], sizes);
}

} // namespace aniframe
