#pragma once

#include "controls.h"
#include "editor_state.h"
#include "pointer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace editor {

// The mouse pointer over the frame preview and over the animation preview:
// the frame itself, at real size, with the hotspot it will have in the
// animation. Its images come from the decoding that paints the picture, so a
// click or a step reads and decodes its file once; a preview keeps each
// frame's image from the first step that shows it.
class FramePointer {
  public:
    FramePointer(const EditorState& state, PictureBox& framePreview, PictureBox& animationPreview)
        : state_(state), framePreview_(framePreview), animationPreview_(animationPreview) {}

    // Whether the pointer wants the image of the file painted now into the
    // box that `target` names: the frame preview's always, a preview step's
    // the first time its file is shown.
    bool wantsImage(std::int32_t target, const Text& path) const;
    // The first image of the file painted last; null when it gave none or no
    // pointer wants it.
    void setDecoded(std::shared_ptr<const formats::IconImage> image) {
        decoded_ = std::move(image);
    }

    // The frame at `frame` in the list, just painted, is the pointer over the
    // frame preview; no frame (-1): the ordinary pointer.
    void showFrame(int frame);
    // A bar moved the frame's hotspot: the pointer's tip follows.
    void moveFrame(std::size_t frame);
    // The step's frame, just painted from `path`, is the pointer over the animation.
    void showStep(std::size_t frame, const Text& path);
    // The preview has ended: the ordinary pointer, and its frames are let go.
    void endSteps();

  private:
    std::optional<Pointer> pointerOf(std::shared_ptr<const formats::IconImage> image,
                                     std::size_t frame) const;

    const EditorState& state_;
    PictureBox& framePreview_;
    PictureBox& animationPreview_;
    std::shared_ptr<const formats::IconImage> decoded_;
    // The frames the preview has shown, by path (null: a file that gave no image).
    std::map<Text, std::shared_ptr<const formats::IconImage>> stepImages_;
};

} // namespace editor
