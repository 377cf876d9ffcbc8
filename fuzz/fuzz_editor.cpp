// A random script of user actions against the window-independent editor;
// every invariant is checked after every action.
#include "editor_script.h"

#include "fuzz_check.h"

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One scratch folder per process, created on first use and reused by every input.
    static const std::filesystem::path scratch = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("aniframe-fuzz-editor-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    editor::testing::ScriptedEditor editor(ANIFRAME_FIXTURES, scratch);
    editor::testing::SpanSource source(data, size);
    editor::testing::EditorScript script(editor, source, 400);
    // The callback checks the form's invariants after each action and aborts with the first broken
    // one's description.
    script.run([&] {
        const std::string broken = editor::testing::brokenInvariant(editor.form);
        if (!broken.empty()) {
            std::fprintf(stderr, "broken invariant: %s\n", broken.c_str());
            std::abort();
        }
    });
    // Whatever the script did, the preview must not be left playing once it ends.
    FUZZ_CHECK(!editor.form.previewPlaying());
    return 0;
}
