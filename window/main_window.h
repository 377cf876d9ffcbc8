#pragma once

#include "form1.h"
#include "form_design.h"
#include "platform.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace window {

class PointerMenu;
class UserListWidget;

// The program's one window. It shows the control model's state in real
// widgets and hands the user's actions to the model; it holds no state of
// its own beyond what the widgets display.
class MainWindow : public QWidget, public editor::WindowOps {
    Q_OBJECT
  public:
    MainWindow();

    // Creates the controls from the design table and binds them to the form.
    void bind(editor::Form1& form);
    // Shows the window centred on its screen, with the focus on the first control.
    void showCentred();

    QWidget* widget(const std::string& name) const;

    void pumpEvents() override;
    void waitForEvents(double seconds) override;
    void endProgram() override;
    void showMessage(const editor::Text& message) override;
    std::optional<std::size_t> askChoice(const editor::Text& message,
                                         const std::vector<editor::Text>& buttons) override;
    void showPainted(const editor::PictureBox& box) override;

    // Where messages go; a message box unless replaced (tests record them).
    std::function<void(const QString&)> messageSink;
    // Where messages with a choice of buttons go: the button pressed, or -1.
    std::function<int(const QString&, const QStringList&)> choiceSink;

    // The animation box's menu.
    PointerMenu* pointerMenu() const { return pointerMenu_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // One widget for one control of the model, bound both ways.
    QWidget* create(const editor::ControlDesign& design);
    QWidget* createDriveList(editor::DriveList& drives);
    QWidget* createFolderList(editor::FolderList& dir);
    template <typename List> UserListWidget* createUserList(List& list);
    QWidget* createTextBox(editor::TextBox& box);
    QWidget* createButton(editor::Button& button, bool narrow);
    QWidget* createCheckBox(editor::CheckBox& check);
    QWidget* createScrollBar(editor::ScrollBar& bar);
    QWidget* createPictureBox(editor::PictureBox& box);
    QWidget* createLabel(editor::Label& label);
    QWidget* createImage();

    editor::Form1* form_ = nullptr;
    std::map<std::string, QWidget*> widgets_;
    QWidget* firstFocus_ = nullptr; // first in the tab order that takes the focus
    PointerMenu* pointerMenu_ = nullptr;
};

// Twips to screen pixels.
constexpr int pixels(int twips) {
    return twips / editor::kTwipsPerPixel;
}

} // namespace window
