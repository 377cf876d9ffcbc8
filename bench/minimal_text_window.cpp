// A minimal Qt Widgets program whose one window shows one line of text, so
// that it loads the fonts as every window with a caption must.
#include "quit_when_shown.h"

#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Выход"));
    window.show();
    quitWhenShown(app);
    return app.exec();
}
