#pragma once

#include "ani_reader.h"
#include "ani_writer.h"
#include "controls.h"
#include "editor_state.h"
#include "form_design.h"
#include "frame_pointer.h"
#include "icon_decoder.h"
#include "open_animation.h"
#include "platform.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

struct Refusal;

// The window object: the editor state, the controls of the window as the
// control model holds them, and the handlers, each named after its control
// and event. Handlers are wired to the controls' events on construction.
class Form1 {
  public:
    explicit Form1(Platform platform);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    Platform platform;
    EditorState state;

    // The controls, named, placed and listed by the design table (form_design.cpp).
    DriveList Drive1;
    FolderList Dir1{platform.folders, Drive1};
    FileList File1{platform.folders};
    ListBox List1, List2;
    Button Command1, Command2, Command3, Command4, Command5;
    CheckBox Check1;
    TextBox Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8;
    ScrollBar VScroll1, VScroll2;
    PictureBox Picture1, Picture2, Picture3;
    Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11;
    ImageBox Image1;

    // Every control in the order of the design table, and one by its name
    // (nullptr when none has it).
    std::vector<Control*> allControls();
    Control* control(const std::string& name);

    // Start-up.
    void Form_Load();

    // Frame list.
    void Drive1_DropDown();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void List1_Click();
    void List1_DragDrop();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // Sequence fields.
    void Text1_Change();
    void Text2_Change();
    void Text6_Change();

    // Hotspot controls.
    void Text7_Change();
    void Text8_Change();
    void VScroll1_Change();
    void VScroll2_Change();

    // Animation preview.
    void Command4_Click();

    // Create command.
    void Command5_Click();
    void Check1_Click();
    void Text4_Change();

    // The animation box's menu, "Установить как указатель" with the Windows
    // pointer roles. It is not offered while the preview plays, and its
    // entries act only while there are frames.
    bool Picture3_MenuOffered() const { return !previewPlaying(); }
    bool Picture3_MenuEnabled() const { return List1.count() > 0; }
    // The roles' Russian names, in the menu's order.
    static std::vector<Text> pointerRoleNames();
    // Installs the animation, built as the create command would write it, as
    // the pointer of that role (its place in pointerRoleNames) in the user's
    // cursor theme kPointerTheme, then offers to turn the theme on.
    void Picture3_InstallPointer(std::size_t role);
    static inline const std::string kPointerTheme = "aniframe";
    static inline const Text kTurnThemeOnButton = U"Включить тему";
    static inline const Text kCloseButton = U"Закрыть";

    // Opens an animated cursor file: its frames are unpacked as files into a
    // new folder beside it, which the lists then show, and join the frame
    // list. Into an empty list it also brings its steps, its information and
    // its path as the output name. A refusal changes nothing; one message
    // tells it, or which delays were shortened.
    void openAnimation(const Text& path);
    // Appends a frame as the add button does, unless the list is full; true
    // when it was added.
    bool addFrame(const Text& name, const Text& path);

    // Files that List1_DragDrop opens as animations rather than adding them.
    static inline const Text kAnimationPattern = U"*.ani";

    // Files or folders appeared in the folder shown, or vanished from it.
    void folderContentsChanged();

    // The window is closing: a running preview ends at its next step.
    void programEnding() { ending_ = true; }
    bool isEnding() const { return ending_; }
    // Whether an animation preview is playing (its loop runs and is not stopped).
    bool previewPlaying() const { return Command4.caption() != kPreviewCaption; }

    // Decodes the file at state.sourcePath into the box that state.pictureTarget names.
    void zagico4();

    // The most frames the list takes.
    static constexpr int kMaxFrames = 99;
    // The largest hotspot coordinate the bars show for a frame of 32 pixels
    // or less; a larger frame's bars reach its whole image.
    static constexpr int kHotspotLimit = 31;

    // The controls that the preview disables while it plays, in order.
    std::vector<Control*> lockList();

  private:
    bool ending_ = false;
    // While the decoder shows a frame's hotspot on the bars, their handlers
    // only show it: a value the bars cannot hold must not replace the file's.
    bool showingHotspot_ = false;
    // The information text as it stood after its last accepted edit.
    Text information_ = kCredit;

    // Each feature beside the handlers keeps its own state and helpers in a
    // room of its own, which the handlers call.
    FramePointer framePointer_{state, Picture2, Picture3};
    AnimationOpener opener_{*this};

    void playPass(std::size_t steps);
    std::optional<Refusal> checkSteps(double frames, std::size_t orders, std::size_t delays,
                                      formats::AniContent& content);
    std::optional<Refusal> checkInformation() const;
    std::optional<formats::AniContent> checkedAnimation();
    std::optional<Refusal> gatherFrames(double frames, formats::AniContent& content);
    void writeAni(const formats::AniContent& content);
    void nameControls();
    void applyDesign();
    void showFolderFiles();
    void wireHandlers();
    PictureBox* targetBox();
    void takeHotspot(const formats::DecodedIcon& icon);
    void fitHotspotBars(const std::optional<formats::EntrySides>& sides);
    void showHotspot(double x, double y);
    void storeHotspot(std::size_t frame, bool x, double value);
};

// Parses a sequence text "XX,XX,XX…" into cells 1, 2, 3 … and returns the
// number of entries; cells above it keep what they held.
std::size_t parseSequence(const Text& text, std::vector<double>& cells);

// An entry of the order and delay texts: at least two characters, "0" put in
// front of a shorter one ("1" gives "01", "12" stays).
Text sequenceEntry(const Text& text);

} // namespace editor
