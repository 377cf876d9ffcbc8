#include "ani_writer.h"
#include "control_widgets.h"
#include "form_design.h"
#include "icon_layout.h"
#include "program_pictures.h"
#include "qt_text.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QUrl>
#include <clocale>

#include <sys/stat.h>

using namespace window;
using testing_support::readString;
using window::testing::WindowFixture;

namespace {

QString shownText(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return {};
}

TEST(Window, EveryControlStandsAsDesigned) {
    WindowFixture f;
    EXPECT_EQ(f.mainWindow.windowTitle(),
              QStringLiteral("Программа для создания анимационных курсоров для мыши"));
    EXPECT_EQ(f.mainWindow.size(), QSize(634, 365));
    EXPECT_EQ(f.mainWindow.minimumSize(), f.mainWindow.maximumSize()) << "not resizable";
    EXPECT_FALSE(f.mainWindow.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f.mainWindow.windowFlags() & Qt::WindowMinimizeButtonHint);

    // In pixels, 15 twips each, as the design places them.
    const std::map<std::string, QRect> places = {
        {"Drive1", {8, 8, 185, 21}},       {"Dir1", {8, 32, 185, 126}},
        {"File1", {8, 160, 185, 201}},     {"Command1", {200, 168, 17, 57}},
        {"Command2", {200, 296, 17, 57}},  {"List1", {224, 160, 185, 199}},
        {"Text1", {320, 8, 33, 19}},       {"Text2", {304, 32, 321, 19}},
        {"Text6", {552, 56, 25, 19}},      {"Text3", {304, 80, 321, 19}},
        {"Check1", {424, 175, 201, 17}},   {"Text4", {424, 192, 201, 19}},
        {"Command4", {472, 224, 105, 25}}, {"Text5", {424, 280, 201, 19}},
        {"Command5", {472, 304, 105, 25}}, {"Command3", {472, 336, 105, 25}},
        {"Picture1", {200, 112, 36, 36}},  {"Picture2", {368, 112, 36, 36}},
        {"List2", {512, 176, 17, 17}},     {"Label1", {208, 10, 105, 17}},
        {"Label2", {240, 112, 113, 17}},   {"Label3", {256, 136, 113, 17}},
        {"Label4", {208, 34, 89, 17}},     {"Label5", {208, 48, 105, 57}},
        {"Picture3", {424, 216, 36, 36}},  {"Label7", {424, 264, 201, 25}},
        {"Label6", {336, 58, 217, 17}},    {"Label8", {376, 16, 201, 17}},
        {"Text7", {440, 136, 25, 19}},     {"VScroll1", {464, 136, 17, 19}},
        {"Text8", {496, 136, 25, 19}},     {"VScroll2", {520, 136, 17, 19}},
        {"Label9", {424, 107, 161, 33}},   {"Label10", {428, 139, 17, 19}},
        {"Label11", {485, 139, 17, 17}},   {"Image1", {600, 4, 24, 24}},
    };
    ASSERT_EQ(places.size(), editor::form1Design().controls.size());
    const std::map<std::string, QString> afterLoad = {{"Text2", ""}, {"Text3", ""}};
    for (const editor::ControlDesign& d : editor::form1Design().controls) {
        QWidget* w = f.w(d.name);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(places.count(d.name)) << d.name;
        EXPECT_EQ(w->geometry(), places.at(d.name)) << d.name;
        EXPECT_EQ(w->toolTip(), toQString(d.toolTip)) << d.name;
        QString want = toQString(d.caption);
        if (auto it = afterLoad.find(d.name); it != afterLoad.end())
            want = it->second;
        if (d.kind != editor::ControlKind::Image) {
            EXPECT_EQ(shownText(w), want) << d.name;
        }
        const bool disabled = d.name == "Text4" || d.name == "Command4";
        EXPECT_EQ(w->isEnabled(), !disabled) << d.name;
    }
    EXPECT_FALSE(f.w("List2")->isVisible());
    EXPECT_EQ(f.w<QScrollBar>("VScroll1")->value(), 31);
    EXPECT_EQ(f.w<QScrollBar>("VScroll2")->maximum(), 31);
    EXPECT_EQ(f.w<QLabel>("Image1")->pixmap().size(), QSize(24, 24));
}

// What the view does beyond a control's kind comes from the table: the rows
// that say so, and only they, are hidden, take dropped files or draw their
// caption over the whole width, and the focus starts at tab index 0.
TEST(Window, TheTableSaysWhatTheViewDoesForAControl) {
    WindowFixture f;
    const editor::ControlDesign* first = nullptr;
    for (const editor::ControlDesign& d : editor::form1Design().controls) {
        QWidget* w = f.w(d.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->isVisible(), !d.view.hidden) << d.name;
        // Text boxes take dropped text as Qt's own; files go to lists only.
        if (d.kind == editor::ControlKind::List)
            EXPECT_EQ(w->acceptDrops(), d.view.takesFileDrops) << d.name;
        else
            EXPECT_FALSE(d.view.takesFileDrops) << d.name;
        EXPECT_EQ(qobject_cast<NarrowButton*>(w) != nullptr, d.view.narrow) << d.name;
        if (d.tabIndex >= 0 && (!first || d.tabIndex < first->tabIndex))
            first = &d;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tabIndex, 0);
    EXPECT_EQ(QApplication::focusWidget(), f.w(first->name));
    // The facts themselves, so that a row cannot lose one unnoticed.
    EXPECT_TRUE(editor::designOf("List2").view.hidden);
    EXPECT_TRUE(editor::designOf("List1").view.takesFileDrops);
    EXPECT_TRUE(editor::designOf("Command1").view.narrow);
    EXPECT_TRUE(editor::designOf("Command2").view.narrow);
}

// A screen reader names a control by what its label says. Buttons, the check
// box and labels have their captions; every other control the user works
// with is given its label's words.
TEST(Window, EveryControlHasANameForScreenReaders) {
    WindowFixture f;
    using Kind = editor::ControlKind;
    for (const editor::ControlDesign& d : editor::form1Design().controls) {
        if (d.kind == Kind::Label || d.kind == Kind::Image)
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.w(d.name));
        ASSERT_NE(a, nullptr) << d.name;
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << d.name;
    }
    const std::pair<std::string, std::string> names[] = {
        {"Text2", "Порядок кадров"},
        {"Text7", "X"},
        {"VScroll2", "Y"},
        {"Picture1", "картинка из файла"},
        {"Picture2", "картинка из списка"},
        {"List1", "Кадры"},
        {"Text4", "Информация в Ani файле"},
        {"Text5", "Имя создаваемого файла"},
    };
    for (const auto& [name, want] : names) {
        EXPECT_EQ(f.w(name)->accessibleName().toStdString(), want) << name;
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(f.w(name))->text(QAccessible::Name).toStdString(),
            want)
            << name;
    }
}

