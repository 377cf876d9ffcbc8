#pragma once

#include "form1.h"
#include "main_window.h"
#include "qt_picture_loader.h"
#include "steady_clock.h"
#include "system_folders.h"

namespace aniframe {

// The whole program: the window, the real clock, folders and picture loader,
// and the form bound to them.
class EditorApplication {
  public:
    EditorApplication();
    // Runs the load handler and shows the window.
    void start();
    window::MainWindow& mainWindow() { return window_; }
    editor::Form1& form() { return form_; }

  private:
    window::MainWindow window_;
    editor::SteadyClock clock_;
    editor::SystemFolders folders_;
    window::QtPictureLoader pictures_;
    editor::Form1 form_;
};

} // namespace aniframe
