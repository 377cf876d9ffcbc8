/*
 * The control model's behaviour: each setter compares, stores, calls `changed()` so an observer
 * can mirror the state, and for text, scroll value and folder also runs the Change handler, while
 * each `user*` entry point first checks `enabled()`. `DriveList` keeps no drive of its own: it
 * reads the drive from the `FolderList` that registered itself with it, and that list calls the
 * drive list's `changed()` whenever the folder moves. `FolderList` and `FileList` read the disk
 * through `FolderSource`, the first caching subfolders until the folder changes or is refreshed.
 * `FileList` filters names with `matchesPattern` and sorts them without regard to ASCII case.
 */
#include "controls.h"

#include "folder_source.h"

#include <algorithm>
#include <cmath>

namespace editor {

void Control::setEnabled(bool enabled) {
    // An equal write returns before the observer is told, so views see no redundant changes.
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    changed();
}

void TextBox::setText(const Text& text) {
    if (text == text_)
        return;
    text_ = text;
    // The observer is told before the Change handler runs, so the handler already sees a view that
    // matches the new text.
    changed();
    if (onChange)
        onChange();
}

void TextBox::userEdit(const Text& text) {
    if (!enabled())
        return;
    // The limit applies only when it is nonzero; with a limit of 3, typing "abcd" stores "abc". If
    // the cut text equals the current one, `setText` runs nothing.
    setText(maxLength_ && text.size() > maxLength_ ? text.substr(0, maxLength_) : text);
}

void Button::setCaption(const Text& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    changed();
}

void Button::userClick() {
    // A disabled button, or one without a handler, ignores the click entirely.
    if (enabled() && onClick)
        onClick();
}

void CheckBox::setCaption(const Text& caption) {
    // Unlike the button's caption, an equal caption still notifies the observer.
    caption_ = caption;
    changed();
}

void CheckBox::userClick() {
    if (!enabled())
        return;
    // Any nonzero value unticks, so the value stays 0 or 1 after a click.
    value_ = value_ ? 0 : 1;
    changed();
    if (onClick)
        onClick();
}

// Like any write but the value's, runs no handler: whoever changes the range
// writes the value it means next.
void ScrollBar::setRange(std::int16_t minimum, std::int16_t maximum) {
    minimum_ = minimum;
    // A maximum below the minimum is raised to it: `setRange(10, 5)` gives the range 10..10 and
    // moves the value to 10, telling only the observer.
    maximum_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, minimum_, maximum_);
    changed();
}

void ScrollBar::setValue(int value) {
    // Clamping is done in int before narrowing, so the cast cannot wrap; in a range of 0..100, 250
    // becomes 100.
    const auto v = static_cast<std::int16_t>(std::clamp<int>(value, minimum_, maximum_));
    if (v == value_)
        return;
    value_ = v;
    changed();
    if (onChange)
        onChange();
}

void ScrollBar::userMove(int value) {
    if (enabled())
        setValue(value);
}

Text ListBox::itemText(int index) const {
    if (index < 0 || index >= count())
        return {};
    return items_[static_cast<std::size_t>(index)];
}

void ListBox::addItem(const Text& text) {
    items_.push_back(text);
    // The new item is always appended, so it sits at the last index.
    lastAdded_ = count() - 1;
    changed();
}

void ListBox::removeItem(int index) {
    if (index < 0 || index >= count())
        return;
    items_.erase(items_.begin() + index);
    // Removing the selected item clears the selection; removing one above it shifts the selection
    // down by one so it still names the same item.
    if (selected_ == index)
        selected_ = -1;
    else if (selected_ > index)
        --selected_;
    // Keeps the last-added index inside the list; removing the only item leaves it at -1.
    if (lastAdded_ >= count())
        lastAdded_ = count() - 1;
    changed();
}

void ListBox::userSelect(int index) {
    // Indices outside the list are ignored, as is any selection while disabled.
    if (!enabled() || index < 0 || index >= count())
        return;
    selected_ = index;
    changed();
    if (onClick)
        onClick();
}

