#pragma once

#include "controls.h"
#include "text.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace editor {

class Form1;

enum class ControlKind {
    DriveList,
    FolderList,
    FileList,
    Button,
    List,
    TextBox,
    CheckBox,
    ScrollBar,
    PictureBox,
    Label,
    Image
};

// The kind of control each class of the control model is.
template <typename T> struct KindOf;
template <>
struct KindOf<DriveList> : std::integral_constant<ControlKind, ControlKind::DriveList> {};
template <>
struct KindOf<FolderList> : std::integral_constant<ControlKind, ControlKind::FolderList> {};
template <> struct KindOf<FileList> : std::integral_constant<ControlKind, ControlKind::FileList> {};
template <> struct KindOf<Button> : std::integral_constant<ControlKind, ControlKind::Button> {};
template <> struct KindOf<ListBox> : std::integral_constant<ControlKind, ControlKind::List> {};
template <> struct KindOf<TextBox> : std::integral_constant<ControlKind, ControlKind::TextBox> {};
template <> struct KindOf<CheckBox> : std::integral_constant<ControlKind, ControlKind::CheckBox> {};
template <>
struct KindOf<ScrollBar> : std::integral_constant<ControlKind, ControlKind::ScrollBar> {};
template <>
struct KindOf<PictureBox> : std::integral_constant<ControlKind, ControlKind::PictureBox> {};
template <> struct KindOf<Label> : std::integral_constant<ControlKind, ControlKind::Label> {};
template <> struct KindOf<ImageBox> : std::integral_constant<ControlKind, ControlKind::Image> {};

// What the view does for a control beyond what its kind asks.
struct ViewSettings {
    bool hidden = false;         // held for the program only, never shown to the user
    bool takesFileDrops = false; // files dropped on it are handed to the model
    bool narrow = false;         // too narrow for a caption inside the style's margins
};

// A control's design-time settings, and the member of Form1 that it is: the
// one list of the window's controls. Places and sizes are in twips
// (kTwipsPerPixel to the screen pixel), measured from the top left corner of the client area.
struct ControlDesign {
    std::string name;
    ControlKind kind; // follows from the member's class, so it cannot disagree
    int left, top, width, height;
    int tabIndex; // -1: takes no focus
    Text caption; // caption or text
    Text toolTip;
    Control& (*member)(Form1&);
    // What a screen reader calls a control that shows no caption of its own:
    // the words of the label beside it, or what it holds.
    Text accessibleName;
    ViewSettings view;

    // The control in a form, as the class its kind names.
    template <typename T> T& in(Form1& form) const {
        if (kind != KindOf<T>::value)
            throw std::logic_error("the control " + name + " is of another kind");
        return static_cast<T&>(member(form));
    }
};

// The control that a member of Form1 is: lists of controls name them by
// member, so that a misspelt control does not compile.
template <auto Member> Control& controlIn(Form1& form) {
    return form.*Member;
}

struct FormDesign {
    Text title;
    int clientWidth, clientHeight;       // twips
    std::vector<ControlDesign> controls; // in tab order
};

const FormDesign& form1Design();
const ControlDesign& designOf(const std::string& name);

// The credit that always opens the information text.
inline const Text kCredit = U"Создано редактором курсоров: ";
// The preview button's caption while nothing plays, and while the preview plays.
inline const Text kPreviewCaption = U"Просмотреть";
inline const Text kStopCaption = U"Остановить";

} // namespace editor
