#include "system_folders.h"

#include "file_access.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include <dirent.h>
#include <sys/stat.h>

namespace platform {
using editor::fromPath;
using editor::fromUtf8;
using editor::Text;
using editor::toPath;

namespace {

namespace fs = std::filesystem;

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// Mount tables write blanks and other special characters as a backslash and
// three octal digits. Anything else, a byte's worth or not, stays as it stands.
std::string unescapeMount(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
            isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            const int value =
                (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            if (value <= 0xFF) {
                out.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

// /home itself, and what is mounted below the folders where media go; whole
// path parts, so that /homework is not home.
bool browsable(const std::string& point) {
    if (point == "/home")
        return true;
    for (const std::string_view parent : {"/home/", "/media/", "/mnt/", "/run/media/"})
        if (point.size() > parent.size() && point.compare(0, parent.size(), parent) == 0)
            return true;
    return false;
}

// The next field of a line, fields parted by blanks or tabs; empty at its end.
std::string_view nextField(std::string_view& line) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return line = {};
    line.remove_prefix(start);
    const auto end = std::min(line.find_first_of(" \t"), line.size());
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end);
    return field;
}

} // namespace

// Read once at start and on each opening of the drive list: the table is cut
// into views rather than streams, whose first use costs more than the rest.
std::vector<std::string> browsableMounts(const std::string& table) {
    std::vector<std::string> out = {"/"};
    std::string_view rest = table;
    while (!rest.empty()) {
        const auto end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const std::string_view device = nextField(line);
        const std::string_view field = nextField(line);
        if (device.empty() || field.empty())
            continue;
        const std::string point = unescapeMount(std::string(field));
        if (browsable(point) && std::find(out.begin(), out.end(), point) == out.end())
            out.push_back(point);
    }
    std::sort(out.begin() + 1, out.end());
    return out;
}

SystemFolders::SystemFolders(std::string mountTable) : mountTable_(std::move(mountTable)) {}

// The kernel makes the table as it is read and gives its length as 0: it is
// read to its end.
std::vector<Text> SystemFolders::drives() {
    formats::InputFile in(mountTable_);
    std::string table;
    if (in.length()) {
        char buffer[4096];
        for (ssize_t got; (got = in.read(buffer, sizeof buffer)) > 0;)
            table.append(buffer, static_cast<std::size_t>(got));
    }
    std::vector<Text> out;
    for (const std::string& point : browsableMounts(table))
        out.push_back(fromUtf8(point));
    return out;
}

bool SystemFolders::canOpen(const Text& folder) {
    std::error_code ec;
    fs::directory_iterator it(toPath(folder), ec);
    return !ec;
}

namespace {

enum class EntryKind { Folder, File, Other };

// Each entry of a folder, but "." and "..", with what it is, links followed as
// the file managers follow them: the kind the folder's own listing tells, and
// a look at the entry only where it tells none or names a link. A folder of
// 20,000 files is read with no call a file. False when the folder cannot be
// opened; a failure part-way ends the listing with what was read.
template <typename Visit> bool eachEntry(const Text& folder, Visit visit) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(toPath(folder).c_str()), ::closedir);
    if (!dir)
        return false;
    const int fd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        EntryKind kind = entry->d_type == DT_DIR   ? EntryKind::Folder
                         : entry->d_type == DT_REG ? EntryKind::File
                                                   : EntryKind::Other;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st;
            if (::fstatat(fd, entry->d_name, &st, 0) == 0)
                kind = S_ISDIR(st.st_mode)   ? EntryKind::Folder
                       : S_ISREG(st.st_mode) ? EntryKind::File
                                             : EntryKind::Other;
        }
        visit(name, kind);
    }
    return true;
}

} // namespace

std::vector<Text> SystemFolders::subfolders(const Text& folder) {
    std::vector<Text> out;
    const Text prefix = folder.empty() || folder.back() == U'/' ? folder : folder + U'/';
    eachEntry(folder, [&](std::string_view name, EntryKind kind) {
        // Hidden folders stay hidden, as in the file managers users know.
        if (name[0] != '.' && kind == EntryKind::Folder)
            out.push_back(prefix + fromUtf8(name));
    });
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::vector<Text>> SystemFolders::fileNames(const Text& folder) {
    std::vector<Text> out;
    if (!eachEntry(folder, [&](std::string_view name, EntryKind kind) {
            if (kind == EntryKind::File)
                out.push_back(fromUtf8(name));
        }))
        return std::nullopt;
    return out;
}

Text SystemFolders::currentFolder() {
    std::error_code ec;
    auto here = fs::current_path(ec);
    return ec ? U"/" : fromPath(here);
}

} // namespace platform