void ListBox::userDropFiles(std::vector<Text> paths) {
    if (!enabled())
        return;
    // The paths are stored before the handler runs, because the handler reads them through
    // `dropped()`.
    dropped_ = std::move(paths);
    if (onDragDrop)
        onDragDrop();
}

void DriveList::setDrives(std::vector<Text> drives) {
    drives_ = std::move(drives);
    changed();
}

Text DriveList::drive() const {
    // Empty until a folder list has registered itself and shown a folder.
    return folders_ && !folders_->folderPath().empty() ? folders_->drive() : Text();
}

namespace {

// Whether a folder lies on the drive whose root is `root`, as whole path parts:
// /homework is not on /home.
bool holds(const Text& root, const Text& folder) {
    // A prefix match alone is not enough: the match must also end at a path boundary. Root "/home"
    // holds "/home" and "/home/x" but not "/homework"; a root ending in '/' such as "/" holds
    // every folder that starts with it.
    if (folder.compare(0, root.size(), root) != 0)
        return false;
    return folder.size() == root.size() || root.back() == U'/' || folder[root.size()] == U'/';
}

} // namespace

Text DriveList::driveOf(const Text& folder) const {
    // The first drive is the fallback. Empty roots are skipped, and only a strictly longer root
    // that holds the folder replaces the best. With drives "/" and "/home", "/home/a" gives
    // "/home".
    Text best = drives_.empty() ? Text() : drives_.front();
    for (const Text& root : drives_)
        if (!root.empty() && root.size() > best.size() && holds(root, folder))
            best = root;
    return best;
}

void DriveList::userOpen() {
    if (enabled() && onDropDown)
        onDropDown();
}

void DriveList::userChoose(const Text& drive) {
    // Choosing the drive already shown runs nothing.
    if (!enabled() || drive == this->drive())
        return;
    // `chosen()` is set only while the handler runs, then cleared. The observer is told afterwards
    // either way, because the drive shown is read back from the folder, whether or not the handler
    // could open one.
    chosen_ = drive;
    if (onChange)
        onChange();
    chosen_.clear();
    // The view may show the choice; the drive shown is that of the folder.
    changed();
}

void FolderList::setFolderPath(const Text& path) {
    if (!folders_.canOpen(path))
        return;
    // The folder is remembered for its drive before the equality check, so reopening the shown
    // folder still records it.
    driveFolders_[drives_.driveOf(path)] = path;
    if (path == folder_)
        return;
    folder_ = path;
    // Dropping the cache makes `subfolders()` read the new folder. The drive list is told too,
    // since its `drive()` derives from this folder.
    subfolders_.reset();
    changed();
    drives_.changed();
    if (onChange)
        onChange();
}

void FolderList::refresh() {
    subfolders_.reset();
    changed();
}

const std::vector<Text>& FolderList::subfolders() const {
    // Read lazily on first request; the mutable cache lets a const accessor fill it.
    if (!subfolders_)
        subfolders_ = folders_.subfolders(folder_);
    return *subfolders_;
}

Text FolderList::currentFolderOf(const Text& drive) const {
    auto it = driveFolders_.find(drive);
    // A drive never visited yields its own root, since a drive is named by its root.
    return it != driveFolders_.end() ? it->second : drive;
}

void FolderList::userOpen(const Text& path) {
    if (enabled())
        setFolderPath(path);
}

void FileList::showFolder(const Text& folder) {
    if (list(folder))
        changed();
}

void FileList::refresh(const Text& folder) {
    // The name is captured before `list` resets the selection, and is then found again by name in
    // the new, re-sorted items.
    const Text selected = selectedFileName();
    if (!list(folder))
        return;
    const auto at = std::find(items_.begin(), items_.end(), selected);
    if (!selected.empty() && at != items_.end())
        selected_ = static_cast<int>(at - items_.begin());
    changed();
}

