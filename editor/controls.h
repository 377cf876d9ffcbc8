#pragma once

#include "folder_lines.h"
#include "picture.h"
#include "pointer.h"
#include "text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace editor {

class FolderSource;

// The control model: every control of the window as an object in memory.
//
// Writes from the program follow the event rules: writing a text box's text,
// a scroll bar's value or the folder list's folder with a different value runs
// the control's Change handler before the write returns; an equal write, and
// every other write, runs nothing. The user* entry points are the user's
// actions, called by the window or by tests; a disabled control ignores them.
class Control {
  public:
    explicit Control(std::string name = {}) : name_(std::move(name)) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const std::string& name() const { return name_; }
    // The window's controls take their names from the design table.
    void setName(std::string name) { name_ = std::move(name); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Told of every change of state, so that a view can mirror it.
    void setObserver(std::function<void()> observer) { observer_ = std::move(observer); }

  protected:
    void changed() const {
        if (observer_)
            observer_();
    }

  private:
    std::string name_;
    bool enabled_ = true;
    std::function<void()> observer_;
};

class TextBox : public Control {
  public:
    using Control::Control;
    const Text& text() const { return text_; }
    void setText(const Text& text);
    // 0: no limit. Limits what the user types, not what the program writes.
    std::size_t maxLength() const { return maxLength_; }
    void setMaxLength(std::size_t length) { maxLength_ = length; }

    void userEdit(const Text& text);
    std::function<void()> onChange;

  private:
    Text text_;
    std::size_t maxLength_ = 0;
};

class Button : public Control {
  public:
    using Control::Control;
    const Text& caption() const { return caption_; }
    void setCaption(const Text& caption);

    void userClick();
    std::function<void()> onClick;

  private:
    Text caption_;
};

class CheckBox : public Control {
  public:
    using Control::Control;
    const Text& caption() const { return caption_; }
    void setCaption(const Text& caption);
    // 1 when ticked, 0 when not.
    std::int16_t value() const { return value_; }

    // Ticks or unticks, then runs the Click handler.
    void userClick();
    std::function<void()> onClick;

  private:
    Text caption_;
    std::int16_t value_ = 0;
};

class ScrollBar : public Control {
  public:
    using Control::Control;
    std::int16_t value() const { return value_; }
    std::int16_t minimum() const { return minimum_; }
    std::int16_t maximum() const { return maximum_; }
    // A value outside the new range is taken to its nearer end, without
    // running the Change handler.
    void setRange(std::int16_t minimum, std::int16_t maximum);
    // Values outside the range are taken to its nearer end.
    void setValue(int value);

    void userMove(int value);
    std::function<void()> onChange;

  private:
    std::int16_t value_ = 0;
    std::int16_t minimum_ = 0;
    std::int16_t maximum_ = 0;
};

class ListBox : public Control {
  public:
    using Control::Control;
    int count() const { return static_cast<int>(items_.size()); }
    // -1 when no item is selected.
    int selectedIndex() const { return selected_; }
    // The empty text at an index that names no item.
    Text itemText(int index) const;
    int lastAddedIndex() const { return lastAdded_; }
    void addItem(const Text& text);
    void removeItem(int index);
    const std::vector<Text>& items() const { return items_; }

    // Selects an item and runs the Click handler.
    void userSelect(int index);
    std::function<void()> onClick;

    // Files dropped on the list, by their full paths (empty for an item that
    // names no local file); runs the DragDrop handler, which reads dropped().
    void userDropFiles(std::vector<Text> paths);
    const std::vector<Text>& dropped() const { return dropped_; }
    std::function<void()> onDragDrop;

  private:
    std::vector<Text> dropped_;
    std::vector<Text> items_;
    int selected_ = -1;
    int lastAdded_ = -1;
};

// The drives of the machine, as the editor last read them, and the one chosen.
class FolderList;

// Lists the drives (mount points) and shows the one that holds the folder list's
// folder: that drive is never kept apart from the folder, so the two cannot
// disagree, whichever way the folder was opened.
class DriveList : public Control {
  public:
    using Control::Control;
    const std::vector<Text>& drives() const { return drives_; }
    void setDrives(std::vector<Text> drives);
    // The drive of the folder shown, or the empty text before there is one.
    Text drive() const;
    // The listed drive that holds a folder: the one with the longest root
    // above it, or the first drive when none does.
    Text driveOf(const Text& folder) const;

    // Opening the drop-down runs the DropDown handler, which may read the
    // drives afresh; choosing another drive than the one shown runs the
    // Change handler, which reads the choice from chosen() and opens a folder
    // of that drive. A drive it cannot open leaves the drive shown as it was.
    void userOpen();
    void userChoose(const Text& drive);
    const Text& chosen() const { return chosen_; }
    std::function<void()> onDropDown;
    std::function<void()> onChange;

