// Opening an animated cursor file: by the operation and by a drop on the
// frame list, refusals that change nothing, and opening then creating again.
#include "ani_reader.h"
#include "cp1251.h"
#include "editor_fakes.h"
#include "form_design.h"
#include "gdk_pixbuf_player.h"
#include "icon_layout.h"
#include "riff_builder.h"
#include "riff_walker.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace editor;
using editor::testing::FakeFolders;
using editor::testing::FakePlatform;
using testing_support::fixture;
using testing_support::oddIcon;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::writeBytes;
namespace fs = std::filesystem;
namespace riff = testing_support::riff;

namespace {

// The disk's folders, browsed as the lists browse them.
class DiskFolders : public FakeFolders {
  public:
    // The form asks whether a folder can be browsed; the disk's answer is whether the path is a
    // directory, and the error_code overload keeps a missing or unreadable path from throwing.
    bool canOpen(const Text& folder) override {
        std::error_code ec;
        return fs::is_directory(toPath(folder), ec);
    }
    // Lists only regular files, by name alone, in the order the directory iterator yields them; a
    // folder that cannot be opened gives nullopt rather than an empty list, so the caller can tell
    // the two apart.
    std::optional<std::vector<Text>> fileNames(const Text& folder) override {
        if (!canOpen(folder))
            return std::nullopt;
        std::vector<Text> names;
        for (const auto& e : fs::directory_iterator(toPath(folder)))
            if (e.is_regular_file())
                names.push_back(fromPath(e.path().filename()));
        return names;
    }
};

// A disk on which no folder can be made.
struct UnwritableFolders : NewFolders {
    // Every folder creation fails with a CreateOutput error naming the folder it would have made
    // and EACCES, whatever files were to go into it, so the refusal test can check that a failed
    // unpack leaves the form untouched.
    formats::Result<fs::path> create(const fs::path& parent, std::string_view name,
                                     const std::vector<formats::NamedFile>&) override {
        return formats::Error{formats::Error::Kind::CreateOutput, parent / std::string(name),
                              EACCES};
    }
};

// Reads a fixture file whole, as raw bytes.
std::string file(const std::string& name) {
    return readString(fixture(name));
}

// Frame bytes shared by the tests, read once at namespace scope and compared byte for byte against
// unpacked and rewritten frames.
const std::string kCur = file("cur32-4bit.cur"), kCur8 = file("cur32-8bit.cur"),
                  kIco = file("ico16-1bit.ico");

// A Form1 on the disk, started in a folder of its own.
struct Opening : FakePlatform {
    // Each Opening gets its own temporary folder, so files and unpack folders from one case never
    // meet another's.
    TempDir dir;
    DiskFolders disk;
    UnwritableFolders unwritable;
    Form1 form;

