#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace window {

// Straight (not premultiplied) RGBA bytes, rows top to bottom, copied into an
// image of their own; a null image when the bytes are fewer than the size asks.
QImage fromStraightRgba(int width, int height, std::span<const std::uint8_t> rgba);

// The program's own pictures, PNG files among its resources, are decoded by the
// program's PNG reader. Qt's image reader would first load every image plug-in
// on the system to learn which one reads PNG: a tenth of the time to start.
QImage programPicture(const QString& resource);
// An icon of several sizes, one resource each.
QIcon programIcon(std::initializer_list<QString> resources);

} // namespace window
