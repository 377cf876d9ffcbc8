#include "open_animation.h"

#include "cp1251.h"
#include "file_access.h"
#include "form1.h"
#include "form_design.h"
#include "icon_decoder.h"
#include "open_messages.h"
#include "text_functions.h"

#include <algorithm>
#include <string>

namespace editor {
namespace {

// Far beyond 99 frames of the largest picture a preview reads.
constexpr std::uint64_t kMaxAnimationFile = std::uint64_t{256} << 20;
// Steps 1 to 100: the cells that hold them.
constexpr std::size_t kMaxSteps = EditorState::kCells - 1;
// The most that two digits of the delay text hold.
constexpr std::uint32_t kMaxDelay = 99;

// An entry of the order and delay texts.
Text twoDigits(std::uint32_t value) {
    return sequenceEntry(digitsOf(value));
}

bool isIcon(const std::vector<std::uint8_t>& frame) {
    return formats::sniffIcon(frame) == formats::IconKind::Icon;
}

// The frames as files numbered in order, each named for its kind.
std::vector<formats::NamedFile> frameFiles(const formats::AniAnimation& animation) {
    std::vector<formats::NamedFile> files;
    for (const auto& frame : animation.frames) {
        const std::string number = toUtf8(twoDigits(static_cast<std::uint32_t>(files.size() + 1)));
        files.push_back({number + (isIcon(frame) ? ".ico" : ".cur"), frame});
    }
    return files;
}

} // namespace

void Form1::openAnimation(const Text& path) {
    if (const Text message = opener_.open(path); !message.empty())
        platform.window.showMessage(message);
}

// A relative path is taken from the folder the program was started in.
std::filesystem::path AnimationOpener::absolutePath(const Text& path) const {
    const std::filesystem::path p = toPath(path);
    if (p.is_absolute())
        return p;
    return (toPath(form_.platform.folders.currentFolder()) / p).lexically_normal();
}

// Everything that can refuse the file is asked before anything changes; from
// the unpacking on nothing can fail.
Text AnimationOpener::open(const Text& given) {
    const std::filesystem::path path = absolutePath(given);
    const auto bytes = formats::readWholeFile(path, kMaxAnimationFile);
    if (!bytes)
        return unreadableAnimationMessage(path, bytes.error());
    const auto animation = formats::readAni(*bytes);
    if (!animation)
        return malformedAnimationMessage(path, animation.error());
    const auto listed = static_cast<std::size_t>(form_.List1.count());
    const auto frameLimit = static_cast<std::size_t>(Form1::kMaxFrames);
    if (listed + animation->frames.size() > frameLimit)
        return tooManyFramesMessage(path, animation->frames.size(), listed, frameLimit);
    if (animation->steps.size() > kMaxSteps)
        return tooManyStepsMessage(path, animation->steps.size(), kMaxSteps);

    const std::vector<formats::NamedFile> files = frameFiles(*animation);
    const auto folder =
        form_.platform.newFolders.create(path.parent_path(), path.stem().string(), files);
    if (!folder)
        return frameFolderMessage(folder.error());

    form_.Dir1.setFolderPath(fromPath(*folder));
    for (std::size_t k = 0; k < files.size(); ++k) {
        form_.addFrame(fromUtf8(files[k].name), fromPath(*folder / files[k].name));
        keepWrittenHotspot(listed + k, animation->frames[k]);
    }
    // Frames added to others are added as the add button adds them; only an
    // animation opened on its own brings its steps, information and name.
    if (listed > 0)
        return {};
    openedFrames_ = form_.List2.items();
    openedInfo_ = animation->otherInfo;
    form_.Text5.setText(fromPath(path));
    takeInformation(animation->title);
    return takeSteps(animation->steps);
}

namespace {

// Whether an icon's bytes where a cursor keeps its hotspot hold what an icon
// keeps there: one plane (or 0) and its first image's bits a pixel.
bool planeAndBitCounts(const std::vector<std::uint8_t>& bytes, formats::Hotspot h) {
    const auto images = formats::decodeIconImages(bytes);
    return h.x <= 1 && images && !images->empty() && h.y == images->front().bitCount;
}

} // namespace

// An icon has no hotspot; bytes other than zero where a cursor keeps one were
// put there by an earlier write, and are written back as they are. Unless they
// are the icon's own plane and bit counts, as other tools leave them: user32
// would take those for a hotspot outside the image, so the frame gets (0, 0).
void AnimationOpener::keepWrittenHotspot(std::size_t frame,
                                         const std::vector<std::uint8_t>& bytes) {
    if (frame >= EditorState::kCells || !isIcon(bytes))
        return;
    const auto hotspot = formats::firstHotspot(bytes);
    if (!hotspot || (hotspot->x == 0 && hotspot->y == 0) || planeAndBitCounts(bytes, *hotspot))
        return;
    EditorState& state = form_.state;
    state.hotspotX[frame] = hotspot->x;
    state.hotspotY[frame] = hotspot->y;
    state.hotspotRead[frame] = -1;
    state.hotspotSet[frame] = {true, true};
}

// The information is stored exactly when the file has it, and always begins
// with the credit. The box is ticked as the user ticks it, so that the text
// can be edited.
void AnimationOpener::takeInformation(const std::optional<std::string>& title) {
    if (form_.Check1.value() != (title ? 1 : 0))
        form_.Check1.userClick();
    if (!title)
        return;
    const Text text = fromStoredText(*title);
    form_.Text4.setText(text.starts_with(kCredit) ? text : kCredit + text);
}

// The file's steps as the order and delay texts; the message, when a delay
// did not fit.
Text AnimationOpener::takeSteps(const std::vector<formats::AniStep>& steps) {
    Text order, delays;
    std::size_t shortened = 0;
    for (const formats::AniStep& step : steps) {
        const Text separator = order.empty() ? U"" : U",";
        order += separator + twoDigits(step.frame + 1);
        delays += separator + twoDigits(std::min(step.delay, kMaxDelay));
        shortened += step.delay > kMaxDelay;
    }
    form_.Text2.setText(order);
    form_.Text3.setText(delays);
    return shortened ? shortenedDelaysMessage(shortened, kMaxDelay) : Text{};
}

std::vector<formats::InfoEntry>
AnimationOpener::otherInfoFor(const std::vector<Text>& frames) const {
    return frames == openedFrames_ ? openedInfo_ : std::vector<formats::InfoEntry>{};
}

} // namespace editor
