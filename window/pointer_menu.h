#pragma once

#include "form1.h"

#include <QMenu>
#include <QObject>
#include <QPoint>

namespace window {

// The animation box's menu, which installs the animation as a pointer. It
// opens on a right-click, and on the menu key or Shift+F10 while the box has
// the focus; what it offers the form decides, and the choice goes to the form.
class PointerMenu : public QObject {
    Q_OBJECT
  public:
    PointerMenu(editor::Form1& form, QWidget* box);
    // Opens at that point of the box, when the form offers the menu now.
    bool open(QPoint at);
    QMenu& menu() { return menu_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rebuild();

    editor::Form1& form_;
    QWidget* box_;
    QMenu menu_;
};

} // namespace window