TEST(Window, TabCyclePassesOverDisabledControls) {
    WindowFixture f;
    EXPECT_EQ(QApplication::focusWidget(), f.w("Drive1"));
    const std::vector<std::string> cycle = {
        "Drive1",   "Dir1",  "File1",    "Command1", "Command2", "List1",    "Text1",    "Text2",
        "Text6",    "Text3", "Check1",   "Text5",    "Command5", "Command3", "Picture1", "Picture2",
        "Picture3", "Text7", "VScroll1", "Text8",    "VScroll2", "Drive1"};
    std::vector<std::string> seen = {"Drive1"};
    for (std::size_t i = 1; i < cycle.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()
                           ? QApplication::focusWidget()->objectName().toStdString()
                           : "");
    }
    EXPECT_EQ(seen, cycle);
}

TEST(Window, TextBoxesTakeWhatTheModelAllows) {
    WindowFixture f;
    auto* text6 = f.w<QLineEdit>("Text6");
    text6->setFocus();
    text6->selectAll();
    QTest::keyClicks(text6, "123");
    EXPECT_EQ(text6->text(), "12");
    EXPECT_EQ(f.form->Text6.text(), U"12");
    auto* text7 = f.w<QLineEdit>("Text7");
    QTest::keyClicks(text7, "5");
    EXPECT_EQ(text7->text(), "0") << "typing into the coordinate is undone";
}

// An edit of the credit is put back whole, and the cursor stays where it was.
TEST(Window, ARefusedEditKeepsTheTextAndTheCursor) {
    WindowFixture f;
    f.click("Check1");
    auto* text4 = f.w<QLineEdit>("Text4");
    text4->setFocus();
    QTest::keyClick(text4, Qt::Key_End);
    QTest::keyClicks(text4, "abc");
    const QString written = text4->text();
    QTest::keyClick(text4, Qt::Key_Home);
    QTest::keyClick(text4, Qt::Key_Delete);
    EXPECT_EQ(text4->text(), written);
    EXPECT_EQ(text4->cursorPosition(), 0);
    EXPECT_EQ(f.form->Text4.text(), editor::kCredit + U"abc");
}

TEST(Window, FileListShowsIconsAndCursorsWhateverTheirCase) {
    WindowFixture f;
    for (const char* name : {"a.ICO", "b.cur", "c.bmp"})
        testing_support::writeBytes(f.dir / name, "x");
    f.form->Dir1.setFolderPath(editor::fromPath(f.dir.path() / ""));
    f.form->File1.showFolder(editor::fromPath(f.dir.path()));
    auto* files = f.w<QListWidget>("File1");
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->item(0)->text(), "a.ICO");
    EXPECT_EQ(files->item(1)->text(), "b.cur");
}

