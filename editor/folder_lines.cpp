/*
 * Builds the lines a folder list shows. First comes the drive's root, then one open line for each
 * part of the folder's path below it, then the subfolders inside it, one level deeper.
 * FolderList::lines feeds it the current drive, folder and subfolders.
 */
#include "folder_lines.h"

#include "controls.h"

namespace editor {
namespace {

// The last part of a path.
Text lastPart(const Text& path) {
    const auto slash = path.find_last_of(U'/');
    return slash == Text::npos ? path : path.substr(slash + 1);
}

} // namespace

std::vector<FolderLine> folderLines(const Text& drive, const Text& folder,
                                    const std::vector<Text>& inside) {
    std::vector<FolderLine> lines = {{drive, drive, 0, true}};
    Text path = drive;
    // The folder is taken to begin with the drive's text. For drive "/" and folder "/home/user",
    // the rest is "home/user", giving "home" (/home, depth 1) and "user" (/home/user, depth 2).
    const Text rest = folder.size() > drive.size() ? folder.substr(drive.size()) : U"";
    for (std::size_t start = 0; start < rest.size();) {
        std::size_t end = rest.find(U'/', start);
        if (end == Text::npos)
            end = rest.size();
        // Empty parts, from doubled or trailing slashes, add no line.
        if (end > start) {
            const Text part = rest.substr(start, end - start);
            // A slash is added only when the path does not already end in one, so root "/" gives
            // "/home", not "//home".
            path += (path.empty() || path.back() != U'/' ? U"/" : U"") + part;
            lines.push_back({part, path, lines.size(), true});
        }
        start = end + 1;
    }
    // Subfolders sit one level past the folder shown: after the three open lines above, they get
    // depth 3.
    const std::size_t depth = lines.size();
    for (const Text& sub : inside)
        lines.push_back({lastPart(sub), sub, depth, false});
    return lines;
}

std::vector<FolderLine> FolderList::lines() const {
    return folderLines(drive(), folder_, subfolders());
}

} // namespace editor
