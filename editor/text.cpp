#include "text.h"

#include "cp1251.h"
#include "utf8.h"

#include <algorithm>

namespace editor {

std::string toUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (isEscapedByte(c)) {
            out.push_back(static_cast<char>(c - kByteEscapes));
            continue;
        }
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        formats::appendUtf8(out, c);
    }
    return out;
}

// Each byte that starts no character is kept as an escape of its own, so that
// names that are not UTF-8 (old archives, other code pages) still name their
// files. A valid sequence never decodes to an escape: surrogates are refused.
Text fromUtf8(std::string_view utf8) {
    Text out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kByteEscapes + b);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

Text fromStoredText(std::string_view bytes) {
    Text utf8 = fromUtf8(bytes);
    // Plain ASCII reads the same either way; it alone has one byte a character.
    const bool multibyte = utf8.size() != bytes.size();
    if (multibyte && std::none_of(utf8.begin(), utf8.end(), isEscapedByte))
        return utf8;
    return formats::fromWindows1251(bytes);
}

Text readableText(std::u32string_view text) {
    Text out(text);
    for (char32_t& c : out)
        if (isEscapedByte(c))
            c = formats::windows1251Char(static_cast<unsigned char>(c - kByteEscapes))
                    .value_or(U'\uFFFD');
    return out;
}

} // namespace editor
