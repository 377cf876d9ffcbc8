// The smallest Qt Widgets program with one empty window: what start-up is held against.
#include "quit_when_shown.h"

#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    quitWhenShown(app);
    return app.exec();
}
