#pragma once

#include "error.h"
#include "file_access.h"
#include "hotspot.h"
#include "output_file.h"
#include "riff_info.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace formats {

// The axes of a hotspot that were chosen for a frame.
struct HotspotAxes {
    bool x = false;
    bool y = false;
    bool any() const { return x || y; }
    bool operator==(const HotspotAxes&) const = default;
};

struct AniFrame {
    std::filesystem::path path;
    // Written into the frame's copy: into positions 10 and 12 (the low bytes
    // of the first directory entry's hotspot), and for a cursor of several
    // sizes into every entry, scaled to its size. Without one, a cursor keeps
    // its own hotspots and an icon, which has none, gets (0, 0).
    std::optional<Hotspot> hotspot;
    // The axes of `hotspot` chosen for the frame: only they are scaled into a
    // cursor's other entries, which keep their own value on the other axis.
    HotspotAxes axes{true, true};
};

struct AniContent {
    // The information text as Windows-1251 bytes; stored as the title (INAM)
    // when present.
    std::optional<std::string> information;
    // Entries stored after the title, each byte for byte (an opened file's
    // author, copyright, comment …).
    std::vector<InfoEntry> otherInfo;
    std::vector<AniFrame> frames;
    // One entry a step: the frame shown (counted from 1) and its delay, stored
    // as given.
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> delays;
};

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
//
// Errors: those of OutputFile; ReadFrame and FrameChanged (path: the frame);
// OutputIsFrame (path: the frame, item: its number from 1); BadSequence
// (item: the step from 1, or 0 when order and delays differ in length);
// TooLarge when a size would not fit the file's 32-bit fields.
class AniWriter {
  public:
    explicit AniWriter(FrameSource& frames = systemFrames()) : frames_(frames) {}
    Status beginAniFile(const std::filesystem::path& output);
    // Like beginAniFile, but the animation is built in memory: endAniFile
    // then hands it over through takeBytes instead of committing a file.
    Status beginAniInMemory();
    Status writeAniBody(const AniContent& content);
    // Commits a complete file, or discards an unfinished one (and says so
    // with an error).
    Status endAniFile();

    // The animation that endAniFile completed in memory; empty otherwise.
    std::string takeBytes() { return std::exchange(built_, {}); }

    // Sum of the frame files' lengths, as measured by the last body.
    std::uint64_t framesTotalBytes() const { return framesTotalBytes_; }

  private:
    Error fail(Error error);
    Status checkContent(const AniContent& content);
    Result<std::vector<std::uint64_t>> measureFrames(const AniContent& content);
    Status copyFrame(const AniFrame& frame, std::uint64_t length);
    Status put(std::string_view bytes);

    FrameSource& frames_;
    OutputFile out_;
    bool inMemory_ = false;
    std::string memory_; // the output while it is built in memory
    std::string built_;  // and once it is complete
    std::filesystem::path output_;
    bool bodyWritten_ = false;
    std::uint64_t framesTotalBytes_ = 0;
};

// beginAniFile, writeAniBody and endAniFile in one call.
Status writeAniFile(const std::filesystem::path& output, const AniContent& content,
                    FrameSource& frames = systemFrames());
// The same animation's bytes, built in memory.
Result<std::string> buildAni(const AniContent& content, FrameSource& frames = systemFrames());

} // namespace formats