bool FileList::list(const Text& folder) {
    auto names = folders_.fileNames(folder);
    if (!names)
        return false;
    // Sorted as a user reads them: letters without regard to case. The keys
    // are made once, not in every comparison.
    std::vector<std::pair<Text, Text>> keyed;
    for (const Text& name : *names) {
        if (!matchesPattern(name, pattern_))
            continue;
        Text key = name;
        // Only ASCII A–Z are folded; other letters keep their case in the key.
        for (char32_t& c : key)
            if (c >= U'A' && c <= U'Z')
                c += U'a' - U'A';
        keyed.emplace_back(std::move(key), name);
    }
    // Pairs sort by key and then by the original name, so "A.cur" and "a.cur" share a key and
    // "A.cur" comes first.
    std::sort(keyed.begin(), keyed.end());
    items_.clear();
    items_.reserve(keyed.size());
    for (auto& [key, name] : keyed)
        items_.push_back(std::move(name));
    selected_ = -1;
    return true;
}

Text FileList::selectedFileName() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(items_.size()))
        return {};
    return items_[static_cast<std::size_t>(selected_)];
}

void FileList::userSelect(int index) {
    if (!enabled() || index < 0 || index >= static_cast<int>(items_.size()))
        return;
    selected_ = index;
    changed();
    if (onClick)
        onClick();
}

PictureBox::PictureBox(std::string name, Colour background)
    : Control(std::move(name)), background_(background) {
    pixels_.fill(background_);
}

void PictureBox::clear() {
    pixels_.fill(background_);
    changed();
}

void PictureBox::setPicture(const Picture& picture) {
    // Pictures wider or taller than 32 pixels are cropped. A smaller picture leaves the pixels
    // outside it as they were, and indices past the end of the picture's pixels are skipped.
    const int w = std::min(picture.width, kSide), h = std::min(picture.height, kSide);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const auto at =
                static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.width) +
                static_cast<std::size_t>(col);
            if (at < picture.pixels.size())
                pixels_[static_cast<std::size_t>(row * kSide + col)] = picture.pixels[at];
        }
    changed();
}

void PictureBox::setPointer(std::optional<Pointer> pointer) {
    // An equal pointer tells no observer.
    if (pointer == pointer_)
        return;
    pointer_ = std::move(pointer);
    changed();
}

void PictureBox::setRetainDrawing(bool retain) {
    // Always notifies, even when the flag does not change.
    retainDrawing_ = retain;
    changed();
}

void Label::setCaption(const Text& caption) {
    caption_ = caption;
    changed();
}

namespace {

char32_t folded(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

// '*' matches any run of characters, '?' any one character.
bool globMatch(std::u32string_view name, std::u32string_view pattern) {
    // `star` is the position of the last '*' seen and `mark` the name position it started
    // absorbing from, which allows backtracking without recursion. "*.cur" against "a.cur": '*'
    // first absorbs nothing, '.' fails on 'a', so the '*' retries absorbing "a" and the rest
    // matches.
    std::size_t n = 0, p = 0, star = std::u32string_view::npos, mark = 0;
    while (n < name.size()) {
        // '?' takes any one character; other pattern characters match with ASCII case folded,
        // including a literal compared against '*' in the name.
        if (p < pattern.size() && (pattern[p] == U'?' || folded(pattern[p]) == folded(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            star = p++;
            mark = n;
        } else if (star != std::u32string_view::npos) {
            // On a mismatch after a '*', the star absorbs one more name character and matching
            // resumes just past it.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool matchesPattern(const Text& name, const Text& patterns) {
    std::size_t start = 0;
    // `<=` lets the piece after a final ';' be tried as well. An empty pattern string gives one
    // empty pattern, which matches only an empty name. "*.cur;*.ani" tries "*.cur" and then
    // "*.ani".
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(U';', start);
        if (end == Text::npos)
            end = patterns.size();
        if (globMatch(name, std::u32string_view(patterns).substr(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace editor
