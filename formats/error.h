#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace formats {

// The one way formats/ tells a failure: what went wrong, the file concerned,
// the system's errno where it gave one, the step or frame to blame and the
// byte of the input that is wrong. editor/ words it in Russian for the window,
// app/ in English for the command line; nothing here is meant for the user as is.
struct Error {
    enum class Kind {
        // Files.
        ReadFile,       // a file could not be opened or read
        TooLarge,       // longer than the limit for its kind, or than a format can hold
        CreateOutput,   // the temporary output could not be made
        WriteOutput,    // writing, flushing or moving it into place failed
        ReadOnlyOutput, // the target exists and may not be written
        // Frames of an animation being written.
        ReadFrame,     // a frame file is missing, unreadable or no regular file
        FrameChanged,  // a frame file changed length while it was copied
        OutputIsFrame, // the output names one of the frame files
        BadSequence,   // order and delays differ in length, or an entry names no frame
        // Bytes that do not hold what their format says.
        Malformed,
        // A name given for a file or folder that could write elsewhere (empty,
        // ".", "..", '/' or a NUL in it), or a pointer role no theme has.
        BadName,
        // A program of the desktop could not be run or failed (path: the
        // program; detail: its last line of errors).
        RunProgram,
    };

    // For Malformed: what is wrong, so that the window can word it in its own
    // language; the figures a wording needs are in `figures`, as listed here.
    enum class Flaw {
        Other,        // told by detail alone
        NotAnimation, // not a RIFF "ACON" file at all: another kind of file
        RiffSize,     // figures: the size the RIFF header declares, the file's length
        ChunkHeaderCut,
        ChunkCut,      // figures: the size a chunk declares, the bytes that follow it
        RepeatedChunk, // a chunk or list that a file holds once comes again
        NoHeader,      // no "anih" chunk
        NoFrameList,   // no "fram" list
        HeaderSize,    // figures: the "anih" chunk's size
        RawBitmaps,    // the frames are bitmaps, not icons or cursors
        NoFrames,      // the header counts none
        ExtraFrame,    // figures: the frames the header counts
        FrameNotIcon,  // figures: the frame (from 1)
        FrameCount,    // figures: the frames held, the frames the header counts
        TableSize,     // figures: a "rate" or "seq " chunk's size, the steps
        StepFrame,     // figures: the step and the frame it shows (from 1), the frames held
    };

    Error() = default;
    explicit Error(Kind kind, std::filesystem::path path = {}, int systemError = 0)
        : kind(kind), path(std::move(path)), systemError(systemError) {}

    Kind kind = Kind::Malformed;
    std::filesystem::path path;          // the file concerned, where there is one
    int systemError = 0;                 // errno, where the system gave one
    std::size_t item = 0;                // the step or frame to blame, counted from 1; 0 when none
    std::optional<std::size_t> position; // the byte of the input that is wrong, where one is
    std::string detail;      // what is wrong, in English, for the command line, logs and tests
    Flaw flaw = Flaw::Other; // for Malformed: what is wrong, for the window's wording
    std::array<std::uint64_t, 3> figures{}; // the numbers that wording needs, as Flaw lists them
};

// Bytes that do not hold what their format says, at `position` where one
// byte can be named.
inline Error malformed(std::string detail, std::optional<std::size_t> position = std::nullopt) {
    Error e;
    e.kind = Error::Kind::Malformed;
    e.position = position;
    e.detail = std::move(detail);
    return e;
}
// The same, with the flaw and its figures for the window's wording.
inline Error malformed(Error::Flaw flaw, std::string detail, std::optional<std::size_t> position,
                       std::array<std::uint64_t, 3> figures = {}) {
    Error e = malformed(std::move(detail), position);
    e.flaw = flaw;
    e.figures = figures;
    return e;
}

// More than the limit for its kind, or than a format can hold.
inline Error tooLarge(std::string detail, std::filesystem::path path = {}) {
    Error e{Error::Kind::TooLarge, std::move(path)};
    e.detail = std::move(detail);
    return e;
}

// An animation's order that names no frame at `step` (from 1), or, at step
// 0, order and delays that differ in length.
inline Error badSequence(std::size_t step, std::string detail) {
    Error e{Error::Kind::BadSequence};
    e.item = step;
    e.detail = std::move(detail);
    return e;
}

// The same error, blamed on a step or frame (from 1).
inline Error inItem(Error error, std::size_t item) {
    error.item = item;
    return error;
}

// Causes the system has no errno of its own for, kept in Error::systemError
// beside the errno values, which are all positive.
inline constexpr int kNotRegularFile = -1; // a FIFO, device or socket named like a file
inline constexpr int kNulInPath = -2;      // the system would read the name only up to it

// A value or the error that kept it from being made.
template <class T> class Result {
  public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}

    explicit operator bool() const { return v_.index() == 0; }
    bool ok() const { return v_.index() == 0; }

    T& value() & { return std::get<0>(v_); }
    const T& value() const& { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<1>(v_); }

  private:
    std::variant<T, Error> v_;
};

// Success, or the error.
struct Done {};
using Status = Result<Done>;
inline Status done() {
    return Done{};
}

} // namespace formats
