#pragma once

#include "text.h"

#include <QString>

namespace window {

// For showing only: bytes of names that are not UTF-8 show as Windows-1251,
// so a QString made here must never be turned back into a path.
inline QString toQString(const editor::Text& text) {
    return QString::fromStdU32String(editor::readableText(text));
}
inline editor::Text fromQString(const QString& text) {
    return text.toStdU32String();
}

} // namespace window
