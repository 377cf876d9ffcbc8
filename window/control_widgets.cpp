#include "control_widgets.h"

#include "program_pictures.h"
#include "qt_text.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>

namespace window {

UserListWidget::UserListWidget(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (onUserSelect)
            onUserSelect(row(item));
    });
    connect(this, &QListWidget::currentRowChanged, this, [this](int current) {
        if (keyboard_ && current >= 0 && current != selected_ && onUserSelect)
            onUserSelect(current);
    });
}

void UserListWidget::mirror(const std::vector<editor::Text>& items, int selected) {
    const QSignalBlocker block(this);
    bool same = count() == static_cast<int>(items.size());
    for (int i = 0; same && i < count(); ++i)
        same = item(i)->text() == toQString(items[static_cast<std::size_t>(i)]);
    if (!same) {
        clear();
        for (const editor::Text& text : items)
            addItem(toQString(text));
    }
    selected_ = selected;
    if (selected >= 0) {
        setCurrentRow(selected);
    } else {
        setCurrentRow(-1);
        clearSelection();
    }
}

void UserListWidget::keyPressEvent(QKeyEvent* event) {
    keyboard_ = true;
    QListWidget::keyPressEvent(event);
    keyboard_ = false;
}

void UserListWidget::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // Taking the focus selects nothing in the model; show the model's choice again.
    const QSignalBlocker block(this);
    if (selected_ < 0) {
        setCurrentRow(-1);
        clearSelection();
    }
}

void UserListWidget::acceptFileDrops(std::function<void(std::vector<editor::Text>)> onDrop) {
    onDrop_ = std::move(onDrop);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

namespace {

bool carriesFiles(const QMimeData* data) {
    return data && data->hasUrls();
}

// A "file:" URI's path as its bytes, or empty for any other URI.
editor::Text localPath(QByteArray uri) {
    static const QByteArray kLocal = "file://localhost/", kFile = "file:///";
    if (uri.startsWith(kLocal))
        uri.remove(0, kLocal.size() - 1);
    else if (uri.startsWith(kFile))
        uri.remove(0, kFile.size() - 1);
    else
        return {};
    const QByteArray bytes = QByteArray::fromPercentEncoding(uri);
    // A NUL would end the name early for the system: another file than shown.
    if (bytes.contains('\0'))
        return {};
    return editor::fromUtf8(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The dropped items' paths, empty for an item that names no local file. They
// are read from the URI list's own bytes: its percent escapes keep a name that
// is not UTF-8 exactly, where QUrl turns such bytes into U+FFFD.
std::vector<editor::Text> droppedPaths(const QMimeData& data) {
    std::vector<editor::Text> paths;
    for (QByteArray line : data.data(QStringLiteral("text/uri-list")).split('\n')) {
        line = line.trimmed();
        if (!line.isEmpty() && !line.startsWith('#'))
            paths.push_back(localPath(line));
    }
    return paths;
}

// Only the paths are kept: a source offered a move must not delete its files.
void acceptAsCopy(QDropEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace

void UserListWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (onDrop_ && carriesFiles(event->mimeData()))
        acceptAsCopy(event);
    else
        event->ignore();
}

void UserListWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (onDrop_ && carriesFiles(event->mimeData()))
        acceptAsCopy(event);
    else
        event->ignore();
}

void UserListWidget::dropEvent(QDropEvent* event) {
    if (!onDrop_ || !carriesFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    acceptAsCopy(event);
    // The drag source waits until this event returns: a message box that the
    // drop brings would hold it until the user closes the box. The paths are
    // taken now and handed over when the event loop turns.
    QTimer::singleShot(0, this, [this, paths = droppedPaths(*event->mimeData())]() mutable {
        onDrop_(std::move(paths));
    });
}

// The style's own button, with its caption centred on the whole area inside
// the frame instead of inside the margins: as a style sheet setting the padding
// to 0 draws it, but a style sheet costs a tenth of the time to start.
void NarrowButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const QRect inside = rect().adjusted(frame, frame, -frame, -frame);
    painter.save();
    painter.setClipRect(inside);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
    painter.restore();
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = inside;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

FolderListWidget::FolderListWidget(QWidget* parent)
    : QListWidget(parent), open_(programIcon({QStringLiteral(":/aniframe/folder-open-16.png"),
                                              QStringLiteral(":/aniframe/folder-open-32.png")})),
      closed_(programIcon({QStringLiteral(":/aniframe/folder-closed-16.png"),
                           QStringLiteral(":/aniframe/folder-closed-32.png")})) {
    // A line is one text line high; a screen with two device pixels to the
    // pixel takes the larger picture.
    setIconSize(QSize(16, 16));
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int at = row(item);
        if (onUserOpen && at >= 0 && at < static_cast<int>(paths_.size()))
            onUserOpen(paths_[static_cast<std::size_t>(at)]);
    });
}

void FolderListWidget::mirror(const std::vector<editor::FolderLine>& lines) {
    const QSignalBlocker block(this);
    std::size_t current = 0; // the folder shown: the last line on the way down
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].open)
            current = i;
    const editor::Text folder = current < lines.size() ? lines[current].path : editor::Text();
    // The line the keyboard is on stays while the same folder is shown again.
    const int row = currentRow();
    const editor::Text onLine =
        folder == folder_ && row >= 0 && row < static_cast<int>(paths_.size())
            ? paths_[static_cast<std::size_t>(row)]
            : editor::Text();
    folder_ = folder;
    clear();
    paths_.clear();
    for (const editor::FolderLine& line : lines) {
        new QListWidgetItem(line.open ? open_ : closed_,
                            QString(static_cast<int>(line.depth * 2), ' ') + toQString(line.name),
                            this);
        paths_.push_back(line.path);
    }
    setCurrentRow(static_cast<int>(current));
    const auto kept = std::find(paths_.begin(), paths_.end(), onLine);
    if (!onLine.empty() && kept != paths_.end())
        setCurrentRow(static_cast<int>(kept - paths_.begin()));
}

PictureWidget::PictureWidget(const editor::PictureBox& box, QWidget* parent)
    : QFrame(parent), box_(box) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
}

// Qt shows the cursor whenever the mouse is over the box, at once when it
// already is; the display server takes the image at its size as it can.
void PictureWidget::showPointer() {
    pointer_ = box_.pointer();
    if (pointer_) {
        setCursor(cursors_.cursorFor(*pointer_));
    } else {
        unsetCursor();
        cursors_.clear();
    }
}

void PictureWidget::paintEvent(QPaintEvent* event) {
    repaintAsked_ = false;
    QFrame::paintEvent(event);
    const int side = editor::PictureBox::kSide;
    QImage image(side, side, QImage::Format_RGB32);
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            const editor::Colour c = box_.pixel(col, row);
            image.setPixel(col, row,
                           qRgb(formats::redOf(c), formats::greenOf(c), formats::blueOf(c)));
        }
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawImage(contentsRect().topLeft(), image);
}

} // namespace window