    // Only a non-writable Opening substitutes UnwritableFolders; otherwise no replacement for
    // folder creation is passed.
    explicit Opening(bool writable = true)
        : form(platform({.folders = &disk, .newFolders = writable ? nullptr : &unwritable})) {
        // Set before Form_Load so the form starts in the temporary folder; the relative name
        // opened in the information test resolves against it.
        disk.current = fromPath(dir.path());
        form.Form_Load();
    }
    fs::path put(const std::string& name, const std::string& bytes) {
        writeBytes(dir / name, bytes);
        return dir / name;
    }
    void open(const fs::path& path) { form.openAnimation(fromPath(path)); }
    // Gives the last message, or an empty Text when none was shown, so a find on it fails instead
    // of reading past the end.
    Text message() const { return window.messages.empty() ? Text{} : window.messages.back(); }
};

// Three frames, an icon among them and an odd one, four steps, one delay
// beyond two digits, and information without the credit, laid out as other
// tools write it.
std::string threeFrames(const std::string& title = formats::toWindows1251(U"Мой курсор")) {
    using namespace riff;
    return acon(info(title, "someone") + anih(3, 4) + chunk("rate", words({5, 10, 150, 99})) +
                chunk("seq ", words({0, 2, 1, 2})) + frames({kCur, kIco, oddIcon('\xAB')}));
}

// What the window shows and the create command uses.
struct Shown {
    // The initializer in shown() lists these fields in declaration order; the defaulted == lets a
    // refusal compare everything the window shows in one check.
    std::vector<Text> list1, list2, files;
    Text folder, text1, text2, text3, text4, text5;
    int check1;
    bool text4Enabled;
    bool operator==(const Shown&) const = default;
};
Shown shown(const Form1& f) {
    return {f.List1.items(), f.List2.items(),  f.File1.items(),  f.Dir1.folderPath(),
            f.Text1.text(),  f.Text2.text(),   f.Text3.text(),   f.Text4.text(),
            f.Text5.text(),  f.Check1.value(), f.Text4.enabled()};
}

TEST(OpenAnimation, UnpacksTheFramesBesideItAndTakesItsStepsIntoAnEmptyList) {
    Opening o;
    // threeFrames() declares 3 frames and 4 steps, with steps 0,2,1,2 and delays 5,10,150,99.
    const fs::path ani = o.put("Песочные часы.ani", threeFrames());
    o.open(ani);

    // The frames go into a new folder named after the file without its extension, beside the
    // animation.
    const fs::path folder = o.dir / "Песочные часы";
    EXPECT_EQ(readString(folder / "01.cur"), kCur);
    EXPECT_EQ(readString(folder / "02.ico"), kIco);
    EXPECT_EQ(readString(folder / "03.ico"), oddIcon('\xAB')) << "byte for byte, odd length kept";
    EXPECT_EQ(o.form.Dir1.folderPath(), fromPath(folder));
    EXPECT_EQ(o.form.File1.items(), (std::vector<Text>{U"01.cur", U"02.ico", U"03.ico"}));
    EXPECT_EQ(o.form.List1.items(), o.form.File1.items());
    EXPECT_EQ(o.form.List2.itemText(1), fromPath(folder / "02.ico"));
    EXPECT_EQ(o.form.Text1.text(), U"3");
    EXPECT_EQ(o.form.state.frameCount, 3);
    // The file's zero-based steps 0,2,1,2 are shown one-based as 01,03,02,03.
    EXPECT_EQ(o.form.Text2.text(), U"01,03,02,03");
    // Delays are shown with two digits: 150 does not fit and becomes 99, which is the single
    // message checked below; the last 99 was already 99.
    EXPECT_EQ(o.form.Text3.text(), U"05,10,99,99");
    EXPECT_EQ(o.window.messages,
              std::vector<Text>{U"У 1 шага задержка больше 99. В поле задержек помещаются две "
                                U"цифры: у этого шага теперь 99."});
    // The output name is the opened file, so creating again writes over it.
    EXPECT_EQ(o.form.Text5.text(), fromPath(ani)) << "created again, it replaces the file";
    EXPECT_EQ(o.form.Check1.value(), 1);
    EXPECT_TRUE(o.form.Text4.enabled());
    // The title had no credit, so the credit is put in front of it.
    EXPECT_EQ(o.form.Text4.text(), kCredit + U"Мой курсор");
    EXPECT_TRUE(o.form.Command4.enabled());

    // A cursor keeps its own hotspot; the icons' plane and bit counts there are
    // no hotspot.
    const EditorState& s = o.form.state;
    // None of the three frames counts as having a hotspot set by the user, and nothing is read for
    // them.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_FALSE(s.hotspotSet[k].any()) << k;
        EXPECT_EQ(s.hotspotRead[k], 0) << k;
    }
}

