#include "qt_picture_loader.h"

#include "controls.h"
#include "file_access.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace window {

std::optional<editor::Picture> QtPictureLoader::load(const std::filesystem::path& path) {
    // Opened by its bytes, as the folder lists named it: a QString file name
    // would not survive a name that is not UTF-8.
    const auto file = formats::readWholeFile(path, editor::kMaxPreviewFile);
    if (!file)
        return std::nullopt;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file->data()),
                                               static_cast<qsizetype>(file->size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The suffix is a hint for formats that their content does not give away;
    // the reader still looks at the content when the hint is wrong.
    QByteArray suffix = QByteArray::fromStdString(path.extension().string()).mid(1).toLower();
    QImageReader reader(&buffer, suffix);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // Only the top left corner is ever shown.
    const int side = editor::PictureBox::kSide;
    image = image.copy(0, 0, std::min(image.width(), side), std::min(image.height(), side))
                .convertToFormat(QImage::Format_ARGB32);
    editor::Picture picture{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            picture.pixels.push_back(formats::blend(
                static_cast<unsigned>(qRed(p)), static_cast<unsigned>(qGreen(p)),
                static_cast<unsigned>(qBlue(p)), static_cast<unsigned>(qAlpha(p)), background_));
        }
    return picture;
}

} // namespace window
