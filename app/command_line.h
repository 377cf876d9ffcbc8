#pragma once

#include <QStringList>
#include <optional>

namespace aniframe {

// Names the application and its version, for the command line and the window.
void nameApplication();

// Answers --help and --version. The exit status when the command line alone
// settles the run, or nothing when the window should open. `arguments` must
// no longer hold Qt's own options unless `qtOptionsLeft` says so, in which
// case an unknown option is not yet an error.
std::optional<int> answerCommandLine(const QStringList& arguments, bool qtOptionsLeft);

} // namespace aniframe
