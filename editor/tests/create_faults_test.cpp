// Faults of the disk, of the frame files and of the typed steps during a
// creation: each leaves an older output as it was, no temporary file behind, a
// message that names the problem, and an editor that creates the file once the
// fault is gone. Installing the animation as a pointer meets the same faults:
// it is refused alike and writes nothing into the theme, or, for a fault of the
// output file, which it never writes, goes on regardless.
#include "form_design.h"
#include "form_fixture.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace editor;
using editor::testing::FormFixture;
using testing_support::readString;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

// Session sets up two frame files and an output in a fresh folder. The output already holds
// "older", and the desktop's theme folder points at dir/icons, which does not exist yet. A refusal
// must leave both of these untouched.
struct Session : FormFixture {
    TempDir dir;
    std::filesystem::path output = dir / "out.ani";
    std::filesystem::path themes = dir / "icons";
    Session() {
        desktop.folder = themes;
        // The fixtures are copied rather than opened in place, so a fault can delete, replace or
        // rewrite b.cur without touching the shared files.
        writeBytes(dir / "a.cur", readString(testing_support::fixture("cur32-4bit.cur")));
        writeBytes(dir / "b.cur", readString(testing_support::fixture("cur32-8bit.cur")));
        // These five bytes stand for an earlier output, and every fault must leave them exactly as
        // they were.
        writeBytes(output, "older");
        open(dir.path());
        // The order is fixed: a.cur is frame 1 and b.cur is frame 2, which is why the expected
        // messages name frame 2 and step 2.
        addFrame(U"a.cur");
        addFrame(U"b.cur");
        form.Text5.userEdit(fromPath(output));
    }
};

