#include "text_functions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace editor {
namespace {

bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r';
}
bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

} // namespace

double numericValue(const Text& text) {
    std::string number; // the digits and the point read, blanks left out, as ASCII
    bool negative = false, sign = false, digits = false, point = false, nonZero = false;
    for (char32_t c : text) {
        if (isBlank(c))
            continue;
        if ((c == U'+' || c == U'-') && !sign && number.empty()) {
            sign = true;
            negative = c == U'-';
        } else if (isDigit(c)) {
            number.push_back(static_cast<char>(c));
            digits = true;
            nonZero = nonZero || (c != U'0' && !point);
        } else if (c == U'.' && !point) {
            number.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // from_chars reads the point whatever the C library's locale says, and
    // rounds correctly.
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                           std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range)
        // Digits too many for a double before the point give infinity; a
        // fraction too small for one ("0.000…01") gives 0.
        value = nonZero ? std::numeric_limits<double>::infinity() : 0;
    return negative ? -value : value;
}

Text decimalText(double value) {
    if (value == 0)
        value = 0; // -0 reads as 0
    // Fixed notation, shortest digits that read back as the same number; a
    // double's longest such text is a little over 300 characters.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc())
        return U" 0";
    Text out = value < 0 || std::isnan(value) ? U"" : U" ";
    for (const char* p = buffer; p != end; ++p)
        out.push_back(static_cast<char32_t>(*p));
    return out;
}

Text trimBlanks(const Text& text) {
    const auto first = text.find_first_not_of(U' ');
    if (first == Text::npos)
        return {};
    const auto last = text.find_last_not_of(U' ');
    return text.substr(first, last - first + 1);
}

Text digitsOf(std::uint64_t value) {
    return fromUtf8(std::to_string(value));
}

const Text& formAfter(std::uint64_t count, const NounForms& forms) {
    const std::uint64_t lastTwo = count % 100;
    const std::uint64_t last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return forms.many;
    if (last == 1)
        return forms.one;
    if (last >= 2 && last <= 4)
        return forms.few;
    return forms.many;
}

Text counted(std::uint64_t count, const NounForms& forms) {
    return digitsOf(count) + U" " + formAfter(count, forms);
}

} // namespace editor