TEST(Window, TakingTheFocusSelectsNothing) {
    WindowFixture f({"cur32-4bit.cur"});
    f.w("File1")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.form->File1.selectedFileName(), U"");
    EXPECT_TRUE(f.w<QListWidget>("File1")->selectedItems().isEmpty());
    QTest::keyClick(f.w("File1"), Qt::Key_Down); // the keyboard does select
    EXPECT_EQ(f.form->File1.selectedFileName(), U"cur32-4bit.cur");
}

// The folder lines show the program's folder pictures: the open folders
// above, the closed ones inside, after any number of folders shown.
TEST(Window, FolderLinesShowOpenAndClosedFolders) {
    WindowFixture f({}, "inside");
    auto* dirs = f.w<QListWidget>("Dir1");
    auto picture = [](const QIcon& icon) {
        return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage open = window::programPicture(":/aniframe/folder-open-16.png")
                            .convertToFormat(QImage::Format_ARGB32);
    const QImage closed = window::programPicture(":/aniframe/folder-closed-16.png")
                              .convertToFormat(QImage::Format_ARGB32);
    ASSERT_NE(open, closed);
    for (int pass = 0; pass < 2; ++pass) {
        const auto inside = dirs->findItems("inside", Qt::MatchEndsWith);
        ASSERT_EQ(inside.size(), 1);
        EXPECT_EQ(picture(inside.first()->icon()), closed);
        EXPECT_EQ(picture(dirs->item(0)->icon()), open);
        f.form->Dir1.userOpen(editor::fromPath(f.dir / "inside"));
        f.form->Dir1.userOpen(editor::fromPath(f.dir.path()));
    }
}

// Every picture of the program's own decodes at its size, pixel for pixel as
// Qt's own reader has it; a name that is not there gives nothing.
TEST(Window, TheProgramsPicturesDecode) {
    const struct {
        const char* resource;
        int side;
    } pictures[] = {
        {":/aniframe/icon-16.png", 16},          {":/aniframe/icon-32.png", 32},
        {":/aniframe/icon-48.png", 48},          {":/aniframe/emblem.png", 24},
        {":/aniframe/folder-closed-16.png", 16}, {":/aniframe/folder-closed-32.png", 32},
        {":/aniframe/folder-open-16.png", 16},   {":/aniframe/folder-open-32.png", 32},
    };
    for (const auto& p : pictures) {
        const QImage image = window::programPicture(p.resource);
        ASSERT_EQ(image.size(), QSize(p.side, p.side)) << p.resource;
        EXPECT_EQ(image, QImage(p.resource).convertToFormat(image.format())) << p.resource;
    }
    EXPECT_TRUE(window::programPicture(":/aniframe/no-such.png").isNull());
    const QIcon icon =
        window::programIcon({":/aniframe/folder-open-16.png", ":/aniframe/folder-open-32.png",
                             ":/aniframe/no-such.png"});
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
}

// The arrow buttons paint as a button whose style sheet sets its padding to 0:
// the caption centred over the whole width inside the frame. In the Windows
// style, which draws the focus apart from the button, only the plain and
// focused states are compared: there a style sheet also drops the pressed
// button's shift and clips the disabled caption's etching, which this button
// leaves to the style.
TEST(Window, ArrowButtonsDrawAsWithNoPadding) {
    enum State { Plain, Focused, Down, Disabled };
    const struct {
        const char* style;
        std::vector<State> states;
    } cases[] = {{"Fusion", {Plain, Focused, Down, Disabled}}, {"Windows", {Plain, Focused}}};
    const QString usual = QApplication::style()->name();
    for (const auto& c : cases) {
        QStyle* style = QStyleFactory::create(c.style);
        ASSERT_NE(style, nullptr) << c.style;
        QApplication::setStyle(style);
        for (const char* caption : {">>>", "<<<"})
            for (State state : c.states) {
                QWidget top;
                top.resize(60, 80);
                top.setFocusPolicy(Qt::StrongFocus);
                QPushButton styled(caption, &top);
                styled.setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
                window::NarrowButton narrow(caption, &top);
                QFont tight = styled.font();
                tight.setLetterSpacing(QFont::AbsoluteSpacing, -1);
                int left = 0;
                for (QPushButton* b : {&styled, static_cast<QPushButton*>(&narrow)}) {
                    b->setFont(tight);
                    b->setAutoDefault(false);
                    b->setGeometry(left, 0, 17, 57); // as the design has them
                    left += 20;
                    b->setEnabled(state != Disabled);
                }
                // Away from the pointer, which would light up the button under it.
                QCursor::setPos(0, 0);
                top.move(200, 200);
                top.show();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
                // The focus is on the button drawn or on neither.
                auto picture = [state, &top](QPushButton& b) {
                    QWidget& focused = state == Focused ? b : top;
                    focused.setFocus();
                    EXPECT_TRUE(focused.hasFocus());
                    b.setDown(state == Down); // after the focus, whose loss lets go of it
                    return b.grab().toImage();
                };
                EXPECT_EQ(picture(narrow), picture(styled))
                    << c.style << " " << caption << " state " << state;
            }
    }
    QApplication::setStyle(usual);
}

// A whole session through real input events.
TEST(Window, SessionWithMouseAndKeyboard) {
    WindowFixture f({"cur32-4bit.cur", "cur32-8bit.cur"}, "icons");
    // Browse: the folder list shows the start folder and, inside it, "icons".
    auto* dirs = f.w<QListWidget>("Dir1");
    const auto icons = dirs->findItems("icons", Qt::MatchEndsWith);
    ASSERT_EQ(icons.size(), 1);
    const QPoint at = dirs->visualItemRect(icons.first()).center();
    QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, at); // a double-click starts as a click
    QTest::mouseDClick(dirs->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(f.form->Dir1.folderPath(), editor::fromPath(f.dir / "icons"));
    ASSERT_EQ(f.w<QListWidget>("File1")->count(), 2);

    f.clickItem("File1", "cur32-4bit.cur");
    EXPECT_NE(f.form->Picture1.pixel(0, 0), f.form->Picture1.background());
    f.click("Command1");
    f.clickItem("File1", "cur32-8bit.cur");
    f.click("Command1");
    EXPECT_EQ(f.w<QLineEdit>("Text1")->text(), "2");
    EXPECT_EQ(f.w<QLineEdit>("Text2")->text(), "01,02");
    EXPECT_EQ(f.w<QListWidget>("List1")->count(), 2);

    f.clickItem("List1", "cur32-4bit.cur");
    EXPECT_EQ(f.w<QLineEdit>("Text7")->text(), "5");
    auto* bar = f.w<QScrollBar>("VScroll1");
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Up); // the coordinate goes up by one
    EXPECT_EQ(f.w<QLineEdit>("Text7")->text(), "6");
    EXPECT_EQ(f.form->state.hotspotX[0], 6);

    // Start the preview; the stop click arrives while it plays.
    bool lockedWhilePlaying = false;
    QTimer::singleShot(0, [&] {
        lockedWhilePlaying =
            !f.w("Command1")->isEnabled() && f.w<QPushButton>("Command4")->text() == "Остановить";
        f.click("Command4");
    });
    f.click("Command4");
    EXPECT_TRUE(lockedWhilePlaying);
    EXPECT_EQ(f.w<QPushButton>("Command4")->text(), "Просмотреть");
    EXPECT_TRUE(f.w("Command1")->isEnabled());

    f.click("Command5");
    EXPECT_TRUE(f.messages.empty());
    // The output path "1.Ani" is relative: it lands in the start folder, not in "icons".
    formats::AniContent want;
    want.frames = {{f.dir / "icons" / "cur32-4bit.cur", formats::Hotspot{6, 7}},
                   {f.dir / "icons" / "cur32-8bit.cur", std::nullopt}}; // never clicked
    want.order = {1, 2};
    want.delays = {10, 10};
    ASSERT_TRUE(formats::writeAniFile(f.dir / "want.ani", want));
    EXPECT_EQ(readString(f.dir / "1.Ani"), readString(f.dir / "want.ani"));

    f.clickItem("List1", "cur32-4bit.cur");
    f.click("Command2");
    EXPECT_EQ(f.w<QListWidget>("List1")->count(), 1);
    EXPECT_TRUE(f.w<QListWidget>("List1")->selectedItems().isEmpty());
}

