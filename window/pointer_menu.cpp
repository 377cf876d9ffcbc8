/*
 * Offers a menu on the picture box that installs the animation as a pointer. The event filter
 * catches the box's context-menu and key events, and open asks the form whether the menu is
 * offered. When it is, rebuild makes the entries afresh and the menu pops up.
 */
#include "pointer_menu.h"

#include "qt_text.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

namespace window {

PointerMenu::PointerMenu(editor::Form1& form, QWidget* box)
    : QObject(box), form_(form), box_(box), menu_(box) {
    menu_.setObjectName(QStringLiteral("pointerMenu"));
    // The filter is installed once; from then on every event of the box passes eventFilter first.
    box_->installEventFilter(this);
}

void PointerMenu::rebuild() {
    // Rebuilt at each opening, so the enabled state and the role names are the form's as they
    // stand now.
    menu_.clear();
    QMenu* roles = menu_.addMenu(QStringLiteral("Установить как указатель"));
    roles->setObjectName(QStringLiteral("pointerRoles"));
    const bool enabled = form_.Picture3_MenuEnabled();
    roles->menuAction()->setEnabled(enabled);
    const std::vector<editor::Text> names = editor::Form1::pointerRoleNames();
    // The role's index in the name list is what reaches the form.
    for (std::size_t i = 0; i < names.size(); ++i) {
        QAction* action = roles->addAction(toQString(names[i]));
        action->setEnabled(enabled);
        // Queued, so that the menu has closed before the install shows its message.
        connect(
            action, &QAction::triggered, this, [this, i] { form_.Picture3_InstallPointer(i); },
            Qt::QueuedConnection);
    }
}

bool PointerMenu::open(QPoint at) {
    if (!form_.Picture3_MenuOffered())
        return false;
    rebuild();
    menu_.popup(box_->mapToGlobal(at));
    return true;
}

bool PointerMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_)
        return false;
    if (event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        // A mouse request opens at the click; a keyboard request opens at the box's centre.
        const QPoint at =
            e->reason() == QContextMenuEvent::Mouse ? e->pos() : box_->rect().center();
        open(at);
        // Consumed even when the form declines, so the box itself never sees the request.
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        // Shift alone: Ctrl+Shift+F10 does not match.
        const bool shiftF10 = e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier;
        if (e->key() == Qt::Key_Menu || shiftF10) {
            open(box_->rect().center());
            return true;
        }
    }
    return false;
}

} // namespace window
