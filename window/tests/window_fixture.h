#pragma once

#include "editor_fakes.h"
#include "form1.h"
#include "main_window.h"
#include "qt_picture_loader.h"
#include "system_folders.h"
#include "test_files.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace window::testing {

// The real window on the offscreen platform, started in a folder of its own.
// Its clock moves only when the preview waits, so the preview's delays take no
// time: a user action queued with QTimer::singleShot(0, …) arrives at the
// preview's first pump.
struct WindowFixture {
    testing_support::TempDir dir;
    std::filesystem::path previous = std::filesystem::current_path();
    MainWindow mainWindow;
    editor::testing::FakePlatform fakes;
    platform::SystemFolders folders;
    QtPictureLoader pictures;
    std::unique_ptr<editor::Form1> form;
    std::vector<QString> messages;

    // Copies these fixtures into the start folder, or into a folder inside it.
    // The drives come from the mount table at that path.
    explicit WindowFixture(std::vector<std::string> fixtures = {},
                           const std::string& subfolder = "",
                           std::string mountTable = "/proc/self/mounts")
        : folders(std::move(mountTable)) {
        std::filesystem::create_directories(dir / subfolder);
        for (const auto& name : fixtures)
            std::filesystem::copy_file(testing_support::fixture(name),
                                       dir.path() / subfolder / name);
        std::filesystem::current_path(dir.path());
        form =
            std::make_unique<editor::Form1>(fakes.platform({.window = &mainWindow,
                                                            .folders = &folders,
                                                            .pictures = &pictures,
                                                            .frames = &formats::systemFrames()}));
        mainWindow.bind(*form);
        mainWindow.messageSink = [this](const QString& m) { messages.push_back(m); };
        form->Form_Load();
        mainWindow.showCentred();
        QApplication::processEvents();
    }
    ~WindowFixture() { std::filesystem::current_path(previous); }

    template <typename T = QWidget> T* w(const std::string& name) {
        auto* widget = qobject_cast<T*>(mainWindow.widget(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void click(const std::string& name) { QTest::mouseClick(w(name), Qt::LeftButton); }
    // Clicks the row of a list that shows this text.
    void clickItem(const std::string& list, const QString& text) {
        auto* view = w<QListWidget>(list);
        const auto found = view->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QRect rect = view->visualItemRect(found.first());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

} // namespace window::testing
