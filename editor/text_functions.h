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

// A Russian noun's three forms after a number: after 1, 21, 31 …; after 2, 3,
// 4, 22 …; after 5 to 20, 25 … and every number ending in 11 to 14. In the
// case the sentence needs: {U"шаг", U"шага", U"шагов"} after "в файле",
// {U"шага", U"шагов", U"шагов"} after "у".
struct NounForms {
    Text one, few, many;
};
// The form of a noun (or of a word agreeing with it) that follows a count.
const Text& formAfter(std::uint64_t count, const NounForms& forms);
// A count with its noun: "2 шага", "11 шагов", "21 шаг".
Text counted(std::uint64_t count, const NounForms& forms);

} // namespace editor