// The bars of a frame larger than 32 pixels reach its whole image, in the
// window as in the model; a frame of 32 pixels brings the usual range back.
TEST(Window, TheHotspotBarsFollowTheFramesSize) {
    WindowFixture f({"cur32-4bit.cur"});
    std::string big = readString(testing_support::fixture("ico256-png.ico"));
    big[formats::kIconTypeAt] = 2;
    big[formats::kHotspotXAt] = 100;
    big[formats::kHotspotYAt] = 120;
    testing_support::writeBytes(f.dir / "big.cur", big);
    f.form->folderContentsChanged();
    for (const char* name : {"big.cur", "cur32-4bit.cur"}) {
        f.clickItem("File1", name);
        f.click("Command1");
    }
    auto* x = f.w<QScrollBar>("VScroll1");
    auto* y = f.w<QScrollBar>("VScroll2");

    f.clickItem("List1", "big.cur");
    EXPECT_EQ(x->maximum(), 255);
    EXPECT_EQ(y->maximum(), 255);
    EXPECT_EQ(x->value(), 155);
    EXPECT_EQ(f.w<QLineEdit>("Text7")->text(), "100");
    EXPECT_EQ(f.w<QLineEdit>("Text8")->text(), "120");
    x->setFocus();
    QTest::keyClick(x, Qt::Key_Down); // one pixel, not to the old end of 31
    EXPECT_EQ(f.w<QLineEdit>("Text7")->text(), "99");
    EXPECT_EQ(f.form->state.hotspotX[0], 99);

    f.clickItem("List1", "cur32-4bit.cur");
    EXPECT_EQ(x->maximum(), 31);
    EXPECT_EQ(y->maximum(), 31);
    EXPECT_EQ(x->value(), 26);
    EXPECT_EQ(f.w<QLineEdit>("Text7")->text(), "5");
}

