#pragma once

// For the start-up benchmark: once the event loop runs with the window shown,
// print the monotonic time and quit.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <time.h>

inline void quitWhenShown(QApplication& app) {
    QTimer::singleShot(0, &app, [&app] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%.6f\n",
                    static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9);
        std::fflush(stdout);
        app.quit();
    });
}
