/*
 * Checks the .ani reader three ways. It reads files that writeAniFile produces and writes them
 * back to the same bytes. It reads files built chunk by chunk with the riff helpers in layouts
 * other tools use. It refuses broken or cut files with the error kind, message and byte position.
 * Helpers turn strings into byte spans for readAni and flatten frames and steps into strings, so
 * mismatches print readably.
 */
#include "ani_reader.h"
#include "ani_writer.h"
#include "cp1251.h"
#include "icon_layout.h"
#include "riff_builder.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace formats;
using testing_support::fixture;
using testing_support::oddIcon;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

namespace riff = testing_support::riff;
using riff::Pad;

// Reads a fixture's whole content as a byte string.
std::string file(const std::string& name) {
    return readString(fixture(name));
}

// Views the string's characters as unsigned bytes, so test data built as std::string goes straight
// to readAni.
Result<AniAnimation> read(const std::string& bytes) {
    return readAni({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// Copies each frame's bytes into a string, so frame lists compare with EXPECT_EQ and print on
// failure.
std::vector<std::string> framesOf(const AniAnimation& a) {
    std::vector<std::string> out;
    for (const auto& f : a.frames)
        out.emplace_back(f.begin(), f.end());
    return out;
}

// Renders steps as "frame/delay " pairs, e.g. {{1, 5}, {0, 6}} gives "1/5 0/6 ", so a mismatch
// shows the whole sequence in one message.
std::string describe(const std::vector<AniStep>& steps) {
    std::string out;
    for (const AniStep& s : steps)
        out += std::to_string(s.frame) + "/" + std::to_string(s.delay) + " ";
    return out;
}

// --- Files written by aniframe ---

struct Written {
    std::string name;
    // Whole file contents, each written to its own file by writeAnimation.
    std::vector<std::string> frames; // the frame files' bytes
    // order holds one-based frame numbers as the writer takes them, with one delay per entry; the
    // reader's steps come back zero-based.
    std::vector<std::uint32_t> order, delays;
    // Becomes the title; nullopt writes no title.
    std::optional<std::string> information;
    // Entries other than the title, expected back from the reader unchanged.
    std::vector<InfoEntry> otherInfo = {};
};

// Cases 1 and 3 are completed after the list by index, so the list's order matters.
std::vector<Written> writtenCases() {
    const std::string cur = file("cur32-4bit.cur");
    std::vector<Written> cases = {
        {"two frames", {cur, cur}, {1, 2}, {10, 10}, std::nullopt},
        {"every fixture, with information",
         {},
         {3, 1, 10, 2, 2, 9},
         {1, 2, 3, 60, 0, 255},
         toWindows1251(U"Создано редактором курсоров: Часы")},
        {"odd frames, information",
         {oddIcon('\xAB'), cur, oddIcon('\0')},
         {1, 2, 3, 1},
         {5, 6, 7, 8},
         std::string("abc")},
        {"99 frames, 100 steps", std::vector<std::string>(99, cur), {}, {}, std::string("ab")},
        // Odd bodies, one without its zero byte, and an empty one.
        {"an opened file's other entries, after its title",
         {cur},
         {1},
         {5},
         std::string("abcd"),
         {{"IART", std::string("Tester\0", 7)}, {"ICOP", "c"}, {"ICMT", ""}}},
        {"other entries without a title", {cur}, {1}, {5}, std::nullopt, {{"IART", "ab"}}},
    };
    // Fills case 1's empty frame list with these ten fixtures, so its order entries 1 to 10 each
    // name a frame.
    for (const char* name :
         {"cur32-4bit.cur", "cur32-8bit.cur", "cur48-32bit.cur", "ico-16-48-32.ico",
          "ico-16-48.ico", "ico16-1bit.ico", "ico17-4bit.ico", "ico17-8bit.ico", "ico256-png.ico",
          "ico48-24bit.ico"})
        cases[1].frames.push_back(file(name));
    // 99 - i % 99 runs 99, 98, …, 1 for i = 0 to 98, then gives 99 again at i = 99. Every frame is
    // used, and there is one step more than frames. Delays run 0 to 99.
    for (std::uint32_t i = 0; i < 100; ++i) {
        cases[3].order.push_back(99 - i % 99);
        cases[3].delays.push_back(i);
    }
    return cases;
}

// A frame whose type field is 2 gets no hotspot and keeps its bytes. Any other frame gets back the
// single bytes already at the hotspot offsets. Either way, writing the frame again reproduces the
// bytes the reader returned.
std::optional<Hotspot> ownHotspot(const std::string& frame) {
    if (frame[kIconTypeAt] == 2)
        return std::nullopt;
    return Hotspot{static_cast<std::uint8_t>(frame[kHotspotXAt]),
                   static_cast<std::uint8_t>(frame[kHotspotYAt])};
}

std::optional<Hotspot> otherHotspot(std::size_t k) {
    // Frame k gets (k % 32, 31 - k % 32), e.g. k = 33 gives (1, 30); both values fit the single
    // bytes checked at offsets 10 and 12.
    return Hotspot{static_cast<std::uint16_t>(k % 32), static_cast<std::uint16_t>(31 - k % 32)};
}

// Writes the frames to files and an animation of them; hotspots from the
// frames' own bytes when `keep` (a cursor keeps its own, an icon is given
// what it holds), else a different one for each frame.
std::string writeAnimation(const TempDir& dir, const Written& w, bool keep) {
    AniContent content;
    content.information = w.information;
    content.otherInfo = w.otherInfo;
    content.order = w.order;
    content.delays = w.delays;
    for (std::size_t k = 0; k < w.frames.size(); ++k) {
        // The writer takes frames by path, so each frame goes to its own file, frame0, frame1 and
        // so on.
        const auto path = dir / ("frame" + std::to_string(k));
        writeBytes(path, w.frames[k]);
        content.frames.push_back({path, keep ? ownHotspot(w.frames[k]) : otherHotspot(k)});
    }
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function returning a value.
    // The case name labels a failed write.
    EXPECT_TRUE(writeAniFile(dir / "out.ani", content)) << w.name;
    return readString(dir / "out.ani");
}

TEST(AniReader, ReadsWhatAniframeWrites) {
    for (const Written& w : writtenCases()) {
        SCOPED_TRACE(w.name);
        TempDir dir;
        // keep is false, so every frame carries otherHotspot(k) rather than its own bytes.
        auto a = read(writeAnimation(dir, w, false));
        ASSERT_TRUE(a) << a.error().detail;

        ASSERT_EQ(a->frames.size(), w.frames.size());
        for (std::size_t k = 0; k < w.frames.size(); ++k) {
            // The writer stores the hotspot in place, so the frame read back is the source with
            // bytes 10 and 12 replaced.
            std::string expected = w.frames[k];
            expected[10] = static_cast<char>(k % 32);
            expected[12] = static_cast<char>(31 - k % 32);
            EXPECT_EQ(framesOf(*a)[k], expected) << "frame " << k;
        }
        ASSERT_EQ(a->steps.size(), w.order.size());
        for (std::size_t i = 0; i < w.order.size(); ++i) {
            // Order entry 1 comes back as frame 0.
            EXPECT_EQ(a->steps[i].frame, w.order[i] - 1) << "step " << i;
            EXPECT_EQ(a->steps[i].delay, w.delays[i]) << "step " << i;
        }
        // Every written case expects a header rate of 10.
        EXPECT_EQ(a->defaultRate, 10u);
        EXPECT_EQ(a->title, w.information);
        // InfoEntry's defaulted == compares tag and body byte for byte, trailing zeros included.
        EXPECT_EQ(a->otherInfo, w.otherInfo);
    }
}

// What the reader gives, written again with the hotspots the frames carry,
// is the very file it read: odd frames included.
TEST(AniReader, WritingWhatWasReadGivesTheSameBytes) {
    for (const Written& w : writtenCases()) {
        SCOPED_TRACE(w.name);
        TempDir first, second;
        // The first file is written with otherHotspot, so its frames carry hotspots that differ
        // from the fixtures.
        const std::string original = writeAnimation(first, w, false);
        auto a = read(original);
        ASSERT_TRUE(a) << a.error().detail;

        // The frames as read already hold their hotspots. The title and other entries are passed
        // on as the reader gave them.
        Written again{w.name, framesOf(*a), {}, {}, a->title, a->otherInfo};
        for (const AniStep& s : a->steps) {
            // The reader's zero-based frame becomes the writer's one-based order entry.
            again.order.push_back(s.frame + 1);
            again.delays.push_back(s.delay);
        }
        // keep is true, so ownHotspot leaves each read frame's bytes untouched; the second file
        // must match the first exactly.
        EXPECT_EQ(writeAnimation(second, again, true), original);
    }
}

// --- Files made as other tools make them ---

struct Made {
    std::string name;
    // A whole RIFF file built with the riff helpers.
    std::string bytes;
    std::vector<std::string> frames;
    // Expected zero-based steps, compared through describe.
    std::vector<AniStep> steps;
    std::optional<std::string> title = std::nullopt;
    std::vector<InfoEntry> otherInfo = {};
};

TEST(AniReader, ReadsFilesOfOtherLayouts) {
    using namespace riff;
    // odd and oddZero are odd-length icons from oddIcon, made with different byte arguments.
    const std::string cur = file("cur32-4bit.cur"), ico = file("ico16-1bit.ico"),
                      png = file("ico256-png.ico"), odd = oddIcon('\xAB'), oddZero = oddIcon('\0');
    // A Windows-1251 Cyrillic title, so the reader must keep bytes above 127 as they stand.
    const std::string title = toWindows1251(U"Песочные часы"), artist = "ab";
    // Delays 5, 6, 7 and zero-based file indices 1, 0, 1 give the steps in sequenced.
    const std::string rate = chunk("rate", words({5, 6, 7})), seq = chunk("seq ", words({1, 0, 1}));
    const std::vector<AniStep> sequenced = {{1, 5}, {0, 6}, {1, 7}};

    // anih's arguments read as frames, steps, rate and flags. Flag 1 marks icon frames and flag 2
    // a sequence, so flags 3 means both, as in the writer's header.
    std::string thousand = anih(2, 1000, 10, 3), rates, order;
    std::vector<AniStep> thousandSteps;
    // Step i shows frame 1 when i is a multiple of 3 and frame 0 otherwise, with delays cycling 1
    // to 50.
    for (std::uint32_t i = 0; i < 1000; ++i) {
        rates += word(i % 50 + 1);
        order += word(i % 3 == 0);
        thousandSteps.push_back({i % 3 == 0, i % 50 + 1});
    }
    thousand += chunk("rate", rates) + chunk("seq ", order) + frames({cur, png});

    // INFO is found anywhere among the chunks. Without seq, frames play in order. Without rate,
    // each step takes the header's rate. seq counts only under the sequence flag, and without it
    // there is one step per frame. Only lowercase "icon" chunks are frames. The first INAM becomes
    // the title and later ones are dropped. The title loses a trailing zero, while other entries
    // keep theirs. Bytes after the RIFF form are ignored.
    const std::vector<Made> cases = {
        {"INFO first",
         acon(info(title, artist) + anih(2, 3) + rate + seq + frames({cur, ico})),
         {cur, ico},
         sequenced,
         title,
         {{"IART", artist + '\0'}}},
        {"INFO between the header and the order",
         acon(anih(2, 3) + rate + info(title, artist) + seq + frames({cur, ico})),
         {cur, ico},
         sequenced,
         title,
         {{"IART", artist + '\0'}}},
        {"INFO last, chunks in another order",
         acon(seq + frames({cur, ico}) + rate + anih(2, 3) + info(title, artist)),
         {cur, ico},
         sequenced,
         title,
         {{"IART", artist + '\0'}}},
        {"no seq: the frames in order",
         acon(anih(3, 3, 10, 1) + rate + frames({cur, ico, png})),
         {cur, ico, png},
         {{0, 5}, {1, 6}, {2, 7}}},
        {"no rate: the default rate",
         acon(anih(2, 3, 7) + seq + frames({cur, ico})),
         {cur, ico},
         {{1, 7}, {0, 7}, {1, 7}}},
        {"neither seq nor rate",
         acon(anih(2, 2, 4, 1) + frames({ico, cur})),
         {ico, cur},
         {{0, 4}, {1, 4}}},
        {"seq without the sequence flag is not used",
         acon(anih(2, 5, 9, 1) + chunk("seq ", words({1, 1, 1, 1, 1})) + frames({cur, ico})),
         {cur, ico},
         {{0, 9}, {1, 9}}},
        {"sequence flag without seq",
         acon(anih(2, 2, 9, 3) + frames({cur, ico})),
         {cur, ico},
         {{0, 9}, {1, 9}}},
        {"order not announced, a delay for each typed step",
         acon(chunk("LIST", "odd raw text.", Pad::None) + anih(2, 3, 10, 1) + rate + seq +
              frames({cur, ico})),
         {cur, ico},
         {{0, 5}, {1, 6}}},
        {"odd chunks padded after",
         acon(info("a", "xy") + anih(3, 3) + rate + seq + frames({odd, oddZero, cur}, Pad::After)),
         {odd, oddZero, cur},
         sequenced,
         "a",
         {{"IART", std::string("xy\0", 3)}}},
        {"odd chunks padded inside",
         acon(anih(3, 3) + rate + seq + frames({odd, oddZero, cur}, Pad::Inside)),
         {odd, oddZero, cur},
         sequenced},
        {"odd chunks not padded",
         acon(chunk("INFO", "odd", Pad::None) + anih(3, 3) + rate + seq +
              frames({oddZero, odd, cur}, Pad::None)),
         {oddZero, odd, cur},
         sequenced},
        {"odd last frame padded after, inside the list",
         acon(anih(2, 3) + rate + seq + list("fram", chunk("icon", cur) + chunk("icon", odd))),
         {cur, odd},
         sequenced},
        {"unknown chunks skipped",
         acon(chunk("junk", "xyz") + anih(2, 3) + list("abcd", chunk("INAM", "no")) + rate + seq +
              list("fram", chunk("ICON", "zz") + chunk("icon", cur) + chunk("icon", ico)) +
              list("INFO", chunk("ICMT", "comment") + chunk("INAM", "t") + chunk("INAM", "u"))),
         {cur, ico},
         sequenced,
         "t",
         {{"ICMT", "comment"}}},
        {"a title without its terminating zero",
         acon(list("INFO", chunk("INAM", "hi")) + anih(1, 1) + frames({png})),
         {png},
         {{0, 10}},
         "hi"},
        {"bytes after the RIFF form ignored",
         acon(anih(1, 1) + frames({png})) + "trailing",
         {png},
         {{0, 10}}},
        {"1,000 steps over PNG and bitmap frames", acon(thousand), {cur, png}, thousandSteps},
    };
    // Steps compare through describe, so a difference prints the whole sequence.
    for (const Made& m : cases) {
        SCOPED_TRACE(m.name);
        auto a = read(m.bytes);
        ASSERT_TRUE(a) << a.error().detail;
        EXPECT_EQ(framesOf(*a), m.frames);
        EXPECT_EQ(describe(a->steps), describe(m.steps));
        EXPECT_EQ(a->title, m.title);
        EXPECT_EQ(a->otherInfo, m.otherInfo);
    }
}

// --- Files that cannot be read ---

TEST(AniReader, EveryCutOfAFileIsRefused) {
    using namespace riff;
    // A small complete file with INFO, header, rate, seq and two frames, the second of odd length.
    const std::string whole =
        acon(info("t", "a") + anih(2, 2) + chunk("rate", words({1, 2})) +
             chunk("seq ", words({1, 0})) + frames({file("ico16-1bit.ico"), oddIcon('\1')}));
    ASSERT_TRUE(read(whole));
    // Every shorter prefix, from empty up to one byte short, must be refused as Malformed. Each
    // refusal needs a message and a position no later than the cut.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        auto a = read(whole.substr(0, length));
        ASSERT_FALSE(a) << length;
        EXPECT_EQ(a.error().kind, Error::Kind::Malformed);
        EXPECT_FALSE(a.error().detail.empty());
        ASSERT_TRUE(a.error().position) << length;
        EXPECT_LE(*a.error().position, length); // a place in the file
    }
}

struct Broken {
    std::string name;
    std::string bytes;
    // Only needs to appear somewhere in the reader's message.
    std::string detail; // a part of the message
};

TEST(AniReader, RefusesBrokenFilesSayingWhy) {
    using namespace riff;
    const std::string cur = file("cur32-4bit.cur"), ico = file("ico16-1bit.ico");
    const std::string two = frames({cur, ico});
    const std::string rate = chunk("rate", words({1, 2})), seq = chunk("seq ", words({1, 0}));
    // Overwrites the RIFF size word at offset 4; a size of 3 cannot even hold the four-byte "ACON"
    // form type.
    auto withRiffSize = [](std::string bytes, std::uint32_t size) {
        return bytes.replace(4, 4, word(size));
    };
    // In "sequence of a huge step count", 0x40000001 steps × 4 bytes is 0x100000004, which would
    // wrap to 4 in 32 bits. The message must still give the full count of 1073741825.
    const std::vector<Broken> cases = {
        {"empty", "", "'RIFF'"},
        {"not RIFF", "RIFX" + acon(anih(2, 2) + two).substr(4), "'RIFF'"},
        {"RIFF header cut", "RIFF", "ends inside its RIFF header"},
        {"not ACON", acon(anih(2, 2) + two).replace(8, 4, "AVI "), "'ACON'"},
        {"RIFF size past the end", withRiffSize(acon(anih(2, 2) + two), 100000), "RIFF size"},
        {"RIFF size too small for its form", withRiffSize(acon(anih(2, 2) + two), 3), "RIFF size"},
        {"chunk past the end", acon(anih(2, 2) + "rate" + word(5000) + words({1, 2}) + two),
         "declares 5000 bytes"},
        {"chunk header cut", acon(anih(2, 2) + rate + seq + two + "seq"), "cut off"},
        {"frame past the end of its list",
         acon(anih(1, 1) + list("fram", "icon" + word(800) + cur)), "declares 800 bytes"},
        {"INFO entry past the end of its list",
         acon(list("INFO", "INAM" + word(50) + "title") + anih(2, 2) + two), "declares 50 bytes"},
        {"no header", acon(rate + seq + two), "no 'anih'"},
        {"no frame list", acon(anih(2, 2) + rate + seq), "no 'fram'"},
        {"header too short", acon(chunk("anih", words({36, 2, 2})) + two), "12 bytes"},
        {"second header", acon(anih(2, 2) + anih(2, 2) + two), "second 'anih'"},
        {"second order", acon(anih(2, 2) + seq + seq + two), "second 'seq '"},
        {"second frame list", acon(anih(2, 2) + two + two), "second 'fram'"},
        {"raw bitmap frames", acon(anih(2, 2, 10, 2) + two), "raw bitmaps"},
        {"zero frames", acon(anih(0, 0) + frames({})), "no frames"},
        {"fewer frames than counted", acon(anih(3, 3, 10, 1) + two), "holds 2 frames"},
        {"more frames than counted", acon(anih(1, 1, 10, 1) + two), "more than the 1"},
        {"frame that is no icon", acon(anih(2, 2) + frames({cur, "GIF89a"})), "no icon"},
        {"sequence entry out of range", acon(anih(2, 2) + chunk("seq ", words({1, 2})) + two),
         "frame 2 of 2"},
        {"huge sequence entry", acon(anih(2, 1) + chunk("seq ", words({0xFFFFFFFF})) + two),
         "frame 4294967295"},
        {"sequence shorter than the steps", acon(anih(2, 3) + seq + two), "for 3 steps"},
        {"sequence of a huge step count", acon(anih(2, 0x40000001) + seq + two),
         "for 1073741825 steps"},
        {"rate shorter than the steps", acon(anih(2, 2) + chunk("rate", words({1})) + seq + two),
         "'rate' at"},
        {"rate of no whole word", acon(anih(2, 2) + chunk("rate", "12345") + seq + two), "5 bytes"},
        {"rate shorter than the frames without seq",
         acon(anih(2, 2, 10, 1) + chunk("rate", words({1})) + two), "4 bytes for 2 steps"},
        {"rate of no whole word without seq",
         acon(anih(2, 2, 10, 1) + chunk("rate", "123456789") + two), "9 bytes for 2 steps"},
    };
    for (const Broken& b : cases) {
        SCOPED_TRACE(b.name);
        auto a = read(b.bytes);
        ASSERT_FALSE(a);
        EXPECT_EQ(a.error().kind, Error::Kind::Malformed);
        EXPECT_NE(a.error().detail.find(b.detail), std::string::npos) << a.error().detail;
    }
}

// The position names the byte at fault, or is empty when the fault is an absence rather than a
// byte.
TEST(AniReader, ErrorsGiveTheBytePositionOfTheFault) {
    using namespace riff;
    const std::string two = frames({file("cur32-4bit.cur"), file("ico16-1bit.ico")});
    const std::string outOfRange = acon(anih(2, 3) + chunk("seq ", words({0, 1, 2})) + two);
    const std::string notIcon = acon(anih(2, 2) + frames({file("ico16-1bit.ico"), "GIF89a"}));
    const std::string notRiff = "RIFX" + acon(anih(2, 2) + two).substr(4);
    const std::string noHeader = acon(two);
    struct Case {
        const char* name;
        const std::string& bytes;
        std::optional<std::size_t> position; // none: no one byte is at fault
    };
    // For the sequence entry, 8 skips the "seq " chunk header and 2 × 4 skips two words, landing
    // on the third entry. Its value 2 is out of range for two frames.
    const Case cases[] = {
        {"the first byte", notRiff, 0},
        {"a sequence entry", outOfRange, outOfRange.find("seq ") + 8 + 2 * 4}, // the third
        {"a frame", notIcon, notIcon.find("GIF89a")},
        {"a chunk that is missing", noHeader, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = read(c.bytes);
        ASSERT_FALSE(a);
        EXPECT_EQ(a.error().position, c.position);
        // The reader leaves item at 0 for each of these errors.
        EXPECT_EQ(a.error().item, 0u);
    }
    // The message counts frames from 1, so the GIF bytes in the second frame chunk are "frame 2".
    EXPECT_NE(read(notIcon).error().detail.find("frame 2"), std::string::npos);
}

} // namespace
