// The smallest Qt Widgets program with one empty window: what start-up is held against.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <time.h>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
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
