#pragma once

#include "ani_reader.h"
#include "text.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace editor {

class Form1;

// Opens an animated cursor file into a form: its frames are unpacked as files
// into a new folder beside it, which the lists then show, and join the frame
// list. Into an empty list it also brings its steps, its information and its
// path as the output name.
class AnimationOpener {
  public:
    explicit AnimationOpener(Form1& form) : form_(form) {}
    AnimationOpener(const AnimationOpener&) = delete;
    AnimationOpener& operator=(const AnimationOpener&) = delete;

    // A refusal changes nothing. Returns what there is to tell: why the file
    // was refused, or which delays were shortened; empty when nothing.
    Text open(const Text& path);
    // The INFO entries the window does not show (author, copyright, comment
    // …) of the animation last opened into an empty frame list, while
    // `frames` are exactly the frames unpacked from it, in that order; none
    // otherwise: frames added or removed make another animation.
    std::vector<formats::InfoEntry> otherInfoFor(const std::vector<Text>& frames) const;

  private:
    std::filesystem::path absolutePath(const Text& path) const;
    void keepWrittenHotspot(std::size_t frame, const std::vector<std::uint8_t>& bytes);
    void takeInformation(const std::optional<std::string>& title);
    Text takeSteps(const std::vector<formats::AniStep>& steps);

    Form1& form_;
    std::vector<formats::InfoEntry> openedInfo_;
    std::vector<Text> openedFrames_;
};

} // namespace editor
