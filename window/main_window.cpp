/*
 * Builds the program's one window from the form's design table and binds each control of the model
 * to a Qt widget in both directions. bind must run before showCentred: it creates every widget,
 * keeps it by design name for widget() and showPainted, sets the tab order and records the first
 * control to focus. Each create function installs an observer through follow, so the model pushes
 * its state into the widget, while the widget's user signals call the model's user methods. The
 * WindowOps methods let the model pump or wait for events, show messages, ask for a choice and end
 * the program.
 */
#include "main_window.h"

#include "control_widgets.h"
#include "pointer_menu.h"
#include "program_pictures.h"
#include "qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

namespace window {

using editor::ControlDesign;
using editor::ControlKind;

// No maximize hint and a fixed size taken from the design's client area, converted to pixels, so
// the window cannot be resized.
MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    const auto& design = editor::form1Design();
    setWindowTitle(toQString(design.title));
    setFixedSize(pixels(design.clientWidth), pixels(design.clientHeight));
    // The title of the window doubles as the title of every message box.
    messageSink = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    // Returns the index of the clicked caption: for captions Yes, No, Cancel, pressing No gives 1,
    // and Escape gives 2.
    choiceSink = [this](const QString& text, const QStringList& buttons) {
        QMessageBox box(QMessageBox::Information, windowTitle(), text, QMessageBox::NoButton, this);
        std::vector<QAbstractButton*> shown;
        for (const QString& caption : buttons)
            shown.push_back(box.addButton(caption, QMessageBox::AcceptRole));
        // Enter takes the first button; the last one closes, as Escape does.
        if (!shown.empty()) {
            // addButton with a caption makes a QPushButton, so this cast back from QAbstractButton
            // holds.
            box.setDefaultButton(static_cast<QPushButton*>(shown.front()));
            box.setEscapeButton(shown.back());
        }
        box.exec();
        // A box closed with no button clicked leaves clickedButton null, which is not in shown, so
        // the result is -1.
        const auto at = std::find(shown.begin(), shown.end(), box.clickedButton());
        return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
    };
}

QWidget* MainWindow::widget(const std::string& name) const {
    // An unknown name gives null; find, unlike operator[], adds no empty entry to the map.
    auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second;
}

void MainWindow::bind(editor::Form1& form) {
    // Set first: every create call below reads form_ to find its model control.
    form_ = &form;
    std::vector<const ControlDesign*> order;
    for (const ControlDesign& design : editor::form1Design().controls) {
        QWidget* w = create(design);
        w->setObjectName(QString::fromStdString(design.name));
        // Design sizes are in twips; pixels divides and truncates, so 375 twips at 15 per pixel
        // give 25 pixels.
        w->setGeometry(pixels(design.left), pixels(design.top), pixels(design.width),
                       pixels(design.height));
        if (!design.toolTip.empty())
            w->setToolTip(toQString(design.toolTip));
        if (!design.accessibleName.empty())
            w->setAccessibleName(toQString(design.accessibleName));
        if (design.view.hidden)
            w->hide();
        // A second design with the same name would replace the earlier widget in this map.
        widgets_[design.name] = w;
        // Only controls with a tab index whose widget can take the focus join the tab chain.
        if (design.tabIndex >= 0 && w->focusPolicy() != Qt::NoFocus)
            order.push_back(&design);
    }
    // Labels and the emblem lie beneath every other control.
    for (const ControlDesign& design : editor::form1Design().controls)
        if (design.kind == ControlKind::Label || design.kind == ControlKind::Image)
            widgets_[design.name]->lower();
    // Tab indices 2, 0 and 5 sort to 0, 2, 5; the loop below then links 0 to 2 and 2 to 5.
    std::sort(order.begin(), order.end(), [](const ControlDesign* a, const ControlDesign* b) {
        return a->tabIndex < b->tabIndex;
    });
    // Starting at 1 pairs each control with the one before it; with fewer than two there is
    // nothing to link.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(widgets_[order[i - 1]->name], widgets_[order[i]->name]);
    firstFocus_ = order.empty() ? nullptr : widgets_[order.front()->name];
}

// The frame geometry includes the window decorations, so the whole window is centred on the
// primary screen's free area. With no primary screen the window shows where Qt places it.
void MainWindow::showCentred() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    // Without a window manager a shown window takes the focus only when asked.
    activateWindow();
    if (firstFocus_)
        firstFocus_->setFocus(Qt::ActiveWindowFocusReason);
}

// Mirrors a control's enabled state and calls `sync` now and on every change.
template <typename Sync> void follow(editor::Control& control, QWidget* widget, Sync sync) {
    // Captures the control by reference and the widget by pointer: both must live as long as the
    // observer is set.
    auto update = [&control, widget, sync] {
        widget->setEnabled(control.enabled());
        sync();
    };
    control.setObserver(update);
    // The first call brings the new widget into line with the model before any change arrives.
    update();
}

