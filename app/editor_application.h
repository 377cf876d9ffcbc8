#pragma once

#include "folder_watch.h"
#include "form1.h"
#include "main_window.h"
#include "qt_picture_loader.h"
#include "steady_clock.h"
#include "system_desktop_cursors.h"
#include "system_folders.h"

#include <QSocketNotifier>
#include <memory>

namespace aniframe {

// The whole program: the window, the real clock, folders, folder watch,
// picture loader and desktop cursors, and the form bound to them.
class EditorApplication {
  public:
    EditorApplication();
    // Runs the load handler and shows the window.
    void start();
    window::MainWindow& mainWindow() { return window_; }
    editor::Form1& form() { return form_; }

  private:
    void followFolders();

    window::MainWindow window_;
    platform::SteadyClock clock_;
    platform::SystemFolders folders_;
    platform::SystemFolderWatch folderWatch_;
    window::QtPictureLoader pictures_;
    platform::SystemDesktopCursors desktopCursors_;
    editor::Form1 form_;
    std::unique_ptr<QSocketNotifier> folderEvents_;
};

} // namespace aniframe
