#include <QApplication>
#include <gtest/gtest.h>

#include "application_setup.h"

// Window tests run on Qt's offscreen platform, so they need no display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    window::setUpApplication(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
