// The hotspot each frame carries in the written file, in every directory
// entry, after what the user did with the frame list and the bars.
#include "form_fixture.h"
#include "icon_layout.h"
#include "riff_walker.h"
#include "test_files.h"

#include <gtest/gtest.h>

using namespace editor;
using editor::testing::FormFixture;
using testing_support::fixture;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

using Hotspots = std::vector<std::pair<unsigned, unsigned>>;

// A fixture's bytes with another type and other hotspot words in its entries.
std::string patched(const std::string& name, char type, const Hotspots& entries) {
    // Writes the type byte and only the low byte of each listed entry's hotspot X and Y words, so
    // the values must be below 256. Entry k starts at kIconDirectoryAt plus k entry sizes.
    std::string bytes = readString(fixture(name));
    bytes[formats::kIconTypeAt] = type;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const std::size_t at = formats::kIconDirectoryAt + k * formats::kIconEntrySize;
        bytes[at + formats::kEntryHotspotX] = static_cast<char>(entries[k].first);
        bytes[at + formats::kEntryHotspotY] = static_cast<char>(entries[k].second);
    }
    return bytes;
}

// Every entry's hotspot words of an icon or cursor file.
Hotspots hotspotsOf(const std::string& file) {
    // Reads a little-endian 16-bit word; the entry count read below is such a word too.
    const auto word = [&file](std::size_t at) {
        return static_cast<unsigned>(static_cast<std::uint8_t>(file[at]) |
                                     static_cast<std::uint8_t>(file[at + 1]) << 8);
    };
    Hotspots out;
    for (std::size_t k = 0; k < word(formats::kIconCountAt); ++k) {
        const std::size_t at = formats::kIconDirectoryAt + k * formats::kIconEntrySize;
        out.emplace_back(word(at + formats::kEntryHotspotX), word(at + formats::kEntryHotspotY));
    }
    return out;
}

// One frame file in a fresh folder, added through the file list, with the output path already
// typed into Text5.
struct Session : FormFixture {
    TempDir dir;
    explicit Session(const std::string& frame) {
        writeBytes(dir / "frame.cur", frame);
        open(dir.path());
        addFrame(U"frame.cur");
        form.Text5.userEdit(fromPath(dir / "out.ani"));
    }
    void click() { form.List1.userSelect(0); }
    // The bars run top-down: a hotspot of x puts the bar at kHotspotLimit minus x.
    void setX(int x) { form.VScroll1.userMove(Form1::kHotspotLimit - x); }
    void setY(int y) { form.VScroll2.userMove(Form1::kHotspotLimit - y); }
    // Creates the file with Command5 and expects no message. It returns the hotspots of the file's
    // one icon, or none if the file could not be walked or holds another number of icons.
    Hotspots written() {
        form.Command5.userClick();
        EXPECT_TRUE(window.messages.empty()) << toUtf8(window.messages.front());
        std::string fault;
        const auto ani = testing_support::walkAni(readString(dir / "out.ani"), fault);
        EXPECT_TRUE(ani) << fault;
        return ani && ani->icons.size() == 1 ? hotspotsOf(ani->icons[0]) : Hotspots{};
    }
};

struct Case {
    std::string name;
    std::string frame;
    // act is what the user does between adding the frame and creating the file; written is the
    // hotspot expected in each directory entry.
    std::function<void(Session&)> act;
    Hotspots written;
};

TEST(WrittenHotspot, IsTheFilesUntilTheUserSetsOne) {
    // Type 2 marks the copies as cursors, so their hotspot bytes count as hotspots.
    const std::string cursor = patched("cur32-4bit.cur", 2, {{5, 7}});
    const std::string far = patched("cur32-4bit.cur", 2, {{47, 1}});
    // The unpatched icon keeps its plane and bit counts at those places, yet 0, 0 is written.
    const std::string icon = readString(fixture("ico16-1bit.ico"));
    // Entries of 16, 48 and 32 pixels.
    const std::string sizes = patched("ico-16-48-32.ico", 2, {{3, 3}, {9, 9}, {6, 6}});
    const Case cases[] = {
        {"cursor never clicked", cursor, [](Session&) {}, {{5, 7}}},
        {"cursor clicked", cursor, [](Session& s) { s.click(); }, {{5, 7}}},
        {"icon never clicked: no plane and bit counts", icon, [](Session&) {}, {{0, 0}}},
        {"icon clicked", icon, [](Session& s) { s.click(); }, {{0, 0}}},
        {"beyond the bars, clicked", far, [](Session& s) { s.click(); }, {{47, 1}}},
        {"beyond the bars, clicked after another frame",
         far,
         [](Session& s) {
             // A second copy is added, given X 20 and then removed. The remaining frame is still
             // written with its file's 47, 1, so the bar moved on the other frame does not reach
             // it.
             s.addFrame(U"frame.cur");
             s.form.List1.userSelect(1);
             s.setX(20);
             s.click();
             s.form.List1.userSelect(1);
             s.form.Command2.userClick(); // back to the one frame
         },
         {{47, 1}}},
        {"beyond the bars, Y set by the user",
         far,
         [](Session& s) {
             s.click();
             s.setY(9);
         },
         {{47, 9}}},
        {"set by the user after the file could not be read at the click",
         cursor,
         [](Session& s) {
             // The file is gone at the click, so nothing can be read from it. The values the user
             // then sets are still written once the file is back.
             std::filesystem::rename(s.dir / "frame.cur", s.dir / "away");
             s.click();
             s.setX(11);
             s.setY(12);
             std::filesystem::rename(s.dir / "away", s.dir / "frame.cur");
         },
         {{11, 12}}},
        {"several sizes, never set",
         sizes,
         [](Session& s) { s.click(); },
         {{3, 3}, {9, 9}, {6, 6}}},
        {"several sizes, set: scaled to each entry",
         sizes,
         [](Session& s) {
             // Set in the 16-pixel view, the hotspot is scaled by each entry's size over 16: 48
             // pixels triple (5, 15) to (15, 45), and 32 pixels double it to (10, 30).
             s.click();
             s.setX(5);
             s.setY(15);
         },
         {{5, 15}, {15, 45}, {10, 30}}},
        // Entries that share one hotspot, as icotool writes them: the axis
        // the user did not move keeps each entry's own value.
        {"several sizes, X alone set",
         patched("ico-16-48-32.ico", 2, {{5, 7}, {5, 7}, {5, 7}}),
         [](Session& s) {
             s.click();
             // X 4 becomes 4, 12 and 8, while Y keeps 7 in every entry.
             s.setX(4);
         },
         {{4, 7}, {12, 7}, {8, 7}}},
        {"several sizes, Y alone set",
         sizes,
         [](Session& s) {
             s.click();
             // Y 5 scales to 5, 15 and 10, while X keeps each entry's own 3, 9 and 6.
             s.setY(5);
         },
         {{3, 5}, {9, 15}, {6, 10}}},
    };
    // Each case gets its own Session, so no folder or form state carries over from one case to the
    // next.
    for (const Case& c : cases) {
        Session s(c.frame);
        c.act(s);
        EXPECT_EQ(s.written(), c.written) << c.name;
    }
}

} // namespace
