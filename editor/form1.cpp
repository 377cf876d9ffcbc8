/*
 * Builds the window. Every control is named from the design table and given its design-time text
 * and settings, and only after that are the handlers wired, so setting those texts runs no
 * handler. allControls and control walk the same table, so their order and names always match it.
 * Form_Load then sets the start values that the handlers rely on.
 */
#include "form1.h"

#include "form_design.h"
#include "text_functions.h"

namespace editor {

Form1::Form1(Platform p) : platform(p) {
    nameControls();
    applyDesign();
    wireHandlers();
}

// Each control takes its name from its row.
void Form1::nameControls() {
    for (const ControlDesign& d : form1Design().controls)
        d.member(*this).setName(d.name);
}

std::vector<Control*> Form1::allControls() {
    std::vector<Control*> out;
    for (const ControlDesign& d : form1Design().controls)
        out.push_back(&d.member(*this));
    return out;
}

// A linear search of the table; the first row with the name wins, and nullptr is returned when no
// row has it.
Control* Form1::control(const std::string& name) {
    for (const ControlDesign& d : form1Design().controls)
        if (d.name == name)
            return &d.member(*this);
    return nullptr;
}

// Design-time texts and settings, set before any handler is wired, so that
// none runs for them.
void Form1::applyDesign() {
    for (const ControlDesign& d : form1Design().controls) {
        switch (d.kind) {
        case ControlKind::TextBox:
            d.in<TextBox>(*this).setText(d.caption);
            break;
        case ControlKind::Button:
            d.in<Button>(*this).setCaption(d.caption);
            break;
        case ControlKind::CheckBox:
            d.in<CheckBox>(*this).setCaption(d.caption);
            break;
        case ControlKind::Label:
            d.in<Label>(*this).setCaption(d.caption);
            break;
        // Other kinds, such as lists, bars and pictures, take no caption from the table.
        default:
            break;
        }
    }
    Text6.setMaxLength(2);
    // The bars run from 0 to kHotspotLimit (31), which covers every pixel of a 32-pixel frame.
    VScroll1.setRange(0, kHotspotLimit);
    VScroll2.setRange(0, kHotspotLimit);
    File1.setPattern(U"*.Ico;*.Cur");
    // Browsing starts where the program was started, as the folder controls do on creation.
    const Text here = platform.folders.currentFolder();
    Drive1.setDrives(platform.folders.drives());
    Dir1.setFolderPath(here);
    // Fills the file list for the starting folder, with the *.Ico;*.Cur pattern already set above.
    showFolderFiles();
}

void Form1::wireHandlers() {
    Drive1.onDropDown = [this] { Drive1_DropDown(); };
    Drive1.onChange = [this] { Drive1_Change(); };
    Dir1.onChange = [this] { Dir1_Change(); };
    File1.onClick = [this] { File1_Click(); };
    List1.onClick = [this] { List1_Click(); };
    List1.onDragDrop = [this] { List1_DragDrop(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
    Command5.onClick = [this] { Command5_Click(); };
    Check1.onClick = [this] { Check1_Click(); };
    Text4.onChange = [this] { Text4_Change(); };
    Text1.onChange = [this] { Text1_Change(); };
    Text2.onChange = [this] { Text2_Change(); };
    Text6.onChange = [this] { Text6_Change(); };
    Text7.onChange = [this] { Text7_Change(); };
    Text8.onChange = [this] { Text8_Change(); };
    VScroll1.onChange = [this] { VScroll1_Change(); };
    VScroll2.onChange = [this] { VScroll2_Change(); };
}

void Form1::Form_Load() {
    state.hotspotRead.fill(0);
    // Both bars start at their end value, 31.
    VScroll1.setValue(kHotspotLimit);
    VScroll2.setValue(kHotspotLimit);
    Picture1.setRetainDrawing(true);
    Picture2.setRetainDrawing(true);
    Picture3.setRetainDrawing(true);
    // Text4 stays disabled until Check1_Click finds the box ticked.
    Text4.setEnabled(false);
    Text2.setText(U"");
    Text3.setText(U"");
    // The preview button starts enabled only when Text1 reads a nonzero frame count; an empty or
    // unreadable Text1 counts as zero only if numericValue returns 0 for it.
    Command4.setEnabled(numericValue(Text1.text()) != 0);
}

} // namespace editor
