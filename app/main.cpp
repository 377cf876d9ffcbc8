#include "application_setup.h"
#include "command_line.h"
#include "editor_application.h"
#include "install_commands.h"
#include "xcursor_command.h"

#include <QApplication>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    // Converting and installing need no display, nor anything of Qt.
    if (auto status = aniframe::answerXcursorCommand(argc, argv))
        return *status;
    if (auto status = aniframe::answerInstallCommands(argc, argv))
        return *status;

    // The command line is settled before QApplication connects to a display:
    // --help, --version and mistakes work on a console without one. Qt's own
    // options are left for QApplication.
    std::optional<std::string> file;
    {
        int coreArgc = argc;
        std::vector<char*> coreArgv(argv, argv + argc + 1);
        QCoreApplication core(coreArgc, coreArgv.data());
        aniframe::nameApplication();
        // The bytes as given: a name that is not valid text still names its file.
        const aniframe::Arguments ours =
            aniframe::withoutQtOptions(aniframe::Arguments(argv, argv + argc));
        if (auto status = aniframe::answerCommandLine(ours))
            return *status;
        file = aniframe::fileToOpen(ours);
    }

    QApplication app(argc, argv);
    aniframe::nameApplication();
    window::setUpApplication(app);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.aniframe.Aniframe"));
    aniframe::EditorApplication program;
    program.start();
    // Opened once the window is up, so that a message about it shows over the window.
    if (file) {
        QTimer::singleShot(0, &program.mainWindow(), [&program, path = *file] {
            program.form().openAnimation(editor::fromUtf8(path));
        });
    }
    return app.exec();
}
