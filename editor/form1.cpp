#include "form1.h"

#include "form_design.h"
#include "text_functions.h"

namespace editor {

Form1::Form1(Platform p) : platform(p) {
    applyDesign();
    wireHandlers();
}

std::vector<Control*> Form1::allControls() {
    return {&Drive1,   &Dir1,     &File1,   &List1,    &List2,    &Command1, &Command2, &Command3,
            &Command4, &Command5, &Check1,  &Text1,    &Text2,    &Text3,    &Text4,    &Text5,
            &Text6,    &Text7,    &Text8,   &VScroll1, &VScroll2, &Picture1, &Picture2, &Picture3,
            &Label1,   &Label2,   &Label3,  &Label4,   &Label5,   &Label6,   &Label7,   &Label8,
            &Label9,   &Label10,  &Label11, &Image1};
}

Control* Form1::control(const std::string& name) {
    for (Control* c : allControls())
        if (c->name() == name)
            return c;
    return nullptr;
}

// Design-time texts and settings, set before any handler is wired, so that
// none runs for them.
void Form1::applyDesign() {
    for (const ControlDesign& d : form1Design().controls) {
        Control* c = control(d.name);
        if (auto* box = dynamic_cast<TextBox*>(c))
            box->setText(d.caption);
        else if (auto* button = dynamic_cast<Button*>(c))
            button->setCaption(d.caption);
        else if (auto* check = dynamic_cast<CheckBox*>(c))
            check->setCaption(d.caption);
        else if (auto* label = dynamic_cast<Label*>(c))
            label->setCaption(d.caption);
    }
    Text6.setMaxLength(2);
    VScroll1.setRange(0, kHotspotLimit);
    VScroll2.setRange(0, kHotspotLimit);
    File1.setPattern(U"*.Ico;*.Cur");
    // Browsing starts where the program was started, as the folder controls do on creation.
    const Text here = platform.folders.currentFolder();
    Drive1.setDrives(platform.folders.drives());
    Drive1.setDrive(platform.folders.driveOf(here));
    Dir1.setFolderPath(here);
    File1.showFolder(Dir1.folderPath());
}

void Form1::wireHandlers() {
    Drive1.onChange = [this] { Drive1_Change(); };
    Dir1.onChange = [this] { Dir1_Change(); };
    File1.onClick = [this] { File1_Click(); };
    List1.onClick = [this] { List1_Click(); };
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
    VScroll1.setValue(kHotspotLimit);
    VScroll2.setValue(kHotspotLimit);
    Picture1.setRetainDrawing(true);
    Picture2.setRetainDrawing(true);
    Picture3.setRetainDrawing(true);
    Text4.setEnabled(false);
    Text2.setText(U"");
    Text3.setText(U"");
    Command4.setEnabled(numericValue(Text1.text()) != 0);
}

} // namespace editor
