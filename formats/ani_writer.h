#pragma once

#include "file_access.h"
#include "output_file.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace formats {

struct AniFrame {
    std::filesystem::path path;
    // Written over the frame file's bytes at positions 10 and 12, unless the
    // file's own bytes are kept.
    std::uint8_t hotspotX = 0;
    std::uint8_t hotspotY = 0;
    bool keepFileHotspot = false;
};

struct AniContent {
    // The information text as Windows-1251 bytes; stored when present.
    std::optional<std::string> information;
    std::vector<AniFrame> frames;
    // One entry a step: the frame shown (counted from 1) and its delay in
    // hundredths of a second, stored as given.
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> delays;
};

struct AniError {
    enum class Kind {
        CreateOutput, // the temporary output could not be made
        WriteOutput,  // writing, flushing or moving it into place failed
        ReadFrame,    // a frame file is missing, unreadable or no regular file
        FrameChanged, // a frame file changed length while it was copied
        TooLarge,     // the file would exceed the 4 GiB a RIFF size can describe
        BadSequence,  // order and delays differ in length, or an entry names no frame
    };
    Kind kind;
    std::filesystem::path path; // the file concerned, where there is one
    int systemError = 0;        // errno, where the system gave one
    std::size_t step = 0;       // the step (from 1) of a BadSequence entry, or 0
};

// Appends a 32-bit little-endian word.
void putWord(std::string& out, std::uint32_t value);

// Where the writer reads the frame files: the file system, or a stand-in.
class FrameSource {
  public:
    virtual ~FrameSource() = default;
    virtual InputFile open(const std::filesystem::path& path) = 0;
};
FrameSource& systemFrames();

// Writes an animated cursor (RIFF "ACON") file: beginAniFile, then
// writeAniBody, then endAniFile. The file appears at the output path only when
// endAniFile follows a successful body; otherwise an older file there stays as
// it was and nothing is left behind.
class AniWriter {
  public:
    explicit AniWriter(FrameSource& frames = systemFrames()) : frames_(frames) {}
    bool beginAniFile(const std::filesystem::path& output);
    bool writeAniBody(const AniContent& content);
    // Commits a complete file, or discards an unfinished one. True when a
    // file was written.
    bool endAniFile();

    const std::optional<AniError>& error() const { return error_; }
    // Sum of the frame files' lengths, as measured by the last body.
    std::uint64_t framesTotalBytes() const { return framesTotalBytes_; }

  private:
    bool failOutput(AniError::Kind kind);
    bool fail(AniError error);
    bool copyFrame(const AniFrame& frame, std::uint64_t length);

    FrameSource& frames_;
    OutputFile out_;
    std::filesystem::path output_;
    bool bodyWritten_ = false;
    std::optional<AniError> error_;
    std::uint64_t framesTotalBytes_ = 0;
};

// beginAniFile, writeAniBody and endAniFile in one call.
std::optional<AniError> writeAniFile(const std::filesystem::path& output, const AniContent& content,
                                     FrameSource& frames = systemFrames());

} // namespace formats
