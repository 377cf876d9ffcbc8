#pragma once

// For the start-up benchmark: once the event loop runs with the window shown,
// print the monotonic time in whole microseconds and quit. The program runs in
// the user's locale, where a fraction would be written with a comma.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <time.h>

inline void quitWhenShown(QApplication& app) {
    QTimer::singleShot(0, &app, [&app] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
        std::fflush(stdout);
        app.quit();
    });
}
