#pragma once

#include "controls.h"
#include "pointer_cursors.h"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <functional>

namespace window {

// A list that reports only the selections a user makes: a mouse click on an
// item, or a move of the current row with the keyboard. Qt also moves the
// current row when the widget takes the focus or loses the row before it;
// those changes are not the user's and are put back from the model.
class UserListWidget : public QListWidget {
    Q_OBJECT
  public:
    explicit UserListWidget(QWidget* parent = nullptr);
    // Shows these items with this one selected (-1: none), without reporting it.
    void mirror(const std::vector<editor::Text>& items, int selected);

    std::function<void(int)> onUserSelect;

    // Takes files dropped from a file manager and hands over their paths once
    // the drop has ended.
    void acceptFileDrops(std::function<void(std::vector<editor::Text>)> onDrop);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool keyboard_ = false;
    int selected_ = -1;
    std::function<void(std::vector<editor::Text>)> onDrop_;
};

// The folder list: shows the model's lines, indented, the way down to the
// current folder with open folders. Double-click or Enter opens one.
class FolderListWidget : public QListWidget {
    Q_OBJECT
  public:
    explicit FolderListWidget(QWidget* parent = nullptr);
    void mirror(const std::vector<editor::FolderLine>& lines);

    std::function<void(const editor::Text&)> onUserOpen;

  private:
    // The folder of each row. The rows show names for reading, which need
    // not spell the path back byte for byte.
    std::vector<editor::Text> paths_;
    QIcon open_, closed_; // made once: every folder shown uses them
    editor::Text folder_; // the folder shown
};

// The drive list: tells the model each time it opens, so that the model can
// read the drives afresh before they are shown.
class DriveComboBox : public QComboBox {
    Q_OBJECT
  public:
    using QComboBox::QComboBox;
    std::function<void()> onOpen;

  protected:
    void showPopup() override {
        if (onOpen)
            onOpen();
        QComboBox::showPopup();
    }
};

// A push button whose caption takes its whole width: the arrow buttons are
// narrower than the style's margins around a caption allow.
class NarrowButton : public QPushButton {
    Q_OBJECT
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture box: a sunken frame two pixels wide around a 32 × 32 drawing area
// that shows the model's pixels, with the model's pointer over it.
class PictureWidget : public QFrame {
    Q_OBJECT
  public:
    PictureWidget(const editor::PictureBox& box, QWidget* parent = nullptr);
    // The model's pixels or its pointer changed. A picture is painted a point
    // at a time: one repaint is asked for until it has been done.
    void modelChanged() {
        if (box_.pointer() != pointer_) {
            showPointer();
            return;
        }
        if (!repaintAsked_)
            update();
        repaintAsked_ = true;
    }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void showPointer();

    const editor::PictureBox& box_;
    bool repaintAsked_ = false;
    std::optional<editor::Pointer> pointer_; // the one shown
    PointerCursors cursors_;
};

} // namespace window
