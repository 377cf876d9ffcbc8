#pragma once

#include <QStringList>
#include <optional>

namespace aniframe {

// Names the application and its version, for the command line and the window.
void nameApplication();

// The command line without Qt's own options (-platform, -style, -display …) and
// their values, which QApplication takes for itself. Needs no display, so our
// own options can be answered before one is opened.
QStringList withoutQtOptions(const QStringList& arguments);

// Answers --help and --version and refuses what is not ours, from a command
// line that no longer holds Qt's own options. The exit status when the command
// line alone settles the run, or nothing when the window should open.
std::optional<int> answerCommandLine(const QStringList& arguments);

// The animation that a command line let through by answerCommandLine names
// (aniframe FILE.ani), or the empty text.
QString animationToOpen(const QStringList& arguments);

} // namespace aniframe
