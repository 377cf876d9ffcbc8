#pragma once

#include "text.h"

#include <QString>

namespace window {

inline QString toQString(const editor::Text& text) {
    return QString::fromStdU32String(text);
}
inline editor::Text fromQString(const QString& text) {
    return text.toStdU32String();
}

} // namespace window