  private:
    friend class FolderList; // tells it when the folder shown changes
    std::vector<Text> drives_;
    const FolderList* folders_ = nullptr;
    Text chosen_;
};

// Shows one folder and the folders inside it; remembers the current folder of
// every drive.
class FolderList : public Control {
  public:
    FolderList(FolderSource& folders, DriveList& drives, std::string name = {})
        : Control(std::move(name)), folders_(folders), drives_(drives) {
        drives_.folders_ = this;
    }
    const Text& folderPath() const { return folder_; }
    // The drive that holds the folder shown.
    Text drive() const { return drives_.driveOf(folder_); }
    // Shows a folder. A folder that cannot be opened leaves the list as it
    // was; a change of the folder shown runs the Change handler.
    void setFolderPath(const Text& path);
    // The folder last shown on a drive, or the drive's root. A drive is named
    // by its root folder, so the two cannot share one entry point: choosing a
    // drive goes here, opening its root goes to the root.
    Text currentFolderOf(const Text& drive) const;
    // The folders inside the one shown, read the first time they are asked
    // for after it was shown or refreshed.
    const std::vector<Text>& subfolders() const;
    // What the view shows: the way down from the drive's root to the folder
    // shown, then the folders inside it.
    std::vector<FolderLine> lines() const;
    // Reads the folders inside again, after they changed on disk.
    void refresh();

    // Opening a folder (double-click in the view) runs the Change handler.
    void userOpen(const Text& path);
    std::function<void()> onChange;

  private:
    FolderSource& folders_;
    DriveList& drives_;
    Text folder_;
    mutable std::optional<std::vector<Text>> subfolders_;
    std::map<Text, Text> driveFolders_;
};

class FileList : public Control {
  public:
    explicit FileList(FolderSource& folders, std::string name = {})
        : Control(std::move(name)), folders_(folders) {}
    // Patterns separated by ";", "*" for any run of characters, case ignored.
    void setPattern(const Text& pattern) { pattern_ = pattern; }
    const Text& pattern() const { return pattern_; }
    // Lists the matching files of a folder, none selected. A folder that
    // cannot be read leaves the list as it was.
    void showFolder(const Text& folder);
    // Lists a folder again after files appeared in it or vanished, keeping the
    // selected name selected while it is listed.
    void refresh(const Text& folder);
    const std::vector<Text>& items() const { return items_; }
    int selectedIndex() const { return selected_; }
    // Empty when none is selected.
    Text selectedFileName() const;

    void userSelect(int index);
    std::function<void()> onClick;

  private:
    // Lists the matching names of a folder, none selected; false when it cannot be read.
    bool list(const Text& folder);

    FolderSource& folders_;
    Text pattern_;
    std::vector<Text> items_;
    int selected_ = -1;
};

// Places, sizes and painted points are given in twips; the window takes this
// many to one screen pixel, whatever the display.
inline constexpr int kTwipsPerPixel = 15;

// A framed drawing area of 32 × 32 screen pixels; points are given in twips,
// and what falls outside the area is not shown.
class PictureBox : public Control {
  public:
    static constexpr int kSide = 32;

    explicit PictureBox(std::string name = {}, Colour background = 0xFFFFFF);
    Colour background() const { return background_; }
    void clear();
    // Inline: a picture is painted a pixel a call.
    void plot(double x, double y, Colour colour) {
        constexpr double kExtent = kSide * kTwipsPerPixel;
        if (!(x >= 0 && x < kExtent && y >= 0 && y < kExtent))
            return;
        // Inside the area the points are whole twips or not; both floor the same way.
        const int col = static_cast<int>(x) / kTwipsPerPixel,
                  row = static_cast<int>(y) / kTwipsPerPixel;
        pixels_[static_cast<std::size_t>(row * kSide + col)] = colour;
        changed();
    }
    void setPicture(const Picture& picture);
    bool retainDrawing() const { return retainDrawing_; }
    void setRetainDrawing(bool retain);

    // The pointer over the box; none: the ordinary one.
    const std::optional<Pointer>& pointer() const { return pointer_; }
    void setPointer(std::optional<Pointer> pointer);

    Colour pixel(int col, int row) const {
        return pixels_.at(static_cast<std::size_t>(row * kSide + col));
    }
    const std::array<Colour, kSide * kSide>& pixels() const { return pixels_; }

  private:
    Colour background_;
    bool retainDrawing_ = false;
    std::array<Colour, kSide * kSide> pixels_;
    std::optional<Pointer> pointer_;
};

class Label : public Control {
  public:
    using Control::Control;
    const Text& caption() const { return caption_; }
    void setCaption(const Text& caption);

  private:
    Text caption_;
};

class ImageBox : public Control {
  public:
    using Control::Control;
};

// Glob matching of file names for the file list, ASCII letters without regard to case.
bool matchesPattern(const Text& name, const Text& patterns);

} // namespace editor
