#pragma once

#include "text.h"

#include <cstddef>
#include <vector>

namespace editor {

// A line of the folder list, as the view shows it.
struct FolderLine {
    Text name;         // what the line reads
    Text path;         // the folder it opens
    std::size_t depth; // indentation, in levels
    // On the way from the drive's root down to the folder shown (the folder
    // itself included), rather than inside it.
    bool open;

    friend bool operator==(const FolderLine&, const FolderLine&) = default;
};

// The lines of a folder list showing `folder` on `drive`: one for each level
// from the drive's root down to the folder, then one for each folder inside
// it. The last open line is the folder shown.
std::vector<FolderLine> folderLines(const Text& drive, const Text& folder,
                                    const std::vector<Text>& inside);

} // namespace editor
