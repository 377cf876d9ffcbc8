#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace aniframe {

// Names the application and its version, for the command line and the window.
void nameApplication();

// The arguments as the system gave them, byte for byte: a file's name need
// not be text in any encoding.
using Arguments = std::vector<std::string>;

// The command line without Qt's own options (-platform, -style, -display …) and
// their values, which QApplication takes for itself. Needs no display, so our
// own options can be answered before one is opened.
Arguments withoutQtOptions(const Arguments& arguments);

// Answers --help and --version and refuses what is not ours, from a command
// line that no longer holds Qt's own options. The exit status when the command
// line alone settles the run, or nothing when the window should open.
std::optional<int> answerCommandLine(const Arguments& arguments);

// The file that a command line let through by answerCommandLine names
// (aniframe FILE), byte for byte, or nothing. Any name will do: a file manager
// that knows an animation by its content passes names without ".ani".
std::optional<std::string> fileToOpen(const Arguments& arguments);

} // namespace aniframe