TEST(Window, RefusalsAppearAsMessages) {
    WindowFixture f({"cur32-4bit.cur"});
    f.clickItem("File1", "cur32-4bit.cur");
    f.click("Command1");
    QTest::keyClicks(f.w("Text3"), ",5");
    f.click("Command5");
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_TRUE(f.messages[0].contains("Файл не создан"));
    EXPECT_FALSE(std::filesystem::exists(f.dir / "1.Ani"));
}

// Texts typed the way users type them, in their locale, where the C
// library's decimal mark is a comma.
TEST(Window, TypedSequencesAreCheckedInTheUsersLocale) {
    const testing_support::LocaleScope russian("ru_RU.UTF-8");
    ASSERT_TRUE(russian.ok());
    struct Case {
        QString order, delays, mentioned;
    };
    const Case cases[] = {
        {"01", ".5", "«.5»"},                      // a fraction is no delay
        {"2,1", "5,9", "две цифры через запятую"}, // commas out of place
        {"01,01,01", "10,10 10", "Задержка, шаг 2"},
    };
    for (const Case& c : cases) {
        WindowFixture f({"cur32-4bit.cur"});
        f.clickItem("File1", "cur32-4bit.cur");
        f.click("Command1");
        for (auto [name, text] : {std::pair{"Text2", c.order}, {"Text3", c.delays}}) {
            f.w<QLineEdit>(name)->selectAll();
            QTest::keyClicks(f.w(name), text);
        }
        f.click("Command5");
        ASSERT_EQ(f.messages.size(), 1u) << c.delays.toStdString();
        EXPECT_TRUE(f.messages[0].contains(c.mentioned)) << f.messages[0].toStdString();
        EXPECT_FALSE(std::filesystem::exists(f.dir / "1.Ani"));
    }
}

// The folder list's first line is the drive's root; opening it goes there.
TEST(Window, TheRootFolderCanBeOpened) {
    WindowFixture f;
    auto* dirs = f.w<QListWidget>("Dir1");
    const QString root = toQString(f.form->Drive1.drive());
    ASSERT_EQ(dirs->item(0)->text(), root);
    const QPoint at = dirs->visualItemRect(dirs->item(0)).center();
    QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(dirs->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(toQString(f.form->Dir1.folderPath()), root);
    EXPECT_EQ(dirs->count() - 1, static_cast<int>(f.form->Dir1.subfolders().size()));
}

// Files dragged from a file manager onto the frame list, through Qt's own
// drag-and-drop events: the icons and cursors join it in the order dropped.
TEST(Window, FilesDroppedOnTheFrameListBecomeFrames) {
    WindowFixture f({"cur32-4bit.cur", "cur32-8bit.cur"});
    testing_support::writeBytes(f.dir / "notes.txt", "x");
    const std::string cyrillic = "\xEA\xF3\xF0\xF1\xEE\xF0.cur"; // "курсор" in Windows-1251
    std::filesystem::copy_file(f.dir / "cur32-4bit.cur", f.dir / cyrillic);
    // The URI list as a file manager writes it: every byte of a name that is
    // not plain ASCII percent-escaped.
    QByteArray uris;
    for (const std::string& name : {std::string("cur32-8bit.cur"), std::string("notes.txt"),
                                    std::string("cur32-4bit.cur"), cyrillic})
        uris += "file://" +
                QByteArray::fromStdString((f.dir / name).string()).toPercentEncoding("/") + "\r\n";
    // A NUL would make the system open "cur32-8bit.cur" under another name.
    uris += "file://" +
            QByteArray::fromStdString((f.dir / "cur32-8bit.cur").string()).toPercentEncoding("/") +
            "%00/evil.cur\r\n";
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), uris);

    QWidget* target = f.w<QListWidget>("List1")->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    // Offered a move (Shift held in a file manager), the list still only copies.
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    QApplication::processEvents(); // the frames join once the drop has ended

    auto* list = f.w<QListWidget>("List1");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "cur32-8bit.cur");
    EXPECT_EQ(list->item(2)->text(), "курсор.cur");
    EXPECT_EQ(f.w<QLineEdit>("Text2")->text(), "01,02,03");
    EXPECT_EQ(f.form->List2.itemText(2), editor::fromPath(f.dir / cyrillic));
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_TRUE(f.messages[0].startsWith("Пропущено 2 файла")) << f.messages[0].toStdString();

    f.clickItem("List1", "курсор.cur"); // the name that is not UTF-8 still opens
    EXPECT_EQ(f.w<QLineEdit>("Text7")->text(), "5");
}

