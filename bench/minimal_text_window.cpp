// A minimal Qt Widgets program whose one window shows one line of text, so
// that it loads the fonts as every window with a caption must.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <time.h>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Выход"));
    window.show();
    QTimer::singleShot(0, [&] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%.6f\n",
                    static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9);
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}
