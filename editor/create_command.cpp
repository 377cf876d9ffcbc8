#include "cp1251.h"
#include "create_messages.h"
#include "file_access.h"
#include "form1.h"
#include "form_design.h"
#include "icon_decoder.h"
#include "text_functions.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace editor {
namespace {

// A typed entry as a word of the file: a whole number from 0 that fits 32 bits.
std::optional<std::uint32_t> wholeWord(double value) {
    if (!(value >= 0 && value <= 4294967295.0) || value != std::floor(value))
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// The entry of a step as typed, with the separator after it when `length` is 3.
Text entryText(const Text& sequence, std::size_t step, std::size_t length = 2) {
    return sequence.substr(3 * (step - 1), length);
}

// An entry the parse reads as the number it shows: digits, blanks around
// them at most. ",5" would read as 0 and "ab" as 0.
bool plainNumber(const Text& entry) {
    const Text digits = trimBlanks(entry);
    return !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                          [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

// The first step whose entry is not followed by a comma where the next entry
// begins, or 0 when every separator stands in its place.
std::size_t misplacedSeparator(const Text& sequence) {
    for (std::size_t at = 2; at < sequence.size(); at += 3)
        if (sequence[at] != U',')
            return at / 3 + 1;
    return 0;
}

Refusal refuse(Refusal::Kind kind, std::size_t step = 0, Text entry = {}) {
    Refusal r;
    r.kind = kind;
    r.step = step;
    r.entry = std::move(entry);
    return r;
}

// The first step (from 1) that shows frame `frame`, or 0 when none does.
std::size_t firstStepOf(const std::vector<std::uint32_t>& order, std::size_t frame) {
    const auto at = std::find(order.begin(), order.end(), frame);
    return at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin()) + 1;
}

// A frame file the decoder reads no picture from: user32 crashes on such a
// frame, so it is not written. Files that cannot be read are left to the writer,
// which tells why.
bool holdsNoIcon(const std::filesystem::path& path) {
    const auto bytes = formats::readWholeFile(path, kMaxPreviewFile);
    if (!bytes)
        return bytes.error().kind == formats::Error::Kind::TooLarge;
    return !formats::holdsWholePicture(*bytes);
}

} // namespace

// Writes the animated cursor file. Everything is checked before the output is
// touched; a refusal or failure is told to the user and leaves an older file
// at the path as it was. Success is silent.
void Form1::Command5_Click() {
    Command5.setEnabled(false);
    if (auto content = checkedAnimation())
        writeAni(*content);
    Command5.setEnabled(true);
}

// What the create command writes, from the window as it stands: the counts,
// every parsed step, the information and every frame checked, in that order.
// A refusal is told to the user, and then there is nothing.
std::optional<formats::AniContent> Form1::checkedAnimation() {
    const double frames = numericValue(Text1.text());
    const std::size_t orders = parseSequence(Text2.text(), state.frameOrder);
    const std::size_t delays = parseSequence(Text3.text(), state.stepDelay);
    formats::AniContent content;
    auto refusal = checkSteps(frames, orders, delays, content);
    if (!refusal)
        refusal = checkInformation();
    if (refusal) {
        refusal->orders = orders;
        refusal->delays = delays;
        refusal->frames = frames;
        platform.window.showMessage(refusalMessage(*refusal));
        return std::nullopt;
    }
    if (auto refusal = gatherFrames(frames, content)) {
        platform.window.showMessage(refusalMessage(*refusal));
        return std::nullopt;
    }
    return content;
}

// Checks the counts and every parsed step, and gathers the steps as words.
std::optional<Refusal> Form1::checkSteps(double frames, std::size_t orders, std::size_t delays,
                                         formats::AniContent& content) {
    // The parse reads fixed places; a text whose commas stand elsewhere would
    // be read as other numbers than the user sees.
    if (const std::size_t step = misplacedSeparator(Text2.text()))
        return refuse(Refusal::Kind::OrderSeparator, step, entryText(Text2.text(), step, 3));
    if (const std::size_t step = misplacedSeparator(Text3.text()))
        return refuse(Refusal::Kind::DelaySeparator, step, entryText(Text3.text(), step, 3));
    if (orders != delays)
        return refuse(Refusal::Kind::CountsDiffer);
    if (frames < 1 || List2.count() < frames)
        return refuse(Refusal::Kind::NoFrames);
    if (orders == 0)
        return refuse(Refusal::Kind::NoSteps);
    if (Text5.text().empty())
        return refuse(Refusal::Kind::NoOutputPath);
    for (std::size_t i = 1; i <= orders; ++i) {
        const Text order = entryText(Text2.text(), i), delay = entryText(Text3.text(), i);
        const auto frame = wholeWord(state.frameOrder[i]);
        if (!plainNumber(order) || !frame || *frame < 1 || *frame > frames)
            return refuse(Refusal::Kind::OrderEntry, i, order);
        const auto hundredths = wholeWord(state.stepDelay[i]);
        if (!plainNumber(delay) || !hundredths)
            return refuse(Refusal::Kind::DelayEntry, i, delay);
        content.order.push_back(*frame);
        content.delays.push_back(*hundredths);
    }
    return std::nullopt;
}

// The information is written one byte a character: a character the file's
// code page lacks would be lost, so it is named instead. Only what is
// written counts: an unticked box writes none of it.
std::optional<Refusal> Form1::checkInformation() const {
    if (Check1.value() != 1)
        return std::nullopt;
    const Text missing = formats::missingFromWindows1251(Text4.text());
    if (missing.empty())
        return std::nullopt;
    return refuse(Refusal::Kind::InformationCharacters, 0, missing);
}

// Adds the frames and the information to the checked steps; a frame the
// decoder reads no picture from is refused.
std::optional<Refusal> Form1::gatherFrames(double frames, formats::AniContent& content) {
    for (int k = 0; k < static_cast<int>(frames); ++k) {
        const auto i = static_cast<std::size_t>(k);
        const std::filesystem::path path = toPath(List2.itemText(k));
        if (holdsNoIcon(path)) {
            Refusal r = refuse(Refusal::Kind::NotIconFrame, firstStepOf(content.order, i + 1),
                               List2.itemText(k));
            r.frames = static_cast<double>(i + 1);
            return r;
        }
        // Until the user sets a hotspot, the file's own is written: the bars
        // may show it clamped, or the file may not have been read at a click.
        std::optional<formats::Hotspot> hotspot;
        if (state.hotspotSet[i].any())
            hotspot = state.hotspotOf(i);
        content.frames.push_back({path, hotspot, state.hotspotSet[i]});
    }
    // Ticked or not decides alone, whether or not Text4 can be edited now.
    if (Check1.value() == 1)
        content.information = formats::toWindows1251(Text4.text());
    // What an opened file says besides its title stays with its frames, the
    // box ticked or not: the window shows none of it. Frames added or removed
    // make another animation, which it no longer describes.
    content.otherInfo = opener_.otherInfoFor(List2.items());
    return std::nullopt;
}

void Form1::writeAni(const formats::AniContent& content) {
    formats::AniWriter writer(platform.frames);
    formats::Status status = writer.beginAniFile(toPath(Text5.text()));
    if (status)
        status = writer.writeAniBody(content);
    if (status)
        status = writer.endAniFile();
    state.framesTotalBytes = static_cast<double>(writer.framesTotalBytes());
    if (!status)
        platform.window.showMessage(writeErrorMessage(status.error()));
}

void Form1::Check1_Click() {
    Text4.setEnabled(Check1.value() == 1);
}

// The information text always begins with the credit. An edit that would
// change it is undone whole, so that what the user wrote after it survives.
void Form1::Text4_Change() {
    const Text& text = Text4.text();
    if (text.size() >= kCredit.size() && text.compare(0, kCredit.size(), kCredit) == 0)
        information_ = text;
    else
        Text4.setText(information_);
}

} // namespace editor
