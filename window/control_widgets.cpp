#include "control_widgets.h"

#include "qt_text.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>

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

FolderListWidget::FolderListWidget(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (onUserOpen)
            onUserOpen(fromQString(item->data(Qt::UserRole).toString()));
    });
}

void FolderListWidget::mirror(const editor::Text& drive, const editor::Text& folder,
                              const std::vector<editor::Text>& inside) {
    const QSignalBlocker block(this);
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    const QString root = toQString(drive), current = toQString(folder);
    // The path from the drive's root down to the current folder, one line a level.
    QStringList levels = {root};
    QString rest = current.mid(root.size());
    QString path = root;
    for (const QString& part : rest.split('/', Qt::SkipEmptyParts)) {
        path = path.endsWith('/') ? path + part : path + '/' + part;
        levels << path;
    }
    int depth = 0;
    for (const QString& level : levels) {
        const QString name = depth == 0 ? level : level.section('/', -1);
        auto* item = new QListWidgetItem(open, QString(depth * 2, ' ') + name, this);
        item->setData(Qt::UserRole, level);
        ++depth;
    }
    setCurrentRow(count() - 1);
    for (const editor::Text& sub : inside) {
        const QString full = toQString(sub);
        auto* item =
            new QListWidgetItem(closed, QString(depth * 2, ' ') + full.section('/', -1), this);
        item->setData(Qt::UserRole, full);
    }
}

PictureWidget::PictureWidget(const editor::PictureBox& box, QWidget* parent)
    : QFrame(parent), box_(box) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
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
