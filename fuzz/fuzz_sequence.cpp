// Any text, as an order or delay text and as a number.
#include "form1.h"
#include "text_functions.h"

#include "fuzz_check.h"

#include <cmath>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const editor::Text text = editor::fromUtf8({reinterpret_cast<const char*>(data), size});
    std::vector<double> cells(editor::EditorState::kCells, 0.0);
    const std::size_t n = editor::parseSequence(text, cells);
    FUZZ_CHECK(!(n != (text.size() + 2) / 3 || cells.size() <= n));
    const double value = editor::numericValue(text);
    FUZZ_CHECK(!(std::isnan(value)));
    // Whole numbers survive the way through decimalText and back.
    FUZZ_CHECK(!(std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15 &&
                 editor::numericValue(editor::decimalText(value)) != value));
    FUZZ_CHECK(!(editor::trimBlanks(text).size() > text.size()));
    return 0;
}
