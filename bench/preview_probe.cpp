// The program's real window (offscreen) playing a preview with the order and
// delays given as arguments, stopped by a click after the given number of
// milliseconds. The frames are two fixtures, or the files named after a
// folder as further arguments. The mouse stands over the animation box, so
// the pointer plays too. Prints the CPU time and the wall time it took, in
// whole microseconds (the program's C library runs in the user's locale, and
// whole numbers read the same in every locale), then 1 when the window showed
// a frame's cursor under the mouse.
#include "application_setup.h"
#include "editor_application.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <charconv>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <time.h>

namespace {

long long microseconds(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}
long long wallNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return microseconds(t);
}
long long cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return microseconds(t);
}

void addFrame(editor::Form1& form, const editor::Text& name) {
    const auto& items = form.File1.items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == name)
            form.File1.userSelect(static_cast<int>(i));
    form.Command1.userClick();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    window::setUpApplication(app);
    if (argc < 4)
        return 2;
    int milliseconds = 0;
    const std::string length = argv[1];
    std::from_chars(length.data(), length.data() + length.size(), milliseconds);

    aniframe::EditorApplication program;
    program.start();
    editor::Form1& form = program.form();
    if (argc > 5) {
        form.Dir1.userOpen(editor::fromUtf8(argv[4]));
        for (int i = 5; i < argc; ++i)
            addFrame(form, editor::fromUtf8(argv[i]));
    } else {
        form.Dir1.userOpen(editor::fromUtf8(ANIFRAME_FIXTURES));
        addFrame(form, U"cur32-4bit.cur");
        addFrame(form, U"cur32-8bit.cur");
    }
    form.Text2.userEdit(editor::fromUtf8(argv[2]));
    form.Text3.userEdit(editor::fromUtf8(argv[3]));

    // The mouse comes over the box as the display would bring it.
    QWidget* box = program.mainWindow().widget("Picture3");
    QWindow* window = program.mainWindow().windowHandle();
    const QPointF local = box->mapTo(&program.mainWindow(), box->rect().center());
    const QPointF global = box->mapToGlobal(box->rect().center());
    QCursor::setPos(global.toPoint());
    QEnterEvent enter(local, local, global);
    QApplication::sendEvent(window, &enter);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QApplication::processEvents();
    bool framePointer = false;
    QTimer::singleShot(milliseconds, &app, [&] {
        framePointer = window && window->cursor().shape() == Qt::BitmapCursor;
        form.Command4.userClick();
    });
    const long long wall0 = wallNow(), cpu0 = cpuNow();
    form.Command4.userClick(); // returns once the stop click was handled and the pass ended
    std::printf("%lld %lld %d\n", cpuNow() - cpu0, wallNow() - wall0, framePointer ? 1 : 0);
    return 0;
}