// A kind the switch does not handle gets a plain empty widget, so bind always has a widget to
// place.
QWidget* MainWindow::create(const ControlDesign& design) {
    editor::Form1& f = *form_;
    switch (design.kind) {
    case ControlKind::DriveList:
        return createDriveList(design.in<editor::DriveList>(f));
    case ControlKind::FolderList:
        return createFolderList(design.in<editor::FolderList>(f));
    case ControlKind::FileList:
        return createUserList(design.in<editor::FileList>(f));
    case ControlKind::List: {
        auto& list = design.in<editor::ListBox>(f);
        UserListWidget* w = createUserList(list);
        // Only lists the design marks as taking drops get the handler; the others refuse drops.
        if (design.view.takesFileDrops) {
            w->acceptFileDrops(
                [&list](std::vector<editor::Text> paths) { list.userDropFiles(std::move(paths)); });
        }
        return w;
    }
    case ControlKind::TextBox:
        return createTextBox(design.in<editor::TextBox>(f));
    case ControlKind::Button:
        return createButton(design.in<editor::Button>(f), design.view.narrow);
    case ControlKind::CheckBox:
        return createCheckBox(design.in<editor::CheckBox>(f));
    case ControlKind::ScrollBar:
        return createScrollBar(design.in<editor::ScrollBar>(f));
    case ControlKind::PictureBox: {
        QWidget* w = createPictureBox(design.in<editor::PictureBox>(f));
        // The pointer menu is a QObject child of this one picture box and filters its events.
        if (design.name == "Picture3")
            pointerMenu_ = new PointerMenu(f, w);
        return w;
    }
    case ControlKind::Label:
        return createLabel(design.in<editor::Label>(f));
    case ControlKind::Image:
        return createImage();
    }
    return new QWidget(this);
}

QWidget* MainWindow::createDriveList(editor::DriveList& drives) {
    auto* w = new DriveComboBox(this);
    w->onOpen = [&drives] { drives.userOpen(); };
    // Rows stand for the model's drives by position: a shown name need not
    // spell its mount point back byte for byte.
    follow(drives, w, [&drives, w] {
        // The refill must emit no index signals. If the model's drive is not among the rows, the
        // first row added stays current.
        const QSignalBlocker block(w);
        w->clear();
        const auto& all = drives.drives();
        for (const editor::Text& d : all)
            w->addItem(toQString(d));
        const auto at = std::find(all.begin(), all.end(), drives.drive());
        if (at != all.end())
            w->setCurrentIndex(static_cast<int>(at - all.begin()));
    });
    // activated comes only from a user's choice, not from the refill above. The index is checked
    // against the model's drives because the rows stand for them by position.
    connect(w, &QComboBox::activated, this, [&drives](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < drives.drives().size()) {
            // Copied first, so the argument stays valid even if userChoose changes the model's
            // drive vector.
            const editor::Text chosen = drives.drives()[static_cast<std::size_t>(index)];
            drives.userChoose(chosen);
        }
    });
    return w;
}

QWidget* MainWindow::createFolderList(editor::FolderList& dir) {
    auto* w = new FolderListWidget(this);
    follow(dir, w, [&dir, w] { w->mirror(dir.lines()); });
    w->onUserOpen = [&dir](const editor::Text& path) { dir.userOpen(path); };
    return w;
}

// The file list and the plain lists: items, one selection, a Click per choice.
template <typename List> UserListWidget* MainWindow::createUserList(List& list) {
    auto* w = new UserListWidget(this);
    // The selection goes in with the items, so the widget can show both without reporting the
    // change back.
    follow(list, w, [&list, w] { w->mirror(list.items(), list.selectedIndex()); });
    w->onUserSelect = [&list](int row) { list.userSelect(row); };
    return w;
}

QWidget* MainWindow::createTextBox(editor::TextBox& box) {
    auto* w = new QLineEdit(this);
    // A maximum length of zero sets no limit and leaves Qt's default.
    if (box.maxLength())
        w->setMaxLength(static_cast<int>(box.maxLength()));
    follow(box, w, [&box, w] {
        const QString text = toQString(box.text());
        // Comparing first means the model echoing the user's own edit does not reset the text,
        // which would move the cursor and clear the undo history.
        if (w->text() != text) {
            const QSignalBlocker block(w);
            // An edit the model puts back leaves the cursor where the user was;
            // a box the user is not in gets its cursor at the end, as usual.
            const int cursor = w->cursorPosition();
            w->setText(text);
            if (w->hasFocus())
                w->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
        }
    });
    // textEdited fires only for the user's edits, not for the setText above, so the model never
    // hears its own text back.
    connect(w, &QLineEdit::textEdited, this,
            [&box](const QString& text) { box.userEdit(fromQString(text)); });
    return w;
}

