#pragma once

// Drives the window-independent editor with a script of user actions taken
// from a stream of bytes (a fuzzer's input, or a seeded random generator), and
// checks the editor's invariants after every action.
#include "editor_fakes.h"
#include "text_functions.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace editor::testing {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual bool exhausted() const = 0;
    virtual std::uint8_t next() = 0;
    int below(int n) { return n <= 0 ? 0 : next() % n; }
};

class SpanSource : public ByteSource {
  public:
    SpanSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool exhausted() const override { return at_ >= size_; }
    std::uint8_t next() override { return at_ < size_ ? data_[at_++] : 0; }

  private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

// The editor on fakes, browsing a folder of icon files and writing into a scratch folder.
struct ScriptedEditor : FakePlatform {
    Form1 form{platform()};
    std::filesystem::path icons, scratch;

    ScriptedEditor(const std::filesystem::path& iconFolder,
                   const std::filesystem::path& scratchFolder)
        : icons(iconFolder), scratch(scratchFolder) {
        folders.addRealFolder(icons);
        folders.addRealFolder(scratch);
        form.Form_Load();
        form.Dir1.userOpen(fromPath(icons));
        // The default output "1.Ani" is relative: keep it out of the caller's folder.
        form.Text5.userEdit(fromPath(scratch / "1.Ani"));
    }
};

// The first broken invariant, or the empty text.
inline std::string brokenInvariant(Form1& form) {
    const int frames = form.List1.count();
    if (form.List2.count() != frames)
        return "List1 and List2 differ in length";
    if (form.state.frameCount != frames)
        return "frameCount differs from List1";
    if (numericValue(form.Text1.text()) != frames)
        return "Text1 differs from List1";
    for (std::size_t i = static_cast<std::size_t>(frames); i < EditorState::kCells; ++i)
        if (form.state.hotspotX[i] != 0 || form.state.hotspotY[i] != 0 ||
            form.state.hotspotRead[i] != 0 || form.state.hotspotSet[i].any())
            return "a hotspot behind the last frame is not zero at " + std::to_string(i);
    const bool playing = form.previewPlaying();
    if (form.Text4.enabled() != (form.Check1.value() == 1) && !playing)
        return "Text4 does not follow Check1";
    if (form.List1.selectedIndex() >= 0) {
        const auto i = static_cast<std::size_t>(form.List1.selectedIndex());
        // The bars show the stored hotspot, clamped to their range, and the
        // boxes what the bars show.
        const double shownX = form.VScroll1.maximum() - form.VScroll1.value();
        const double shownY = form.VScroll2.maximum() - form.VScroll2.value();
        const auto clamped = [](double v, const ScrollBar& bar) {
            return std::clamp(v, 0.0, static_cast<double>(bar.maximum()));
        };
        if (form.state.hotspotRead[i] != 0 &&
            (clamped(form.state.hotspotX[i], form.VScroll1) != shownX ||
             clamped(form.state.hotspotY[i], form.VScroll2) != shownY))
            return "the selected frame's hotspot differs from what the bars show";
        if (numericValue(form.Text7.text()) != shownX || numericValue(form.Text8.text()) != shownY)
            return "a box differs from its bar";
    }
    for (Control* c : form.lockList()) {
        // Text4 follows Check1's tick, which acts during a preview too; outside
        // a preview Command5 follows the frame count.
        if (c == &form.Text4 || (!playing && c == &form.Command5))
            continue;
        if (c->enabled() == playing)
            return c->name() + (playing ? " enabled while the preview plays"
                                        : " disabled with no preview playing");
    }
    return {};
}

class EditorScript {
  public:
    EditorScript(ScriptedEditor& editor, ByteSource& source, int maxActions)
        : e_(editor), in_(source), left_(maxActions) {}

    // Runs the script; `check` runs after every action, also those that
    // arrive while the preview plays.
    void run(const std::function<void()>& check) {
        check_ = check;
        // User actions reach a playing preview through its pumps; once the
        // script is over, the user stops it.
        e_.window.onPump = [this](int) {
            if (more())
                act();
            else if (e_.form.previewPlaying())
                e_.form.Command4.userClick();
            check_();
        };
        while (more()) {
            act();
            check_();
        }
    }

  private:
    bool more() const { return left_ > 0 && !in_.exhausted(); }

    // Mostly short, but now and then several hundred characters: longer than
    // any array of steps.
    int textLength() { return in_.below(8) == 0 ? in_.below(256) * 2 : in_.below(13); }

    Text randomText() {
        static const Text alphabet = U"0123456789,,,.- +aZяЁ✓";
        Text t;
        for (int n = textLength(); n > 0; --n)
            t.push_back(
                alphabet[static_cast<std::size_t>(in_.below(static_cast<int>(alphabet.size())))]);
        return t;
    }

    // Order and delay texts that the create command accepts, more often than chance would.
    Text sequenceText(bool order) {
        Text t;
        const int frames = std::max(1, e_.form.List1.count());
        for (int n = textLength() / 2; n >= 0; --n) {
            const int v = order ? 1 + in_.below(frames) : in_.below(100);
            t += (t.empty() ? U"" : U",") + fromUtf8((v < 10 ? "0" : "") + std::to_string(v));
        }
        return t;
    }

    void act() {
        --left_;
        Form1& f = e_.form;
        TextBox* boxes[] = {&f.Text1, &f.Text2, &f.Text3, &f.Text4, &f.Text6, &f.Text7, &f.Text8};
        switch (in_.below(14)) {
        case 0:
            f.File1.userSelect(in_.below(static_cast<int>(f.File1.items().size()) + 1) - 1);
            break;
        case 1:
        case 2:
            f.Command1.userClick();
            break;
        case 3:
            f.Command2.userClick();
            break;
        case 4:
            f.List1.userSelect(in_.below(f.List1.count() + 1) - 1);
            break;
        case 5:
            (in_.below(2) ? f.VScroll1 : f.VScroll2).userMove(in_.below(40) - 4);
            break;
        case 6:
            boxes[in_.below(7)]->userEdit(randomText());
            break;
        case 7:
            (in_.below(2) ? f.Text2 : f.Text3).userEdit(sequenceText(in_.below(2)));
            break;
        case 8:
            f.Command4.userClick();
            break;
        case 9:
            f.Command5.userClick();
            break;
        case 10: {
            const std::filesystem::path outputs[] = {e_.scratch / "out.ani",
                                                     e_.scratch / "missing" / "x.ani", e_.scratch,
                                                     e_.scratch / "out.ani"};
            f.Text5.userEdit(fromPath(outputs[in_.below(4)]));
            break;
        }
        case 11:
            f.Check1.userClick();
            break;
        case 12:
            f.Drive1.userChoose(in_.below(2) ? U"/" : U"/media/usb");
            break;
        case 13:
            f.Dir1.userOpen(fromPath(in_.below(2) ? e_.icons : e_.scratch));
            break;
        }
    }

    ScriptedEditor& e_;
    ByteSource& in_;
    int left_;
    std::function<void()> check_;
};

} // namespace editor::testing
