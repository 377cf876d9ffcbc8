#pragma once

class QApplication;

namespace window {

// The font, the Russian texts of Qt's own dialogs and menus, and the program's icon.
void setUpApplication(QApplication& app);

} // namespace window
