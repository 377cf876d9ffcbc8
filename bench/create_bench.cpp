// Writing an .ani of 99 frames of 256 × 256, 32-bit cursors (about 26 MB)
// through the create command, against copying the same bytes with a plain
// buffered read/write loop.
#include "bench_support.h"
#include "headless_editor.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace bench {
namespace {

void plainCopy(const std::vector<std::filesystem::path>& frames, const std::filesystem::path& out,
               bool sync) {
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> buffer(1 << 16);
    for (const auto& frame : frames) {
        int in = ::open(frame.c_str(), O_RDONLY);
        ssize_t n;
        while ((n = ::read(in, buffer.data(), buffer.size())) > 0)
            if (::write(fd, buffer.data(), static_cast<std::size_t>(n)) != n)
                break;
        ::close(in);
    }
    if (sync)
        ::fsync(fd);
    ::close(fd);
}

} // namespace

std::vector<Result> createBenchmark(const Options& options) {
    Scratch scratch;
    const int count = options.tiny ? 3 : 99, side = options.tiny ? 32 : 256;
    std::vector<std::string> names;
    std::vector<std::filesystem::path> paths;
    for (int k = 0; k < count; ++k) {
        std::string name = "f";
        name += std::to_string(100 + k);
        name += ".cur";
        names.push_back(name);
        paths.push_back(scratch.path / names.back());
        writeFile(paths.back(), cursorFile(side, static_cast<unsigned>(k)));
    }
    HeadlessEditor e;
    e.addFrames(scratch.path, names);
    const auto output = scratch.path / "out.ani", copy = scratch.path / "copy.bin";
    e.form.Text5.userEdit(editor::fromPath(output));
    const int rounds = options.tiny ? 1 : 7;
    auto create = [&] { e.form.Command5.userClick(); };
    // The create command flushes the file to the disk before it replaces the
    // older one; the first figure holds that against a copy that does too.
    const double synced = sideBySide(rounds, create, [&] { plainCopy(paths, copy, true); });
    const double unsynced = sideBySide(rounds, create, [&] { plainCopy(paths, copy, false); });
    if (!e.window.messages.empty())
        std::fprintf(stderr, "create failed\n");
    const double megabytes = static_cast<double>(std::filesystem::file_size(output)) / 1e6;
    return {{"create", unsynced, "ratio", 1.5,
             figure(megabytes) + " MB; the create flushes to disk, the copy does not"},
            {"create (copy flushed too)", synced, "ratio", 1.1, "like for like"}};
}

} // namespace bench
