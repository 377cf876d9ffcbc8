/*
 * Builds an animated cursor from two fixture frames, with rate, sequence and information chunks,
 * and writes it under a Cyrillic name. It then drops the file as a local URL on the frame list
 * through Qt's drag-enter and drop events. The window's answer, checked in full, comes only after
 * the event loop turns.
 */
#include "cp1251.h"
#include "riff_builder.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

using window::testing::WindowFixture;
namespace riff = testing_support::riff;

namespace {

// Gives the row texts top to bottom, so that a whole list is compared at once.
QStringList rows(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// An animated cursor dropped on the frame list from a file manager opens:
// the window shows the folder of its frames, the frames, its steps, its
// information and its name as the output.
TEST(Window, AnAnimationDroppedOnTheFrameListOpens) {
    WindowFixture f;
    using namespace riff;
    const std::string cur = testing_support::readString(testing_support::fixture("cur32-4bit.cur"));
    const std::string ico = testing_support::readString(testing_support::fixture("ico16-1bit.ico"));
    const auto ani = f.dir / "Песочные часы.ani";
    // The sequence {1, 0, 1} counts frames from zero and shows from one as "02,01,02"; the rates
    // {6, 12, 30} show in two digits as "06,12,30".
    testing_support::writeBytes(
        ani, acon(anih(2, 3) + chunk("rate", words({6, 12, 30})) + chunk("seq ", words({1, 0, 1})) +
                  info(formats::toWindows1251(U"Часы"), "") + frames({cur, ico})));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(ani.string()))});

    QWidget* target = f.w<QListWidget>("List1")->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A refused enter would leave the drop with nothing to reach.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents(); // the drop is taken once it has ended

    EXPECT_EQ(rows(f.w<QListWidget>("List1")), (QStringList{"01.cur", "02.ico"}));
    EXPECT_EQ(rows(f.w<QListWidget>("File1")), (QStringList{"01.cur", "02.ico"}));
    // The frames are written out byte for byte into a folder named after the animation.
    EXPECT_EQ(testing_support::readString(f.dir / "Песочные часы" / "02.ico"), ico);
    EXPECT_EQ(f.w<QLineEdit>("Text1")->text(), "2");
    EXPECT_EQ(f.w<QLineEdit>("Text2")->text(), "02,01,02");
    EXPECT_EQ(f.w<QLineEdit>("Text3")->text(), "06,12,30");
    EXPECT_EQ(f.w<QLineEdit>("Text5")->text(), QString::fromStdString(ani.string()));
    EXPECT_TRUE(f.w<QCheckBox>("Check1")->isChecked());
    EXPECT_TRUE(f.w<QLineEdit>("Text4")->isEnabled());
    EXPECT_TRUE(f.w<QLineEdit>("Text4")->text().endsWith(": Часы"));
    EXPECT_TRUE(f.messages.empty());
}

} // namespace