TEST(OpenAnimation, TheInformationDecidesTheTickAndKeepsTheCredit) {
    struct Case {
        const char* name;
        std::optional<std::u32string> title;
        bool tickedBefore;
        int ticked;
        Text text4;
    };
    // The title cases cover a title that already starts with the credit, the credit alone, a title
    // without it, and no information at all.
    const Text withCredit = kCredit + U"Ёлка — «тест»";
    const Case cases[] = {
        {"starts with the credit", withCredit, false, 1, withCredit},
        {"the credit alone", kCredit, true, 1, kCredit},
        {"without it", U"abc", false, 1, kCredit + U"abc"},
        {"none: the box is unticked", std::nullopt, true, 0, kCredit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opening o;
        // Ticking first in two cases shows the box's state comes from the file: ticked before, it
        // stays ticked for the credit alone and is unticked when there is no information.
        if (c.tickedBefore)
            o.form.Check1.userClick();
        using namespace riff;
        const std::string information =
            c.title ? list("INFO", chunk("INAM", formats::toWindows1251(*c.title) + '\0')) : "";
        o.put("a.ani", acon(anih(1, 1) + information + frames({kCur})));
        o.form.openAnimation(U"a.ani"); // from the folder the program started in
        EXPECT_EQ(o.form.Text5.text(), fromPath(o.dir / "a.ani"));
        EXPECT_EQ(o.form.Check1.value(), c.ticked);
        EXPECT_EQ(o.form.Text4.enabled(), c.ticked == 1);
        EXPECT_EQ(o.form.Text4.text(), c.text4);
        EXPECT_TRUE(o.window.messages.empty());
    }
}

// Frames opened into a list that holds some already are added as the add
// button adds them; the texts the user set up stay theirs.
TEST(OpenAnimation, AppendsToAListThatHoldsFramesAlready) {
    Opening o;
    // Two frames are listed before the animation is opened, so its three frames are added after
    // them.
    o.form.List1.userDropFiles(
        {fromPath(fixture("cur32-8bit.cur")), fromPath(fixture("cur32-4bit.cur"))});
    o.form.Text5.userEdit(U"мой.ani");
    o.open(o.put("a.ani", threeFrames()));

    // The unpacked frames keep their file names and follow the two listed ones.
    EXPECT_EQ(o.form.List1.items(), (std::vector<Text>{U"cur32-8bit.cur", U"cur32-4bit.cur",
                                                       U"01.cur", U"02.ico", U"03.ico"}));
    EXPECT_EQ(o.form.Text1.text(), U"5");
    // The file's own steps and delays are not taken into a list that held frames: steps become 01
    // to 05, one per frame, each with delay 10, as the add button would have set them.
    EXPECT_EQ(o.form.Text2.text(), U"01,02,03,04,05");
    EXPECT_EQ(o.form.Text3.text(), U"10,10,10,10,10");
    // Neither the output name the user typed nor the unticked box is replaced by the file's.
    EXPECT_EQ(o.form.Text5.text(), U"мой.ani");
    EXPECT_EQ(o.form.Check1.value(), 0);
    EXPECT_TRUE(o.window.messages.empty());
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_FALSE(o.form.state.hotspotSet[k].any()) << "no hotspot set at " << k;
}

TEST(OpenAnimation, RefusalsSayWhyAndChangeNothing) {
    using namespace riff;
    // 101 steps, each showing the only frame, one step above the limit of 100.
    std::string hundredSteps = anih(1, 101), order;
    for (int i = 0; i < 101; ++i)
        order += word(0);
    hundredSteps += chunk("seq ", order) + frames({kCur});
    struct Case {
        const char* name;
        // An empty body means no file is written, so the open names a file that does not exist.
        std::string bytes; // empty: no file
        // Frames dropped before opening: 97 listed plus the file's 3 would make 100, one above the
        // limit of 99.
        std::size_t listed;
        bool writable;
        Text says;
    };
    const Case cases[] = {
        {"no such file", "", 0, true, U"Не удалось прочитать файл «"},
        {"not an animation", std::string("RIFF\x04\0\0\0AVI ", 12), 0, true,
         U"/Часы.ani» — не анимированный курсор. Анимация"},
        {"a picture", kIco, 0, true, U"/Часы.ani» — не анимированный курсор. Анимация"},
        {"cut short", threeFrames().substr(0, 300), 0, true,
         U"повреждён: заголовок RIFF объявляет 1544 байта, а в файле 300 байт (байт 4)."},
        // The cause the command line gives, in Russian and with its place.
        {"a step without its frame",
         acon(anih(1, 3) + chunk("seq ", words({0, 0, 8})) + frames({kCur})), 0, true,
         U"повреждён: шаг 3 показывает кадр 9, а в файле 1 кадр (байт 72)."},
        {"frames miscounted", acon(anih(4, 4) + frames({kCur, kCur})), 0, true,
         U"повреждён: в списке кадров 2 кадра, а в заголовке 4 кадра (байт 56)."},
        // A fault no one byte is to blame for names no byte.
        {"no header", acon(frames({kCur})), 0, true,
         U"повреждён: в нём нет заголовка анимации («anih»). Анимация"},
        {"100 frames", acon(anih(100, 1) + frames(std::vector<std::string>(100, kCur))), 0, true,
         U"» 100 кадров. Кадров может быть не больше 99."},
        {"99 with those listed", threeFrames(), 97, true,
         U"» 3 кадра, а в списке уже 97 кадров. Кадров может быть не больше 99."},
        {"no frames", acon(anih(0, 0) + frames({})), 0, true,
         U"повреждён: в заголовке указано 0 кадров (байт 24)."},
        {"101 steps", acon(hundredSteps), 0, true,
         U"» 101 шаг анимации. Шагов может быть не больше 100."},
        {"a folder that cannot be made", threeFrames(), 0, false,
         U"Не удалось записать кадры в новую папку рядом с анимацией: «"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opening o(c.writable);
        if (c.listed)
            o.form.List1.userDropFiles(
                std::vector<Text>(c.listed, fromPath(fixture("cur32-4bit.cur"))));
        o.form.Text5.userEdit(U"мой.ani");
        // A missing file is opened under another name than the one the other cases write.
        const fs::path ani = c.bytes.empty() ? o.dir / "нет.ani" : o.put("Часы.ani", c.bytes);
        // The window and the folder are recorded after all setup, and messages are cleared, so
        // only what the open itself does is compared.
        const auto before = shown(o.form);
        const auto files = o.dir.names();
        o.window.messages.clear();

        o.open(ani);
        // A refusal leaves every shown field, including the typed output name, as it was.
        EXPECT_EQ(shown(o.form), before);
        EXPECT_EQ(o.dir.names(), files) << "no folder left behind";
        ASSERT_EQ(o.window.messages.size(), 1u);
        // Each message holds its case's reason and ends by saying the animation was not opened.
        EXPECT_NE(o.message().find(c.says), Text::npos) << toUtf8(o.message());
        EXPECT_TRUE(o.message().ends_with(U" Анимация не открыта.")) << toUtf8(o.message());
    }
}

// A name as long as a file's may be, whose folder name and the next eight
// are taken: the tenth is cut at a whole character to fit.
TEST(OpenAnimation, ChoosesAFreeFolderNameAndNeverReplacesOne) {
    Opening o;
    // One byte for x and two UTF-8 bytes for each Ж: 1 + 125 × 2 = 251 bytes, and with ".ani" 255.
    std::string stem = "x";
    for (int i = 0; i < 125; ++i)
        stem += "Ж"; // 251 bytes: with ".ani" the longest name a file may have
    const fs::path ani = o.put(stem + ".ani", threeFrames());
    // The plain name is taken by a folder with a file in it, and the names with suffixes 2 to 9
    // are taken by files, so nine names are refused.
    fs::create_directory(o.dir / stem);
    writeBytes(o.dir / stem / "01.cur", "older");
    for (int n = 2; n <= 9; ++n)
        writeBytes(o.dir / (stem + " (" + std::to_string(n) + ")"), "a file");

    o.open(ani);
    // With " (10)" the name would be 251 + 5 = 256 bytes; dropping one byte would split a Ж, so
    // two are dropped, a whole character: 249 + 5 = 254.
    const std::string cut = stem.substr(0, stem.size() - 2) + " (10)";
    EXPECT_EQ(o.form.Dir1.folderPath(), fromPath(o.dir / cut));
    EXPECT_EQ(readString(o.dir / cut / "01.cur"), kCur);
    // The folder that was there keeps its own file; it is never written into.
    EXPECT_EQ(readString(o.dir / stem / "01.cur"), "older");
    EXPECT_EQ(o.form.List2.itemText(0), fromPath(o.dir / cut / "01.cur"));
}

TEST(DropFiles, OpensAnAnimationAmongTheDroppedFiles) {
    Opening alone;
    const fs::path ani = alone.put("a.ani", threeFrames());
    // A dropped animation alone opens into the empty list and takes its steps, including the
    // shortened delay's message.
    alone.form.List1.userDropFiles({fromPath(ani)});
    EXPECT_EQ(alone.form.Text2.text(), U"01,03,02,03");
    EXPECT_EQ(alone.form.Text5.text(), fromPath(ani));
    EXPECT_EQ(alone.window.messages.size(), 1u) << "the shortened delay";

    // After a cursor, the animation's frames follow it as added frames; one
    // message tells of the file left out and of the animation that is broken.
    Opening mixed;
    const fs::path a = mixed.put("a.ani", threeFrames());
    // The ANI extension in capitals is still taken for an animation, and "RIFF" alone is refused
    // as not one.
    const fs::path b = mixed.put("b.ANI", "RIFF");
    // notes.txt is never written; it is the one file left out.
    mixed.form.List1.userDropFiles({fromPath(fixture("cur32-8bit.cur")), fromPath(a),
                                    fromPath(mixed.dir / "notes.txt"), fromPath(b)});
    EXPECT_EQ(mixed.form.List1.items(),
              (std::vector<Text>{U"cur32-8bit.cur", U"01.cur", U"02.ico", U"03.ico"}));
    EXPECT_EQ(mixed.form.Text2.text(), U"01,02,03,04");
    // The browsed folder moves to the unpacked animation's folder, named after a.ani.
    EXPECT_EQ(mixed.form.Dir1.folderPath(), fromPath(mixed.dir / "a"));
    // The broken animation and the skipped file are told in a single message.
    ASSERT_EQ(mixed.window.messages.size(), 1u);
    EXPECT_NE(mixed.message().find(U"«" + fromPath(b) + U"» — не анимированный курсор"),
              Text::npos);
    EXPECT_NE(mixed.message().find(U"Пропущен 1 файл"), Text::npos);
}

// --- Opened and created again ---

struct Written {
    const char* name;
    // hotspots runs parallel to frames; nullopt leaves a frame without a set hotspot.
    std::vector<std::string> frames;
    std::vector<std::optional<formats::Hotspot>> hotspots;
    // Order values run from 1 to the frame count, as {1, 2, 1} over two frames shows, and there is
    // one delay for each step.
    std::vector<std::uint32_t> order, delays;
    std::optional<std::u32string> information;
    // Extra INFO entries, written in this order; empty by default.
    std::vector<formats::InfoEntry> otherInfo = {};
};

std::vector<Written> writtenCases() {
    using H = formats::Hotspot;
    std::vector<Written> cases = {
        {"cursors, one hotspot set",
         {kCur, kCur8},
         {H{3, 4}, std::nullopt},
         {1, 2, 1},
         {10, 5, 99},
         std::nullopt},
        {"odd frames, Cyrillic information",
         {oddIcon('\xAB'), oddIcon('\0'), file("cur48-32bit.cur")},
         {std::nullopt, H{7, 9}, std::nullopt},
         {3, 1, 2, 1},
         {0, 1, 2, 3},
         kCredit + U"Ёлка — «тест» №5"},
        {"icon frames with a set hotspot",
         {file("ico-16-48-32.ico"), file("ico256-png.ico"), kIco},
         {H{12, 30}, H{0, 0}, H{31, 0}},
         {1, 2, 3},
         {7, 7, 7},
         kCredit},
        // Entries the window does not show, odd ones among them.
        {"an author, a copyright and a comment",
         {kCur, kIco},
         {std::nullopt, std::nullopt},
         {2, 1},
         {6, 6},
         kCredit + U"Часы",
         {{"IART", std::string("Tester\0", 7)}, {"ICOP", "(c) 2024"}, {"ICMT", "x"}}},
        {"an author, no title", {kCur}, {std::nullopt}, {1}, {6}, std::nullopt, {{"IART", "ab"}}},
        {"99 frames, 100 steps", {}, {}, {}, {}, kCredit + U"99"},
    };
    // The last case starts empty and is filled here up to both limits.
    Written& many = cases.back();
    for (std::uint16_t k = 0; k < 99; ++k) {
        // Frames alternate: icon at even k, cursor at odd k.
        many.frames.push_back(k % 2 ? kCur : kIco);
        // Every third frame, starting with the first, has no hotspot; the others get x = k % 32
        // and y = 31 − x, e.g. k = 1 gives (1, 30) and k = 33 gives (1, 30) again.
        many.hotspots.push_back(k % 3 ? std::optional<H>(H{static_cast<std::uint16_t>(k % 32),
                                                           static_cast<std::uint16_t>(31 - k % 32)})
                                      : std::nullopt);
    }
    for (std::uint32_t i = 0; i < 100; ++i) {
        // 99 − i % 99 runs 99, 98, … 1 for i = 0 to 98, then 99 again at i = 99, so every frame is
        // used and the 100 steps are the limit.
        many.order.push_back(99 - i % 99);
        // Delays 0 to 99, the full two-digit range.
        many.delays.push_back(i % 100);
    }
    return cases;
}

fs::path writeAnimation(const TempDir& dir, const Written& w) {
    fs::create_directory(dir / "frames");
    formats::AniContent content;
    for (std::size_t k = 0; k < w.frames.size(); ++k) {
        // Each frame gets an .ico name whatever it holds.
        const fs::path path = dir / "frames" / (std::to_string(k) + ".ico");
        writeBytes(path, w.frames[k]);
        content.frames.push_back({path, w.hotspots[k]});
    }
    content.order = w.order;
    content.delays = w.delays;
    if (w.information)
        content.information = formats::toWindows1251(*w.information);
    content.otherInfo = w.otherInfo;
    const fs::path out = dir / "анимация.ani";
    // The project's own writer makes the file, so opening and creating again must reproduce its
    // bytes exactly.
    EXPECT_TRUE(formats::writeAniFile(out, content));
    return out;
}

TEST(OpenAndCreate, AFileAniframeWroteIsWrittenAgainByteForByte) {
    for (const Written& w : writtenCases()) {
        SCOPED_TRACE(w.name);
        Opening o;
        const fs::path ani = writeAnimation(o.dir, w);
        const std::string original = readString(ani);
        o.open(ani);
        // An opened file of the project's own making gives no message, not even about delays,
        // since none goes beyond 99.
        ASSERT_TRUE(o.window.messages.empty()) << toUtf8(o.message());
        ASSERT_EQ(o.form.List1.count(), static_cast<int>(w.frames.size()));
        o.form.Command5.userClick();
        EXPECT_TRUE(o.window.messages.empty()) << toUtf8(o.message());
        // Creating again overwrites the opened file, because the output name is the file itself,
        // and the bytes must be unchanged.
        EXPECT_EQ(readString(ani), original);
    }
}

// What an opened file says besides its title (its author, copyright,
// comment) is written back while the frame list holds exactly its frames,
// in its order; an animation made of other frames is written as any other.
TEST(OpenAndCreate, TheAuthorStaysWhileTheFramesAreTheOpenedFiles) {
    using namespace riff;
    // IART keeps its zero byte, seven bytes in all; the reader is expected to hand back these
    // entries exactly.
    const std::vector<formats::InfoEntry> kept = {{"IART", std::string("Tester\0", 7)},
                                                  {"ICMT", "odd"}};
    const std::string opened =
        acon(anih(2, 2) + chunk("rate", words({6, 6})) + chunk("seq ", words({0, 1})) +
             list("INFO", chunk("INAM", "t\0") + chunk("IART", kept[0].body) +
                              chunk("ICMT", kept[1].body)) +
             frames({kCur, kIco}));
    struct Case {
        const char* name;
        std::function<void(Opening&)> act;
        bool keeps;
    };
    // keeps is true only while the list holds exactly the opened file's frames in their order;
    // changes to steps, hotspot, output name or the tick do not count.
    const Case cases[] = {
        {"created at once", [](Opening&) {}, true},
        {"steps, hotspot, output and tick changed",
         [](Opening& o) {
             o.form.Text2.userEdit(U"02,01");
             o.form.List1.userSelect(0);
             o.form.VScroll1.userMove(3);
             o.form.Check1.userClick();
             o.form.Text5.userEdit(fromPath(o.dir / "other.ani"));
         },
         true},
        {"a frame added",
         [](Opening& o) { o.form.List1.userDropFiles({fromPath(fixture("cur32-8bit.cur"))}); },
         false},
        {"a frame removed",
         [](Opening& o) {
             o.form.List1.userSelect(1);
             o.form.Command2.userClick();
             o.form.Text2.userEdit(U"01");
             o.form.Text3.userEdit(U"06");
         },
         false},
        {"a frame added and removed again: the file's frames once more",
         [](Opening& o) {
             // Dropping a frame and removing it again leaves the opened frames once more, so the
             // entries are kept.
             o.form.List1.userDropFiles({fromPath(fixture("cur32-8bit.cur"))});
             o.form.List1.userSelect(2);
             o.form.Command2.userClick();
         },
         true},
        {"another animation opened into the emptied list",
         [](Opening& o) {
             // Both frames are removed before another animation is opened into the emptied list.
             for (int i = 0; i < 2; ++i) {
                 o.form.List1.userSelect(0);
                 o.form.Command2.userClick();
             }
             o.open(o.put("b.ani", acon(anih(2, 2, 6, 1) + frames({kCur, kIco}))));
         },
         false},
        {"another animation's frames added",
         [](Opening& o) {
             o.open(o.put("b.ani", acon(anih(1, 1, 6, 1) + frames({kCur}))));
             o.form.Text2.userEdit(U"01,02");
             o.form.Text3.userEdit(U"06,06");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opening o;
        const fs::path ani = o.put("a.ani", opened);
        o.open(ani);
        c.act(o);
        // Messages from the actions are cleared so that only the create command's are checked.
        o.window.messages.clear();
        o.form.Command5.userClick();
        ASSERT_TRUE(o.window.messages.empty()) << toUtf8(o.message());
        // The file is read where Text5 now points, since one case changes the output name.
        const fs::path written = toPath(o.form.Text5.text());
        const std::string bytes = readString(written);
        const auto a = formats::readAni(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(a) << a.error().detail;
        EXPECT_EQ(a->otherInfo, c.keeps ? kept : std::vector<formats::InfoEntry>{});
        // The first frame's Author option holds the IART text without its trailing zero, or
        // nothing when the entries were dropped.
        EXPECT_EQ(testing_support::firstFrameOption(written, "Author"), c.keeps ? "Tester" : "");
    }
}

// A title in UTF-8, as tools on other systems write it, shows as written;
// created again, it is stored in Windows-1251, as the format's readers expect.
TEST(OpenAndCreate, ATitleInUtf8ShowsAsWrittenAndIsStoredInWindows1251) {
    using namespace riff;
    Opening o;
    const fs::path ani =
        o.put("a.ani", acon(anih(1, 1, 6, 1) +
                            list("INFO", chunk("INAM", "Песочные часы" + std::string(1, '\0'))) +
                            frames({kCur})));
    o.open(ani);
    EXPECT_EQ(o.form.Text4.text(), kCredit + U"Песочные часы");
    o.form.Command5.userClick();
    ASSERT_TRUE(o.window.messages.empty()) << toUtf8(o.message());
    const std::string bytes = readString(ani);
    const auto a = formats::readAni(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(a);
    // After creating again, the stored title is the credit followed by the title, converted to
    // Windows-1251.
    EXPECT_EQ(a->title, formats::toWindows1251(kCredit + U"Песочные часы"));
}

// Files laid out as other tools lay them out play as they did, in a reader
// this project did not write, once opened and created again.
TEST(OpenAndCreate, AFileOfAnotherToolPlaysTheSameStepsDelaysAndHotspots) {
    using namespace riff;
    const std::string odd = oddIcon('\xAB'), cur48 = file("cur48-32bit.cur");
    // gdk-pixbuf refuses information in front of the header; the same file
    // with it behind the header is what such a file plays.
    const std::string threeRates = chunk("rate", words({5, 6, 7}));
    const std::vector<std::string> three = {kCur, kIco, kCur8};
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t frames, steps;
        // Only the first case needs this: its own layout is not played, so the same content with
        // INFO behind the header stands in as the reference.
        std::string plays = {}; // the file that plays as this one, when gdk-pixbuf cannot read it
    };
    const Case cases[] = {
        {"INFO first, no seq",
         acon(info("t", "a") + anih(3, 3, 10, 1) + threeRates + frames(three)), 3, 3,
         acon(anih(3, 3, 10, 1) + info("t", "a") + threeRates + frames(three))},
        {"neither seq nor rate, odd frames padded after",
         acon(anih(3, 3, 7, 1) + frames({odd, cur48, kIco})), 3, 3},
        {"a sequence, INFO last",
         acon(anih(2, 5, 4) + chunk("seq ", words({1, 0, 1, 1, 0})) +
              chunk("rate", words({2, 3, 30, 4, 9})) + frames({kCur8, cur48}) + info("Часы", "")),
         2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opening o;
        const fs::path original = o.put("other.ani", c.bytes);
        o.open(original);
        ASSERT_TRUE(o.window.messages.empty()) << toUtf8(o.message());
        o.form.Text5.userEdit(fromPath(o.dir / "again.ani"));
        o.form.Command5.userClick();
        ASSERT_TRUE(o.window.messages.empty()) << toUtf8(o.message());

        std::vector<fs::path> frameFiles;
        // Both plays use the frames unpacked by the open, so only the sequence, delays and
        // hotspots can differ.
        for (const Text& path : o.form.List2.items())
            frameFiles.push_back(toPath(path));
        ASSERT_EQ(frameFiles.size(), c.frames);
        // Twice the step count, so the play wraps round the sequence once.
        const int played = static_cast<int>(2 * c.steps);
        const auto before = testing_support::play(
            c.plays.empty() ? original : o.put("plays.ani", c.plays), frameFiles, played);
        const auto after = testing_support::play(o.dir / "again.ani", frameFiles, played);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].frame, before[i].frame) << "step " << i;
            // The reference must give a frame at every step, so the comparison cannot pass on two
            // equally failed plays.
            EXPECT_NE(before[i].frame, -1) << "step " << i;
            EXPECT_EQ(after[i].delayMs, before[i].delayMs) << "step " << i;
            EXPECT_EQ(after[i].xHot, before[i].xHot) << "step " << i;
            EXPECT_EQ(after[i].yHot, before[i].yHot) << "step " << i;
        }
    }
}

} // namespace

namespace {

// Other tools leave an icon's plane and bit counts where a cursor keeps its
// hotspot; written again they would point outside the image, so they become
// (0, 0). A hotspot an earlier write stored in an icon stays.
TEST(OpenAndCreate, AnIconsPlaneAndBitCountsAreNoHotspot) {
    using namespace riff;
    std::string stored = file("ico48-24bit.ico");
    // A hotspot of (5, 7) is stored in this icon's bytes at the hotspot offsets, as an earlier
    // write would have stored it.
    stored[formats::kHotspotXAt] = 5;
    stored[formats::kHotspotYAt] = 7;
    const std::vector<std::string> icons = {file("ico16-1bit.ico"), file("ico48-24bit.ico"),
                                            file("ico256-png.ico"), stored};
    Opening o;
    o.open(o.put("icons.ani", acon(anih(4, 4, 10, 1) + frames(icons))));
    ASSERT_TRUE(o.window.messages.empty()) << toUtf8(o.message());
    o.form.Command5.userClick();
    ASSERT_TRUE(o.window.messages.empty()) << toUtf8(o.message());

    std::string fault;
    // The rewritten file is walked again and each frame's bytes are inspected at the hotspot
    // offsets.
    const auto ani = testing_support::walkAni(readString(o.dir / "icons.ani"), fault);
    ASSERT_TRUE(ani) << fault;
    ASSERT_EQ(ani->icons.size(), 4u);
    // The three icons as other tools left them get (0, 0); the icon carrying a stored hotspot
    // keeps (5, 7).
    const std::pair<int, int> want[] = {{0, 0}, {0, 0}, {0, 0}, {5, 7}};
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ((std::pair<int, int>{ani->icons[k][formats::kHotspotXAt],
                                       ani->icons[k][formats::kHotspotYAt]}),
                  want[k])
            << "frame " << k + 1;
}

} // namespace
