#include "form1.h"
#include "text_functions.h"

#include <string>
#include <vector>

namespace editor {
namespace {

// A folder and a file name joined with the system's separator.
Text joinPath(const Text& folder, const Text& name) {
    return fromPath(toPath(folder) / toPath(name));
}

Text droppedFilesMessage(std::size_t notIcons, std::size_t beyondLimit) {
    const NounForms file{U"файл", U"файла", U"файлов"};
    const NounForms left{U"Пропущен ", U"Пропущено ", U"Пропущено "};
    const NounForms notAdded{U"Не добавлен ", U"Не добавлено ", U"Не добавлено "};
    Text out;
    if (notIcons)
        out = formAfter(notIcons, left) + counted(notIcons, file) +
              U" — кадрами могут быть только значки и курсоры (*.ico, *.cur), а открыть "
              U"можно анимацию (*.ani).";
    if (beyondLimit)
        out += (out.empty() ? U"" : U" ") + formAfter(beyondLimit, notAdded) +
               counted(beyondLimit, file) + U" — в списке уже " +
               counted(Form1::kMaxFrames, {U"кадр", U"кадра", U"кадров"}) + U".";
    return out;
}

} // namespace

// The drives are read when the user opens their list, so that media mounted
// since show up; the list keeps them until it is opened again.
void Form1::Drive1_DropDown() {
    Drive1.setDrives(platform.folders.drives());
}

void Form1::Drive1_Change() {
    // A drive that cannot be read leaves the folder, and so the drive shown, as it was.
    Dir1.setFolderPath(Dir1.currentFolderOf(Drive1.chosen()));
    showFolderFiles();
}

void Form1::Dir1_Change() {
    showFolderFiles();
}

// The file list shows the folder list's folder, which is followed on disk.
void Form1::showFolderFiles() {
    platform.folderWatch.watch(Dir1.folderPath());
    File1.showFolder(Dir1.folderPath());
}

void Form1::folderContentsChanged() {
    Dir1.refresh();
    File1.refresh(Dir1.folderPath());
}

void Form1::File1_Click() {
    if (trimBlanks(File1.selectedFileName()).empty())
        return;
    state.sourcePath = joinPath(Dir1.folderPath(), File1.selectedFileName());
    state.pictureTarget = FilePreview;
    zagico4();
}

void Form1::List1_Click() {
    if (trimBlanks(List1.itemText(List1.selectedIndex())).empty())
        return;
    state.sourcePath = List2.itemText(List1.selectedIndex());
    state.pictureTarget = FramePreview;
    zagico4();
    framePointer_.showFrame(List1.selectedIndex());
}

void Form1::Command1_Click() {
    if (File1.selectedFileName().empty())
        return;
    addFrame(File1.selectedFileName(), joinPath(Dir1.folderPath(), File1.selectedFileName()));
}

bool Form1::addFrame(const Text& name, const Text& path) {
    if (numericValue(Text1.text()) >= kMaxFrames)
        return false;
    List1.addItem(name);
    List2.addItem(path);
    state.frameCount = List1.lastAddedIndex() + 1;
    // The leading blank makes the text differ from the count shown, so Text1's
    // handler always runs and brings the order and delay texts along.
    Text1.setText(decimalText(List1.lastAddedIndex() + 1));
    state.frameCount = numericValue(Text1.text());
    return true;
}

// Files dropped on the frame list join it one by one, in the order dropped,
// as the add button adds them; an animation among them is opened. What is no
// icon, cursor or animation is left out, as is what comes after the 99th
// frame. All there is to tell goes into one message.
void Form1::List1_DragDrop() {
    const std::vector<Text> paths = List1.dropped();
    std::vector<Text> told;
    std::size_t notIcons = 0, beyondLimit = 0;
    for (const Text& path : paths) {
        const Text name = fromPath(toPath(path).filename());
        if (!name.empty() && matchesPattern(name, kAnimationPattern)) {
            if (Text message = opener_.open(path); !message.empty())
                told.push_back(std::move(message));
        } else if (name.empty() || !matchesPattern(name, File1.pattern())) {
            ++notIcons;
        } else if (!addFrame(name, path)) {
            ++beyondLimit;
        }
    }
    if (notIcons || beyondLimit)
        told.push_back(droppedFilesMessage(notIcons, beyondLimit));
    if (!told.empty()) {
        Text message = told.front();
        for (std::size_t i = 1; i < told.size(); ++i)
            message += U"\n" + told[i];
        platform.window.showMessage(message);
    }
}

void Form1::Command2_Click() {
    const int selected = List1.selectedIndex();
    if (selected <= -1)
        return;
    state.frameCount = numericValue(Text1.text()) - 1;
    Text1.setText(decimalText(numericValue(Text1.text()) - 1));
    state.frameCount = numericValue(Text1.text());
    // The frames behind the removed one move up, each with its hotspot and its
    // marks of whether that hotspot came from its file and was set by the
    // user; the last pass copies the empty position behind the old last frame.
    const auto last = static_cast<std::size_t>(state.frameCount);
    for (auto i = static_cast<std::size_t>(selected); i <= last && i + 1 < EditorState::kCells;
         ++i) {
        state.hotspotX[i] = state.hotspotX[i + 1];
        state.hotspotY[i] = state.hotspotY[i + 1];
        state.hotspotRead[i] = state.hotspotRead[i + 1];
        state.hotspotSet[i] = state.hotspotSet[i + 1];
    }
    List1.removeItem(selected);
    List2.removeItem(selected);
}

void Form1::Command3_Click() {
    ending_ = true;
    platform.window.endProgram();
}

} // namespace editor
