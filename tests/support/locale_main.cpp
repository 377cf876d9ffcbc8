// The tests' entry: applies the locale of the environment to the C library,
// as QApplication does for the program, so the suite reads and writes
// numbers under the same conditions as its users (a decimal comma in ru_RU).
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
