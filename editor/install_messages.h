#pragma once

#include "error.h"
#include "text.h"

namespace editor {

// What the user is told about installing the animation as a pointer of the
// role named `role` in the cursor theme `theme`.
Text pointerInstalledMessage(const Text& role, const Text& theme);
// For a desktop without a way of its own to turn a theme on.
Text turnThemeOnByHandMessage(const Text& theme);
Text noThemesFolderMessage(const Text& role);
Text pointerNotInstalledMessage(const Text& role, const formats::Error& error);
Text themeNotTurnedOnMessage(const Text& theme, const formats::Error& error);

} // namespace editor
