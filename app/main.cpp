#include "application_setup.h"
#include "form1.h"
#include "main_window.h"
#include "qt_picture_loader.h"
#include "steady_clock.h"
#include "system_folders.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    window::setUpApplication(app);

    window::MainWindow mainWindow;
    editor::SteadyClock clock;
    editor::SystemFolders folders;
    window::QtPictureLoader pictures;
    editor::Form1 form({mainWindow, clock, folders, pictures});
    mainWindow.bind(form);
    form.Form_Load();
    mainWindow.showCentred();
    return app.exec();
}