// Writes beyond a small size fail with EFBIG, as a full disk fails with ENOSPC.
class FileSizeLimit {
  public:
    // SIGXFSZ is ignored before the limit is lowered. Otherwise a write past the limit would end
    // the whole test process; with the signal ignored, the write fails with EFBIG instead.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes and the hard limit is kept from saved_, so the destructor
        // can raise it back without privileges.
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit first, then the earlier signal handler, so no write past the old limit
    // can happen while SIGXFSZ is handled again.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// What a fault does to installing the animation as a pointer.
enum class ToInstalling {
    RefusedAlike, // the create command's refusal, in its words
    NoPart,       // a fault of the output file, which installing never writes
    FailsToo,     // the theme cannot be written either
};

// Fault is one parameter of CreateFault. Its name also names the test instance, mentioned is a
// fragment the single message must contain, and installing tells how Picture3_InstallPointer
// should react to the same fault.
struct Fault {
    std::string name;
    // Sets the fault up; the returned function, when there is one, removes it.
    std::function<std::function<void()>(Session&)> inject;
    Text mentioned;
    ToInstalling installing = ToInstalling::RefusedAlike;
};

// gtest finds this overload by argument-dependent lookup and prints the fault's name in failure
// output instead of the struct's raw bytes.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

class CreateFault : public ::testing::TestWithParam<Fault> {};

TEST_P(CreateFault, KeepsTheOlderFileAndTellsTheUser) {
    Session s;
    // inject runs only after the Session is fully built, so each fault works on frames already
    // added and an output path already typed.
    std::function<void()> repair = GetParam().inject(s);
    s.form.Command5.userClick();
    EXPECT_EQ(readString(s.output), "older");
    // A temporary beside out.ani would carry ".out.ani." in its name, so any entry holding it
    // fails the test.
    for (const std::string& name : s.dir.names())
        EXPECT_EQ(name.find(".out.ani."), std::string::npos) << "temporary file left: " << name;
    // Exactly one message is allowed, so a refusal must not also produce a second, generic
    // message.
    ASSERT_EQ(s.window.messages.size(), 1u);
    EXPECT_NE(s.window.messages[0].find(GetParam().mentioned), Text::npos)
        << toUtf8(s.window.messages[0]);
    EXPECT_TRUE(s.form.Command5.enabled());

    // repair is empty for faults that only change the output field; those are undone by retyping
    // the output path below.
    if (repair)
        repair();
    // The output path is typed again because several faults replaced it with an empty, missing or
    // odd name.
    s.form.Text5.userEdit(fromPath(s.output));
    s.form.Command5.userClick();
    // The count staying at one means the second click added no message, so the creation succeeded
    // silently.
    EXPECT_EQ(s.window.messages.size(), 1u) << toUtf8(s.window.messages.back());
    // The sum is fixed parts plus the two frames' bytes, 3120 in all. Reaching it instead of 5
    // bytes shows the older text was replaced by a complete animation.
    EXPECT_EQ(std::filesystem::file_size(s.output), 84u + 16 + 16 + 766 + 2238);
}

// roleNamed finds a name's position with std::find. A name missing from pointerRoleNames yields
// names.size(), one past the last role.
std::size_t roleNamed(const Text& name) {
    const auto names = Form1::pointerRoleNames();
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

TEST_P(CreateFault, InstallingIsRefusedAlikeAndWritesNoTheme) {
    Session s;
    // wait is where the "Занят" role is expected to land inside the aniframe theme.
    const std::filesystem::path wait = s.themes / "aniframe" / "cursors" / "wait";
    std::function<void()> repair = GetParam().inject(s);
    s.form.Picture3_InstallPointer(roleNamed(U"Занят"));
    // Installing never writes the output file, so "older" must survive every case.
    EXPECT_EQ(readString(s.output), "older");
    ASSERT_EQ(s.window.messages.size(), 1u);
    const Text& message = s.window.messages[0];
    switch (GetParam().installing) {
    case ToInstalling::RefusedAlike:
        EXPECT_NE(message.find(GetParam().mentioned), Text::npos) << toUtf8(message);
        // A refusal must not even create the theme folder.
        EXPECT_FALSE(std::filesystem::exists(s.themes));
        break;
    case ToInstalling::FailsToo:
        EXPECT_NE(message.find(U"Указатель «Занят» не установлен"), Text::npos) << toUtf8(message);
        // The theme write hits the same file-size limit, so no pointer file may remain.
        EXPECT_FALSE(std::filesystem::exists(wait));
        break;
    case ToInstalling::NoPart:
        EXPECT_EQ(message, U"Указатель «Занят» установлен в тему курсоров aniframe.");
        EXPECT_TRUE(std::filesystem::is_regular_file(wait));
        break;
    }

    if (repair)
        repair();
    s.form.Text5.userEdit(fromPath(s.output));
    s.form.Picture3_InstallPointer(roleNamed(U"Занят"));
    // The first message stays, and the successful install adds exactly one more.
    ASSERT_EQ(s.window.messages.size(), 2u);
    EXPECT_EQ(s.window.messages[1], U"Указатель «Занят» установлен в тему курсоров aniframe.");
    EXPECT_TRUE(std::filesystem::is_regular_file(wait));
    EXPECT_EQ(readString(s.output), "older");
}

// Each Fault runs through both tests. The last lambda names every instance by Fault::name, so
// names must be unique and valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Faults, CreateFault,
                         ::testing::
                             Values(
                                 Fault{"OutputPathEmpty",
                                       [](Session& s) -> std::function<void()> {
                                           // No repair is needed, because both tests type the
                                           // output path again after the fault.
                                           s.form.Text5.userEdit(U"");
                                           return {};
                                       },
                                       U"Не указано имя"},
                                 Fault{"OutputFolderMissing",
                                       [](Session& s) -> std::function<void()> {
                                           s.form.Text5.userEdit(
                                               fromPath(s.dir / "nowhere" / "out.ani"));
                                           return {};
                                       },
                                       U"nowhere/out.ani»: нет такого файла или каталога",
                                       ToInstalling::NoPart},
                                 Fault{"OutputIsAFolder",
                                       [](Session& s) -> std::function<void()> {
                                           // The name exists but is a directory, so the failure
                                           // comes from the output, not from the frames.
                                           std::filesystem::create_directory(s.dir / "folder.ani");
                                           s.form.Text5.userEdit(fromPath(s.dir / "folder.ani"));
                                           return {};
                                       },
                                       U"это каталог", ToInstalling::NoPart},
                                 Fault{"FrameDeleted",
                                       [](Session& s) -> std::function<void()> {
                                           // The bytes are read before removal so the repair can
                                           // restore them. s is captured by reference, which holds
                                           // because the Session outlives the repair inside each
                                           // test.
                                           const std::string bytes = readString(s.dir / "b.cur");
                                           std::filesystem::remove(s.dir / "b.cur");
                                           return
                                               [&s, bytes] { writeBytes(s.dir / "b.cur", bytes); };
                                       },
                                       U"b.cur"},
                                 Fault{"FrameIsAFolder",
                                       [](Session& s) -> std::function<void()> {
                                           const std::string bytes = readString(s.dir / "b.cur");
                                           std::filesystem::remove(s.dir / "b.cur");
                                           // A directory takes b.cur's place, so the frame's path
                                           // exists but cannot be read as a file.
                                           std::filesystem::create_directory(s.dir / "b.cur");
                                           return [&s, bytes] {
                                               std::filesystem::remove(s.dir / "b.cur");
                                               writeBytes(s.dir / "b.cur", bytes);
                                           };
                                       },
                                       U"b.cur"},
                                 Fault{"DiskFullMidWrite",
                                       [](Session&) -> std::function<void()> {
                                           // Lifted by the repair, or when the test ends early.
                                           auto limit = std::make_shared<FileSizeLimit>(1000);
                                           // The shared_ptr keeps the limit alive inside the
                                           // returned function. Calling repair lifts it, and if an
                                           // ASSERT ends the test first, destroying the function
                                           // drops the last owner and lifts it too. The 1000-byte
                                           // limit is below the complete output of 3120 bytes, so
                                           // the write fails partway.
                                           return [limit]() mutable { limit.reset(); };
                                       },
                                       U"Не удалось записать файл", ToInstalling::FailsToo},
                                 Fault{"FrameChangesLengthWhileCopied",
                                       [](Session& s) -> std::function<void()> {
                                           // The hook runs just before each frame is copied and
                                           // shortens b.cur at that moment, so the copy meets a
                                           // file other than the one added.
                                           s.frames.beforeCopy =
                                               [&s](const std::filesystem::path& p) {
                                                   if (p.filename() == "b.cur")
                                                       writeBytes(p, "shorter now");
                                               };
                                           const std::string bytes = readString(s.dir / "b.cur");
                                           return [&s, bytes] {
                                               // The hook is cleared before b.cur is restored, so
                                               // the second creation copies the frame unchanged.
                                               s.frames.beforeCopy = nullptr;
                                               writeBytes(s.dir / "b.cur", bytes);
                                           };
                                       },
                                       U"изменился"},
                                 Fault{"FrameIsNoIcon",
                                       [](Session& s) -> std::function<void()> {
                                           const std::string bytes = readString(s.dir / "b.cur");
                                           // The file still exists and is readable, but its
                                           // contents are no icon, so the fault is in parsing
                                           // rather than opening.
                                           writeBytes(s.dir / "b.cur", "просто текст, а не курсор");
                                           return
                                               [&s, bytes] { writeBytes(s.dir / "b.cur", bytes); };
                                       },
                                       U"Шаг 2, кадр 2: файл «"},
                                 Fault{"OutputIsReadOnly",
                                       [](Session& s) -> std::function<void()> {
                                           // Setting the permissions replaces them all, leaving
                                           // only read bits; the repair adds owner_write back
                                           // without touching the rest.
                                           std::filesystem::permissions(
                                               s.output, std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read);
                                           return [&s] {
                                               std::filesystem::permissions(
                                                   s.output, std::filesystem::perms::owner_write,
                                                   std::filesystem::perm_options::add);
                                           };
                                       },
                                       U"доступен только для чтения", ToInstalling::NoPart},
                                 Fault{"OutputIsAFrameSpelledOtherwise",
                                       [](Session& s) -> std::function<void()> {
                                           // sub must exist for sub/.. to lead back to dir. The
                                           // output then names b.cur by a different spelling and
                                           // must still be recognised as frame 2.
                                           std::filesystem::create_directory(s.dir / "sub");
                                           s.form.Text5.userEdit(
                                               fromPath(s.dir / "sub" / ".." / "b.cur"));
                                           return {};
                                       },
                                       U"совпадает с кадром 2", ToInstalling::NoPart},
                                 // Each cause has its own words: a FIFO is no file to read,
                                 // and a NUL would cut the name short.
                                 Fault{
                                     "FrameIsAFifo",
                                     [](
                                         Session& s) -> std::
                                                         function<void()> {
                                                             const std::string bytes =
                                                                 readString(s.dir / "b.cur");
                                                             std::filesystem::remove(s.dir /
                                                                                     "b.cur");
                                                             // EXPECT_EQ only records a failed mkfifo; the test
                                                             // still goes on and checks the message.
                                                             EXPECT_EQ(
                                                                 ::mkfifo((s.dir / "b.cur").c_str(),
                                                                          0600),
                                                                 0);
                                                             return [&s, bytes] {
                                                                 std::filesystem::remove(s.dir /
                                                                                         "b.cur");
                                                                 writeBytes(s.dir / "b.cur", bytes);
                                                             };
                                                         },
                                     U"b.cur»: это не обычный файл, а канал или устройство"},
                                 Fault{"OutputNameHoldsANul",
                                       [](Session& s) -> std::function<void()> {
                                           // The NUL sits between the real name and "x", so the
                                           // name cut at the NUL would point at the existing
                                           // output.
                                           s.form.Text5.userEdit(fromPath(s.output) +
                                                                 Text(1, U'\0') + U"x");
                                           return {};
                                       },
                                       U"в имени есть нулевой символ", ToInstalling::NoPart},
                                 // The typed steps, checked before anything is read or written.
                                 Fault{"CountsDiffer",
                                       [](
                                           Session& s) -> std::
                                                           function<void()> {
                                                               // Three delays against two steps; the repair types
                                                               // two again.
                                                               s.form.Text3.userEdit(U"10,10,10");
                                                               return [&s] {
                                                                   s.form.Text3.userEdit(U"10,10");
                                                               };
                                                           },
                                       U"их число должно совпадать"},
                                 Fault{"OrderNamesNoFrame",
                                       [](Session& s) -> std::function<void()> {
                                           s.form.Text2.userEdit(U"01,03");
                                           return [&s] { s.form.Text2.userEdit(U"01,02"); };
                                       },
                                       U"шаг 2: «03» — нет такого кадра"},
                                 Fault{"InformationHoldsCharactersTheFileCannot",
                                       [](Session& s) -> std::function<void()> {
                                           // Ticking enables the information field. The repair
                                           // unticks it, so the text stays but is no longer
                                           // written.
                                           s.form.Check1.userClick();
                                           s.form.Text4.userEdit(kCredit + U"x日✓");
                                           return [&s] { s.form.Check1.userClick(); };
                                       },
                                       U"«日» (U+65E5), «✓» (U+2713)"}),
                         [](const auto& info) { return info.param.name; });

// The output never replaces a frame, whatever name or link leads to it.
TEST(CreateOutput, IsNeverOneOfTheFrames) {
    struct Case {
        std::string name;
        std::function<std::filesystem::path(Session&)> output;
    };
    // Three routes to frame 1: its own path, a symbolic link, and a hard link. A hard link shares
    // the file under another name, so only the file's identity shows it is a frame.
    const Case cases[] = {
        {"same path", [](Session& s) { return s.dir / "a.cur"; }},
        {"symbolic link",
         [](Session& s) {
             // The link target is relative and resolves against the link's own folder, dir.
             std::filesystem::create_symlink("a.cur", s.dir / "link.ani");
             return s.dir / "link.ani";
         }},
        {"hard link",
         [](Session& s) {
             std::filesystem::create_hard_link(s.dir / "a.cur", s.dir / "hard.ani");
             return s.dir / "hard.ani";
         }},
    };
    for (const Case& c : cases) {
        Session s;
        // The frame's bytes are read before the click so the test can compare them afterwards.
        const std::string frame = readString(s.dir / "a.cur");
        s.form.Text5.userEdit(fromPath(c.output(s)));
        s.form.Command5.userClick();
        ASSERT_EQ(s.window.messages.size(), 1u) << c.name;
        EXPECT_NE(s.window.messages[0].find(U"совпадает с кадром 1"), Text::npos)
            << c.name << ": " << toUtf8(s.window.messages[0]);
        // Frame 1 must keep its bytes, even though the refusal came after the link was set up.
        EXPECT_EQ(readString(s.dir / "a.cur"), frame) << c.name;
    }
}

// A link as the output stays a link, and the file it points to gets the animation.
TEST(CreateOutput, ALinkIsFollowedToItsFile) {
    Session s;
    std::filesystem::create_directory(s.dir / "real");
    writeBytes(s.dir / "real" / "anim.ani", "older");
    // The link's target is relative, so it resolves to dir/real/anim.ani.
    std::filesystem::create_symlink("real/anim.ani", s.dir / "link.ani");
    s.form.Text5.userEdit(fromPath(s.dir / "link.ani"));
    s.form.Command5.userClick();
    // The streamed text is built only when the expectation fails, which means messages is not
    // empty, so front() is valid there.
    EXPECT_TRUE(s.window.messages.empty()) << toUtf8(s.window.messages.front());
    // The link itself must not be replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(s.dir / "link.ani"));
    EXPECT_EQ(std::filesystem::file_size(s.dir / "real" / "anim.ani"), 84u + 16 + 16 + 766 + 2238);
    // Only the first entry listed in real is checked; a temporary listed before anim.ani would
    // fail here.
    EXPECT_EQ(std::filesystem::directory_iterator(s.dir / "real")->path().filename(), "anim.ani")
        << "no temporary left";
}

} // namespace
