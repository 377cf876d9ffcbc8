#include "qt_picture_loader.h"

#include "controls.h"

#include <QImage>
#include <QImageReader>

namespace window {

std::optional<editor::Picture> QtPictureLoader::load(const std::filesystem::path& path) {
    QImageReader reader(QString::fromStdString(path.string()));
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