// A message box shown inside the drop event would hold the drag source until
// the user closes it: the drop ends first, and the frames and the message
// come when the event loop turns.
TEST(Window, TheDropEndsBeforeItsMessageShows) {
    WindowFixture f({"cur32-4bit.cur"});
    testing_support::writeBytes(f.dir / "notes.txt", "x");
    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile(QString::fromStdString((f.dir / "notes.txt").string())),
         QUrl::fromLocalFile(QString::fromStdString((f.dir / "cur32-4bit.cur").string()))});
    bool dropReturned = false;
    std::vector<bool> returnedAtMessage;
    f.mainWindow.messageSink = [&](const QString&) { returnedAtMessage.push_back(dropReturned); };

    QWidget* target = f.w<QListWidget>("List1")->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    dropReturned = true;
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(returnedAtMessage.empty());

    QApplication::processEvents();
    EXPECT_EQ(returnedAtMessage, std::vector<bool>{true});
    EXPECT_EQ(f.w<QListWidget>("List1")->count(), 1);
}

// What appears on disk shows in both lists; the file selected and the folder
// line the keyboard is on stay where they are.
TEST(Window, TheListsShowWhatChangesOnDisk) {
    WindowFixture f({"cur32-4bit.cur"});
    std::filesystem::create_directory(f.dir / "b");
    const editor::Text start = f.form->Dir1.folderPath();
    f.form->Dir1.userOpen(editor::fromPath(f.dir / "b")); // and back: the folders as they stand
    f.form->Dir1.userOpen(start);
    auto* dirs = f.w<QListWidget>("Dir1");
    auto* files = f.w<QListWidget>("File1");
    f.clickItem("File1", "cur32-4bit.cur");
    dirs->setFocus();
    QTest::keyClick(dirs, Qt::Key_Down); // onto "b", not opened
    ASSERT_EQ(dirs->currentItem()->text().trimmed().toStdString(), "b");

    std::filesystem::copy_file(f.dir / "cur32-4bit.cur", f.dir / "a.ico");
    std::filesystem::create_directory(f.dir / "a");
    f.form->folderContentsChanged();
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->item(0)->text(), "a.ico");
    EXPECT_EQ(files->currentItem()->text(), "cur32-4bit.cur");
    EXPECT_TRUE(files->currentItem()->isSelected());
    EXPECT_EQ(dirs->item(dirs->count() - 2)->text().trimmed().toStdString(), "a");
    EXPECT_EQ(dirs->currentItem()->text().trimmed().toStdString(), "b");
}

TEST(Window, ClosingDuringThePreviewEndsIt) {
    WindowFixture f({"cur32-4bit.cur"});
    f.clickItem("File1", "cur32-4bit.cur");
    f.click("Command1");
    QTimer::singleShot(0, [&] { f.mainWindow.close(); });
    f.click("Command4"); // returns only when the preview has ended
    EXPECT_TRUE(f.form->isEnding());
}

} // namespace

