#pragma once

#include "text.h"

#include <string>
#include <vector>

namespace editor {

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

// A control's design-time settings. Places and sizes are in twips, 15 to the
// screen pixel, measured from the top left corner of the client area.
struct ControlDesign {
    std::string name;
    ControlKind kind;
    int left, top, width, height;
    int tabIndex; // -1: takes no focus
    Text caption; // caption or text
    Text toolTip;
};

struct FormDesign {
    Text title;
    int clientWidth, clientHeight;       // twips
    std::vector<ControlDesign> controls; // in tab order
};

const FormDesign& form1Design();
const ControlDesign& designOf(const std::string& name);

inline const Text kCredit = U"Создано редактором курсоров: ";

} // namespace editor
