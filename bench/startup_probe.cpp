// The program as `aniframe` starts it, ending as soon as its window is shown;
// prints the monotonic time at that moment.
#include "application_setup.h"
#include "editor_application.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <time.h>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    window::setUpApplication(app);
    window::EditorApplication editor;
    editor.start();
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