QWidget* MainWindow::createButton(editor::Button& button, bool narrow) {
    // The arrow buttons are narrow: their caption needs the whole width, and
    // its three arrows set closer together than text would be.
    auto* w = narrow ? new NarrowButton(this) : new QPushButton(this);
    // With autoDefault off, a button with the focus does not become the default button for Enter.
    w->setAutoDefault(false);
    if (narrow) {
        QFont tight = w->font();
        // Each character moves one pixel closer to the next.
        tight.setLetterSpacing(QFont::AbsoluteSpacing, -1);
        w->setFont(tight);
    }
    follow(button, w, [&button, w] { w->setText(toQString(button.caption())); });
    connect(w, &QPushButton::clicked, this, [&button] { button.userClick(); });
    return w;
}

QWidget* MainWindow::createCheckBox(editor::CheckBox& check) {
    auto* w = new QCheckBox(this);
    follow(check, w, [&check, w] {
        const QSignalBlocker block(w);
        w->setText(toQString(check.caption()));
        // Only a value of 1 shows checked; any other value, such as 2, shows unchecked.
        w->setChecked(check.value() == 1);
    });
    // QCheckBox toggles itself on a click; the observer then sets the box to whatever value the
    // model chose.
    connect(w, &QCheckBox::clicked, this, [&check] { check.userClick(); });
    return w;
}

QWidget* MainWindow::createScrollBar(editor::ScrollBar& bar) {
    auto* w = new QScrollBar(Qt::Vertical, this);
    w->setFocusPolicy(Qt::StrongFocus);
    // The value also changes at once on arrow clicks, page clicks and keys.
    w->setTracking(false); // a dragged thumb sets the value where it is let go
    follow(bar, w, [&bar, w] {
        const QSignalBlocker block(w);
        w->setRange(bar.minimum(), bar.maximum());
        w->setValue(bar.value());
    });
    connect(w, &QScrollBar::valueChanged, this, [&bar, w](int value) {
        // The model may clamp or refuse the move: if it keeps 3 when the user moves to 7, the bar
        // is set back to 3 without signalling again.
        bar.userMove(value);
        const QSignalBlocker block(w);
        w->setValue(bar.value()); // the model may put the bar back
    });
    return w;
}

QWidget* MainWindow::createPictureBox(editor::PictureBox& box) {
    auto* w = new PictureWidget(box, this);
    // Set directly rather than through follow: the picture widget has no enabled state to mirror
    // and batches its own repaints.
    box.setObserver([w] { w->modelChanged(); });
    return w;
}

QWidget* MainWindow::createLabel(editor::Label& label) {
    auto* w = new QLabel(this);
    w->setWordWrap(true);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    follow(label, w, [&label, w] { w->setText(toQString(label.caption())); });
    return w;
}

QWidget* MainWindow::createImage() {
    auto* w = new QLabel(this);
    // A missing or unreadable resource gives a null image and leaves the label empty.
    w->setPixmap(QPixmap::fromImage(programPicture(QStringLiteral(":/aniframe/emblem.png"))));
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return w;
}

void MainWindow::pumpEvents() {
    // Runs the events already pending and returns without waiting for more.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A nested event loop sleeps until an event arrives, runs it, and ends when
// the time is up; quitting the application ends it at once.
void MainWindow::waitForEvents(double seconds) {
    QEventLoop loop;
    // Seconds become milliseconds and truncate, so 0.25 gives 250 and 0.0009 gives 0. A negative
    // wait is clamped to zero. The timer is tied to the loop, so it ends with it.
    QTimer::singleShot(std::max(0, static_cast<int>(seconds * 1000)), &loop, &QEventLoop::quit);
    loop.exec();
}

void MainWindow::endProgram() {
    // The form hears of the end before the window hides and the event loop is told to quit.
    if (form_)
        form_->programEnding();
    hide();
    QCoreApplication::quit();
}

void MainWindow::showMessage(const editor::Text& message) {
    messageSink(toQString(message));
}

std::optional<std::size_t> MainWindow::askChoice(const editor::Text& message,
                                                 const std::vector<editor::Text>& buttons) {
    QStringList captions;
    for (const editor::Text& caption : buttons)
        captions.push_back(toQString(caption));
    const int chosen = choiceSink(toQString(message), captions);
    // A box closed without a button maps to no choice.
    if (chosen < 0)
        return std::nullopt;
    return static_cast<std::size_t>(chosen);
}

void MainWindow::showPainted(const editor::PictureBox& box) {
    // repaint draws at once, unlike update, so each step of a painting preview shows before
    // control returns. A box with no widget is ignored.
    if (QWidget* w = widget(box.name()))
        w->repaint();
}

// Closing runs no handler; a preview that plays ends at its next step.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (form_)
        form_->programEnding();
    QCoreApplication::quit();
    // Accepted: the window closes even while the model is still running.
    event->accept();
}

} // namespace window
