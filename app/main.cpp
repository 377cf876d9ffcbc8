#include "application_setup.h"
#include "command_line.h"
#include "editor_application.h"
#include "xcursor_command.h"

#include <QApplication>
#include <vector>

int main(int argc, char* argv[]) {
    // Converting needs no display, nor anything of Qt.
    if (auto status = aniframe::answerXcursorCommand(argc, argv))
        return *status;

    // --help and --version are answered before QApplication connects to a display, so
    // they work on a console without one. Qt's own options (-platform, -style) are not
    // known yet: a command line this parse rejects is parsed again once QApplication
    // has taken those out.
    {
        int coreArgc = argc;
        std::vector<char*> coreArgv(argv, argv + argc + 1);
        QCoreApplication core(coreArgc, coreArgv.data());
        aniframe::nameApplication();
        if (auto status = aniframe::answerCommandLine(QCoreApplication::arguments(), true))
            return *status;
    }

    QApplication app(argc, argv);
    aniframe::nameApplication();
    if (auto status = aniframe::answerCommandLine(QCoreApplication::arguments(), false))
        return *status;
    window::setUpApplication(app);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.aniframe.Aniframe"));
    aniframe::EditorApplication program;
    program.start();
    return app.exec();
}
