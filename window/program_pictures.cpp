#include "program_pictures.h"

#include "png_image.h"

#include <QPixmap>
#include <QResource>

namespace window {

QImage fromStraightRgba(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return QImage();
    // The conversion copies: the image must not hold on to the caller's bytes.
    const QImage straight(rgba.data(), width, height, width * 4, QImage::Format_RGBA8888);
    return straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage programPicture(const QString& resource) {
    // Held in the program itself: no copy, no file to open.
    const QByteArray bytes = QResource(resource).uncompressedData();
    // The program's pictures are small; the limit only keeps a mistake cheap.
    constexpr int kMaxSide = 256;
    const auto png = formats::decodePng({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                         static_cast<std::size_t>(bytes.size())},
                                        kMaxSide);
    return png ? fromStraightRgba(png->width, png->height, png->rgba) : QImage();
}

QIcon programIcon(std::initializer_list<QString> resources) {
    QIcon icon;
    for (const QString& resource : resources)
        if (const QImage picture = programPicture(resource); !picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}

} // namespace window
