// The program as `aniframe` starts it, ending as soon as its window is shown.
#include "application_setup.h"
#include "editor_application.h"
#include "quit_when_shown.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    window::setUpApplication(app);
    aniframe::EditorApplication program;
    program.start();
    quitWhenShown(app);
    return app.exec();
}
