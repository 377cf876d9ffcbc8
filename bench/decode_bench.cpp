// zagico4 decoding and painting a file into a picture box, against merely
// reading the same file into memory.
#include "bench_support.h"
#include "headless_editor.h"

#include <fstream>
#include <iterator>

namespace bench {

// Each case's figure is the median, over the rounds, of the time to decode and paint the file
// divided by the time to read its bytes; each timed call runs `batch` repetitions so that a single
// round lasts long enough to measure.
std::vector<Result> decodeBenchmark(const Options& options) {
    const std::filesystem::path fixtures = ANIFRAME_FIXTURES;
    struct Case {
        std::string name, file;
        double goal;
    };
    // The PNG case has a goal of 1e9, so it is only reported and never falls outside its goal.
    const Case cases[] = {{"decode 32x32 4-bit", "cur32-4bit.cur", 2.5},
                          {"decode 32x32 8-bit", "cur32-8bit.cur", 3},
                          {"decode 48x48 32-bit", "cur48-32bit.cur", 3},
                          {"decode 256x256 PNG", "ico256-png.ico", 1e9}};
    HeadlessEditor e;
    // Full runs use 301 rounds, an odd count, so the median is one measured ratio; tiny runs use 3
    // rounds of one repetition each.
    const int rounds = options.tiny ? 3 : 301, batch = options.tiny ? 1 : 20;
    std::vector<Result> out;
    for (const Case& c : cases) {
        const auto path = fixtures / c.file;
        auto decode = [&] {
            for (int i = 0; i < batch; ++i) {
                // Both fields are set before every call, so each call decodes this file into the
                // file preview whatever the call before left in the form's state.
                e.form.state.sourcePath = editor::fromPath(path);
                e.form.state.pictureTarget = editor::FilePreview;
                e.form.zagico4();
            }
        };
        auto read = [&] {
            for (int i = 0; i < batch; ++i) {
                std::ifstream in(path, std::ios::binary);
                std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
                // An empty read means a missing fixture, which would make the read nearly free and
                // the ratio meaningless.
                if (bytes.empty())
                    std::abort();
            }
        };
        // The note is chosen by the goal: only the PNG case has a goal above 100.
        out.push_back(
            {c.name, sideBySide(rounds, decode, read), "ratio", c.goal,
             c.goal > 100 ? "PNG inflate and 65,536 pixels" : "against reading the file"});
    }
    return out;
}

} // namespace bench
