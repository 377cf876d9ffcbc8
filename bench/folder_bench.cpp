// Opening a folder of 20,000 files, half of them icons and cursors in mixed
// case, until File1 holds its items, against a bare directory scan.
#include "bench_support.h"
#include "headless_editor.h"

#include <dirent.h>

namespace bench {

std::vector<Result> folderBenchmark(const Options& options) {
    Scratch scratch;
    const int files = options.tiny ? 200 : 20000;
    // Five of the ten suffixes are icon or cursor extensions in mixed case; ".icon" and ".cur.bak"
    // merely look like them. For example, file7 gets ".txt" and file12 gets ".Ico".
    const char* suffixes[] = {".ico", ".CUR", ".Ico", ".cur",  ".ICO",
                              ".bmp", ".png", ".txt", ".icon", ".cur.bak"};
    for (int i = 0; i < files; ++i)
        writeFile(scratch.path / ("file" + std::to_string(i) + suffixes[i % 10]), "");
    HeadlessEditor e;
    // Starting in the temporary folder makes the first timed open a change of folder, like every
    // later one, since each open returns there.
    e.form.Dir1.userOpen(editor::fromPath(std::filesystem::temp_directory_path()));
    std::size_t shown = 0;
    auto open = [&] {
        e.form.Dir1.userOpen(editor::fromPath(scratch.path));
        // The count listed after the last round goes into the note.
        shown = e.form.File1.items().size();
        e.form.Dir1.userOpen(editor::fromPath(std::filesystem::temp_directory_path()));
    };
    auto scan = [&] {
        std::size_t n = 0;
        DIR* dir = ::opendir(scratch.path.c_str());
        // readdir also returns "." and "..", so n can exceed `files`; only a shortfall aborts.
        while (::readdir(dir))
            ++n;
        ::closedir(dir);
        if (n < static_cast<std::size_t>(files))
            std::abort();
    };
    const double ratio = sideBySide(options.tiny ? 1 : 11, open, scan);
    return {{"folder", ratio, "ratio", 3,
             std::to_string(shown) + " of " + std::to_string(files) + " files listed"}};
}

} // namespace bench
