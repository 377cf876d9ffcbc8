// The animation box's menu, which installs the animation as a pointer.
#include "pointer_menu.h"
#include "window_fixture.h"

#include <QMenu>
#include <QTimer>

using namespace window;
using window::testing::WindowFixture;

namespace {

// The Windows roles under the names of Russian mouse settings, in their order.
const QStringList kRoles = {
    "Основной режим",
    "Выбор справки",
    "Работа в фоновом режиме",
    "Занят",
    "Графическое выделение",
    "Выделение текста",
    "Рукописный ввод",
    "Недоступно",
    "Изменение вертикальных размеров",
    "Изменение горизонтальных размеров",
    "Изменение размеров по диагонали 1",
    "Изменение размеров по диагонали 2",
    "Перемещение",
    "Альтернативный выбор",
    "Выбор ссылки",
};

struct MenuFixture : WindowFixture {
    MenuFixture() : WindowFixture({"cur32-4bit.cur"}) {}
    QMenu& menu() { return mainWindow.pointerMenu()->menu(); }
    QMenu* roles() { return menu().findChild<QMenu*>("pointerRoles"); }
    bool opened() {
        const bool open = menu().isVisible();
        menu().hide();
        return open;
    }
    // Through the window system, as the desktop delivers it: Qt makes the
    // context menu event of a right button itself.
    void rightClick(const std::string& name) {
        QWidget* widget = w(name);
        const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
        QTest::mouseClick(widget->window()->windowHandle(), Qt::RightButton, {}, at);
    }
    void addFrame() {
        clickItem("File1", "cur32-4bit.cur");
        click("Command1");
    }
};

TEST(PointerMenu, OpensOnRightClickAndFromTheKeyboard) {
    MenuFixture f;
    f.addFrame();
    QWidget* box = f.w("Picture3");
    f.rightClick("Picture3");
    ASSERT_TRUE(f.menu().isVisible());
    ASSERT_EQ(f.menu().actions().size(), 1);
    EXPECT_EQ(f.menu().actions()[0]->text(), "Установить как указатель");
    ASSERT_NE(f.roles(), nullptr);
    QStringList shown;
    for (QAction* action : f.roles()->actions()) {
        shown.push_back(action->text());
        EXPECT_TRUE(action->isEnabled());
    }
    EXPECT_EQ(shown, kRoles);
    EXPECT_TRUE(f.opened());

    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(f.opened());
    QTest::keyClick(box, Qt::Key_Menu);
    EXPECT_TRUE(f.opened());
    QTest::keyClick(box, Qt::Key_F10); // F10 alone is no menu key
    EXPECT_FALSE(f.opened());
}

TEST(PointerMenu, NotOfferedDuringThePreviewAndAtRestWithoutFrames) {
    MenuFixture f;
    f.rightClick("Picture3");
    ASSERT_TRUE(f.menu().isVisible());
    EXPECT_FALSE(f.menu().actions()[0]->isEnabled());
    for (QAction* action : f.roles()->actions())
        EXPECT_FALSE(action->isEnabled());
    f.menu().hide();

    f.addFrame();
    bool openedWhilePlaying = true;
    QTimer::singleShot(0, [&] {
        f.rightClick("Picture3");
        openedWhilePlaying = f.opened();
        f.click("Command4"); // stop
    });
    f.click("Command4"); // returns when the preview has ended
    EXPECT_FALSE(openedWhilePlaying);
    f.rightClick("Picture3");
    EXPECT_TRUE(f.opened());
}

// A chosen role reaches the form, whose answer shows as a message.
TEST(PointerMenu, TheChoiceGoesToTheForm) {
    MenuFixture f; // its desktop has no folder for themes
    f.addFrame();
    f.rightClick("Picture3");
    ASSERT_NE(f.roles(), nullptr);
    f.roles()->actions()[3]->trigger();
    QApplication::processEvents();
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_TRUE(f.messages[0].startsWith("Указатель «Занят» не установлен"))
        << f.messages[0].toStdString();
}

} // namespace
