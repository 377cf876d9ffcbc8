// Thousands of seeded random sessions; after every user action the frame
// lists, the count, the hotspot arrays and the lock list must agree.
#include "editor_script.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <random>

using namespace editor;
using namespace editor::testing;

namespace {

class RandomSource : public ByteSource {
  public:
    explicit RandomSource(unsigned seed) : random_(seed) {}
    bool exhausted() const override { return false; }
    std::uint8_t next() override { return static_cast<std::uint8_t>(random_()); }

  private:
    std::mt19937 random_;
};

TEST(Invariants, HoldAfterEveryActionOfRandomSessions) {
    testing_support::TempDir scratch;
    int actions = 0;
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        ScriptedEditor editor(ANIFRAME_FIXTURES, scratch.path());
        RandomSource source(seed);
        EditorScript script(editor, source, 60);
        std::string broken;
        script.run([&] {
            ++actions;
            if (broken.empty())
                broken = brokenInvariant(editor.form);
        });
        ASSERT_EQ(broken, "") << "seed " << seed;
        ASSERT_FALSE(editor.form.previewPlaying()) << "seed " << seed;
    }
    EXPECT_GT(actions, 3000 * 60);
}

} // namespace
