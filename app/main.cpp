#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Программа для создания анимационных курсоров для мыши"));
    window.setFixedSize(634, 365);
    window.show();
    return app.exec();
}
