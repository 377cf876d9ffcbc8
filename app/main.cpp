#include "application_setup.h"
#include "editor_application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    window::setUpApplication(app);
    aniframe::EditorApplication program;
    program.start();
    return app.exec();
}
