#pragma once

#include "text.h"

#include <cstdint>

namespace editor {

// The number at the start of a text. Blanks are skipped wherever they stand
// among the characters read; then an optional sign, digits, and optionally a
// point with more digits. No digits give 0: "1 2" is 12, ",3" is 0.
double numericValue(const Text& text);

// The shortest decimal text of a number, with a blank in front when it is not
// negative: 5 gives " 5", -1 gives "-1".
Text decimalText(double value);

// The text without blanks at either end.
Text trimBlanks(const Text& text);

// The decimal digits of a whole number, as messages show counts.
Text digitsOf(std::uint64_t value);

} // namespace editor