namespace {

// Qt's own texts (context menus, message box buttons) are Russian.
TEST(Window, QtSpeaksRussian) {
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"),
              QStringLiteral("&Отменить действие"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
}

} // namespace

namespace {

// Broken files clicked in both lists and played in the preview leave the window working.
TEST(Window, MalformedFilesLeaveTheWindowWorking) {
    WindowFixture f({"cur32-4bit.cur"});
    std::vector<QString> names;
    for (const auto& e : std::filesystem::directory_iterator(ANIFRAME_FIXTURES)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("broken-", 0) == 0) {
            std::filesystem::copy_file(e.path(), f.dir / (name + ".cur"));
            names.push_back(QString::fromStdString(name + ".cur"));
        }
    }
    ASSERT_GE(names.size(), 8u);
    f.form->File1.showFolder(editor::fromPath(f.dir.path()));
    for (const QString& name : names) {
        f.clickItem("File1", name);
        f.click("Command1");
    }
    for (int row = 0; row < f.w<QListWidget>("List1")->count(); ++row) {
        auto* list = f.w<QListWidget>("List1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    QTimer::singleShot(0, [&] { f.click("Command4"); });
    f.click("Command4");
    EXPECT_EQ(f.w<QPushButton>("Command4")->text(), "Просмотреть");

    // Still usable: a good frame alone makes a good file.
    while (f.w<QListWidget>("List1")->count() > 0) {
        auto* list = f.w<QListWidget>("List1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        f.click("Command2");
    }
    f.clickItem("File1", "cur32-4bit.cur");
    f.click("Command1");
    f.click("Command5");
    EXPECT_TRUE(f.messages.empty());
    EXPECT_EQ(std::filesystem::file_size(f.dir / "1.Ani"), 84u + 16 + 766);
}

} // namespace

namespace {

TEST(Window, TheDriveListIsReadAfreshWhenOpened) {
    testing_support::TempDir mounts;
    const auto table = mounts / "mounts";
    const std::string root = "/dev/sda1 / ext4 rw 0 0\n";
    testing_support::writeBytes(table, root);
    WindowFixture f({}, "", table.string());
    auto* drives = f.w<QComboBox>("Drive1");
    ASSERT_EQ(drives->count(), 1);
    // A stick is plugged in while the program runs.
    testing_support::writeBytes(table, root + "/dev/sdb1 /media/me/USB\\040STICK vfat rw 0 0\n");
    drives->showPopup();
    ASSERT_EQ(drives->count(), 2);
    EXPECT_EQ(drives->itemText(1), "/media/me/USB STICK");
    EXPECT_EQ(drives->currentText(), "/") << "the drive shown stays";
    drives->hidePopup();
    // And it goes again.
    testing_support::writeBytes(table, root);
    drives->showPopup();
    EXPECT_EQ(drives->count(), 1);
    drives->hidePopup();
}

} // namespace

namespace {

TEST(Window, ProgramWritesShowWithoutComingBackAsUserActions) {
    WindowFixture f;
    int changes = 0;
    f.form->Text2.onChange = [&] { ++changes; };
    f.form->Text2.setText(U"01,02");
    EXPECT_EQ(f.w<QLineEdit>("Text2")->text(), "01,02");
    EXPECT_EQ(changes, 1) << "the model's own write, once";
    QTest::keyClicks(f.w("Text2"), ",03");
    EXPECT_EQ(changes, 4) << "one Change a typed key";
    EXPECT_EQ(f.form->Text2.text(), U"01,02,03");

    int moves = 0;
    f.form->VScroll1.onChange = [&] { ++moves; };
    f.form->VScroll1.setValue(10);
    EXPECT_EQ(f.w<QScrollBar>("VScroll1")->value(), 10);
    EXPECT_EQ(moves, 1);
}

} // namespace

namespace {

// "Папка", "привет.ico" and "Флешка" as archives and media made on Windows
// name them: Windows-1251 bytes, which are not UTF-8.
const std::string kFolder = "\xCF\xE0\xEF\xEA\xE0";
const std::string kFile = "\xEF\xF0\xE8\xE2\xE5\xF2.ico";

// What the lists show is for reading; the paths they open stay byte-exact.
TEST(Window, NamesInWindows1251ShowReadablyAndStillOpen) {
    WindowFixture f({"cur32-4bit.cur"}, kFolder);
    std::filesystem::rename(f.dir / kFolder / "cur32-4bit.cur", f.dir / kFolder / kFile);
    auto* dirs = f.w<QListWidget>("Dir1");
    const auto found = dirs->findItems("  Папка", Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1);
    const QPoint at = dirs->visualItemRect(found.first()).center();
    QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(dirs->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(editor::toPath(f.form->Dir1.folderPath()), f.dir / kFolder);
    EXPECT_TRUE(dirs->findItems("Папка", Qt::MatchEndsWith).size() == 1)
        << "the current folder shows readably too";

    f.clickItem("File1", "привет.ico");
    EXPECT_NE(f.form->Picture1.pixel(0, 0), f.form->Picture1.background());
    f.click("Command1");
    ASSERT_EQ(f.w<QListWidget>("List1")->count(), 1);
    EXPECT_EQ(f.w<QListWidget>("List1")->item(0)->text(), "привет.ico");
    EXPECT_EQ(editor::toPath(f.form->List2.itemText(0)), f.dir / kFolder / kFile);
}

// Opening a folder line hands the model the folder's exact path, whatever
// the line shows.
TEST(Window, EveryFolderLineOpensItsOwnPath) {
    WindowFixture f({}, kFolder + "/" + kFolder);
    auto* dirs = f.w<QListWidget>("Dir1");
    f.form->Dir1.userOpen(editor::fromPath(f.dir / kFolder / kFolder));
    ASSERT_GE(dirs->count(), 3);
    // From the bottom up: the current folder, its parent, the start folder.
    const std::vector<std::filesystem::path> levels = {f.dir / kFolder / kFolder, f.dir / kFolder,
                                                       f.dir.path()};
    for (int up = 0; up < static_cast<int>(levels.size()); ++up) {
        emit dirs->itemActivated(dirs->item(dirs->count() - 1 - up));
        EXPECT_EQ(editor::toPath(f.form->Dir1.folderPath()), levels[static_cast<std::size_t>(up)])
            << up;
        f.form->Dir1.userOpen(editor::fromPath(f.dir / kFolder / kFolder));
    }
}

TEST(QtPictureLoader, ReadsPicturesWhateverTheirNames) {
    testing_support::TempDir dir;
    const auto plain = dir / "plain.png", foreign = dir / "\xEF\xF0\xE8\xE2\xE5\xF2.png";
    std::filesystem::copy_file(testing_support::fixture("cur32-4bit.png"), plain);
    std::filesystem::copy_file(testing_support::fixture("cur32-4bit.png"), foreign);
    QtPictureLoader loader;
    const auto want = loader.load(plain);
    ASSERT_TRUE(want);
    EXPECT_EQ(want->width, 32);
    const auto got = loader.load(foreign);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->pixels, want->pixels);
}

// Only regular files are read: a pipe would wait for a writer forever, a
// folder is no picture.
TEST(QtPictureLoader, RefusesWhatIsNoRegularFile) {
    testing_support::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.png");
    QtPictureLoader loader;
    EXPECT_FALSE(loader.load(dir / "pipe.png"));
    EXPECT_FALSE(loader.load(dir / "folder.png"));
    EXPECT_FALSE(loader.load(dir / "missing.png"));
}

} // namespace

namespace {

// What the opened drive list holds is the model's: the window shows the
// drives the model has once it has been told that the list opens.
TEST(Window, OpeningTheDriveListShowsTheModelsDrives) {
    WindowFixture f;
    auto* drives = f.w<QComboBox>("Drive1");
    int opened = 0;
    f.form->Drive1.onDropDown = [&] {
        ++opened;
        f.form->Drive1.setDrives({U"/", U"/media/a", U"/media/b"});
    };
    drives->showPopup();
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(drives->count(), 3);
    EXPECT_EQ(drives->itemText(2), "/media/b");
    EXPECT_EQ(drives->currentText(), "/");
    drives->hidePopup();
}

} // namespace

namespace {

// The drive box shows the drive of the folder shown, whichever way that folder
// was opened, and choosing the drive it came from goes back.
TEST(Window, TheDriveBoxFollowsTheFolderList) {
    testing_support::TempDir mounts;
    testing_support::writeBytes(mounts / "mounts",
                                "/dev/sda1 / ext4 rw 0 0\n/dev/sda2 /home ext4 rw 0 0\n");
    WindowFixture f({}, "", (mounts / "mounts").string());
    auto* drives = f.w<QComboBox>("Drive1");
    ASSERT_EQ(drives->count(), 2);
    EXPECT_EQ(drives->currentText(), "/");
    const editor::Text start = f.form->Dir1.folderPath();
    f.form->Dir1.userOpen(U"/home");
    EXPECT_EQ(drives->currentText(), "/home");
    drives->setFocus();
    QTest::keyClick(drives, Qt::Key_Up);
    EXPECT_EQ(f.form->Dir1.folderPath(), start);
    EXPECT_EQ(drives->currentText(), "/");
}

// Drives named by mount points in Windows-1251, as a stick formatted on Windows
// may mount, are chosen by their exact path.
TEST(Window, ADriveIsChosenByItsExactPath) {
    testing_support::TempDir mounts;
    const std::string stick = "/media/\xD4\xEB\xE5\xF8\xEA\xE0"; // "Флешка"
    testing_support::writeBytes(mounts / "mounts",
                                "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 " + stick + " vfat rw 0 0\n");
    WindowFixture f({}, "", (mounts / "mounts").string());
    auto* drives = f.w<QComboBox>("Drive1");
    ASSERT_EQ(drives->count(), 2);
    EXPECT_EQ(drives->itemText(1), "/media/Флешка");
    EXPECT_EQ(drives->currentText(), "/");
    editor::Text chosen;
    f.form->Drive1.onChange = [&] { chosen = f.form->Drive1.chosen(); };
    drives->setFocus();
    QTest::keyClick(drives, Qt::Key_Down);
    EXPECT_EQ(editor::toUtf8(chosen), stick);
}

} // namespace
