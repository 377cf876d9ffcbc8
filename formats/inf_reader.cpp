/*
 * Reads a Windows cursor scheme out of an INF file. The bytes first become UTF-8 text: UTF-16LE
 * when it starts with a byte-order mark, the bytes as they are when they are valid UTF-8, and the
 * chosen code page otherwise. A first pass splits the text into lines without comments or blanks,
 * gathers [Strings] into a map with lower-case keys, and keeps every other line. A second pass
 * reads only HKCU lines with the Schemes or Cursors key. The first Schemes line decides the
 * scheme; without one, the role lines build it, and it is then named and ordered by role.
 */
#include "inf_reader.h"

#include "byte_reader.h"
#include "cp1251.h"
#include "cp1252.h"
#include "cursor_roles.h"
#include "utf8.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

namespace formats {
namespace {

// Where a scheme's files lie on Windows; only their last part is looked at.
constexpr std::string_view kWindowsFolder = "C:\\Windows";
// Compared with registryKey() results, so both keys are in lower case and have no trailing
// backslash.
constexpr std::string_view kSchemesKey = "control panel\\cursors\\schemes";
constexpr std::string_view kCursorsKey = "control panel\\cursors";
// U+FFFD stands for unpaired UTF-16 surrogates and for Windows-1251 bytes with no character.
constexpr char32_t kReplacement = 0xFFFD;

// The code point of one well-formed UTF-8 sequence, consumed; nothing (and
// nothing consumed) for an ill-formed one: overlong, a surrogate, past U+10FFFF.
std::optional<char32_t> utf8Char(ByteReader& reader) {
    // peek() leaves the reader where it is, so an ill-formed sequence consumes nothing.
    const auto first = reader.peek(1);
    if (!first)
        return std::nullopt;
    const std::uint8_t lead = (*first)[0];
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    // The lead byte gives the length, and `least` is the smallest code point that length may
    // carry. C0 80 decodes to 0, below 0x80, so it is refused as overlong. A continuation byte or
    // F8–FF as the lead is refused.
    if (lead < 0x80)
        length = 1, c = lead;
    else if ((lead & 0xE0) == 0xC0)
        length = 2, c = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, c = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, c = lead & 0x07, least = 0x10000;
    else
        return std::nullopt;
    // A sequence cut off by the end of the bytes is ill-formed.
    const auto bytes = reader.peek(length);
    if (!bytes)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if (((*bytes)[i] & 0xC0) != 0x80)
            return std::nullopt;
        // For E2 82 AC, c starts at 2, becomes 2<<6|0x02 = 0x82, then 0x82<<6|0x2C = 0x20AC.
        c = c << 6 | ((*bytes)[i] & 0x3F);
    }
    // Leads F4–F7 can build values past U+10FFFF; this rejects them together with surrogates and
    // overlong forms.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    reader.skip(length);
    return c;
}

// True for no bytes; plain ASCII also passes, so it takes the copy path in infText().
bool isUtf8(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    while (reader.remaining() > 0)
        if (!utf8Char(reader))
            return false;
    return true;
}

// A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
// (0x3D<<10) + 0x200 = 0x1F600. A lone surrogate of either kind becomes U+FFFD. After a lone high
// surrogate, the unit that follows is not consumed, so it is read again on its own.
std::string fromUtf16(ByteReader& reader) {
    std::string text;
    while (auto unit = reader.u16()) {
        char32_t c = *unit;
        if (c >= 0xD800 && c < 0xDC00) {
            const auto next = reader.peek(2);
            // The next unit is read little-endian without being consumed. When fewer than two
            // bytes remain it counts as 0, which fails the low-surrogate range.
            const char32_t low = next ? static_cast<char32_t>((*next)[0] | (*next)[1] << 8) : 0;
            if (low >= 0xDC00 && low < 0xE000) {
                reader.skip(2);
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            } else {
                c = kReplacement;
            }
        } else if (c >= 0xDC00 && c < 0xE000) {
            c = kReplacement;
        }
        appendUtf8(text, c);
    }
    return text;
}

// Bytes below 0x80 are ASCII and stay as they are; only Windows-1251 may lack a character, which
// becomes U+FFFD.
std::string fromCodePage(ByteReader& reader, InfEncoding encoding) {
    std::string text;
    while (auto byte = reader.u8()) {
        char32_t c = *byte;
        if (*byte >= 0x80)
            c = encoding == InfEncoding::Windows1251 ? windows1251Char(*byte).value_or(kReplacement)
                                                     : windows1252Char(*byte);
        appendUtf8(text, c);
    }
    return text;
}

// The INF's text as UTF-8, whichever way Windows wrote it.
std::string infText(std::span<const std::uint8_t> bytes, InfEncoding encoding) {
    ByteReader reader(bytes);
    // Only the FF FE mark selects UTF-16, and only the little-endian form is read.
    if (auto bom = reader.peek(2); bom && (*bom)[0] == 0xFF && (*bom)[1] == 0xFE) {
        reader.skip(2);
        return fromUtf16(reader);
    }
    // A UTF-8 byte-order mark is dropped, so it never reaches the first line.
    if (auto bom = reader.peek(3);
        bom && (*bom)[0] == 0xEF && (*bom)[1] == 0xBB && (*bom)[2] == 0xBF)
        reader.skip(3);
    const auto rest = reader.upTo(reader.remaining());
    // Valid UTF-8 is copied unchanged; otherwise each byte is decoded by the chosen code page.
    if (isUtf8(rest))
        return std::string(rest.begin(), rest.end());
    return fromCodePage(reader, encoding);
}

// Trims spaces, tabs and CR, which also strips the CR of CRLF lines split at '\n'. All-blank text
// gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The line up to a ';' that stands outside quotes.
std::string_view withoutComment(std::string_view line) {
    // An unbalanced quote keeps every later ';' in the line.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ';' && !quoted)
            return line.substr(0, i);
    }
    return line;
}

// A field's value: quotes removed, "" inside quotes standing for one quote.
std::string unquoted(std::string_view field) {
    // Spaces outside the quotes are trimmed only at the ends; the quote characters themselves are
    // dropped. For "a""b" the value is a"b. Outside quotes, "" just toggles twice and adds
    // nothing.
    field = trimmed(field);
    std::string value;
    bool quoted = false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '"') {
            value.push_back(field[i]);
        } else if (quoted && i + 1 < field.size() && field[i + 1] == '"') {
            value.push_back('"');
            ++i;
        } else {
            quoted = !quoted;
        }
    }
    return value;
}

// The raw fields of a line, split at the commas that stand outside quotes.
std::vector<std::string_view> rawFields(std::string_view line) {
    // Fields keep their quotes and spaces for unquoted(). There is always at least one field: an
    // empty line gives one empty field, and a trailing comma gives an empty last field. For
    // HKCU,"a,b",x there are three fields.
    std::vector<std::string_view> fields;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ',' && !quoted) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(line.substr(start));
    return fields;
}

using Strings = std::map<std::string, std::string, std::less<>>;

// The text with every %KEY% put in from [Strings] (keys in any case), %10%
// as the Windows folder and %% as one '%'. An unknown key stays as written.
Result<std::string> substituted(std::string_view text, const Strings& strings) {
    // The substituted text is not scanned again, because `text` moves past the closing '%'. A lone
    // '%' with no partner is copied as it stands. For "%Dir%\a.cur" with dir = "X" the result is
    // "X\a.cur".
    std::string out;
    while (!text.empty()) {
        const auto open = text.find('%');
        const auto close = open == std::string_view::npos ? open : text.find('%', open + 1);
        if (close == std::string_view::npos) {
            out += text;
            break;
        }
        out += text.substr(0, open);
        // Keys are lowered to match the lower-case keys stored from [Strings].
        const std::string key = lowerAscii(text.substr(open + 1, close - open - 1));
        if (key.empty())
            out += '%';
        else if (key == "10")
            out += kWindowsFolder;
        else if (auto found = strings.find(key); found != strings.end())
            out += found->second;
        else
            out += text.substr(open, close - open + 1);
        text.remove_prefix(close + 1);
        // The limit is checked after each %…% pair, so `out` exceeds it by at most one piece
        // before the refusal.
        if (out.size() > kInfMaxFieldBytes)
            return malformed("a value grows past " + std::to_string(kInfMaxFieldBytes) +
                             " bytes once its strings are put in");
    }
    return out;
}

std::string lastPart(std::string_view path) {
    // Both separators count; without one, the whole path (trimmed) is the name.
    const auto slash = path.find_last_of("\\/");
    return std::string(trimmed(slash == std::string_view::npos ? path : path.substr(slash + 1)));
}

// Matches a role name case-insensitively against windowsSchemeRoles() and returns the role as that
// list spells it, or empty for an unknown name.
std::string_view canonicalRole(std::string_view name) {
    const std::string wanted = lowerAscii(name);
    for (std::string_view role : windowsSchemeRoles())
        if (lowerAscii(role) == wanted)
            return role;
    return {};
}

SchemeFile schemeFile(std::string_view role, std::string path) {
    // The name is taken before `path` is moved into the result.
    std::string name = lastPart(path);
    return SchemeFile{std::string(role), std::move(path), std::move(name)};
}

// "Control Panel\Cursors\" becomes "control panel\cursors".
std::string registryKey(std::string_view key) {
    std::string k = lowerAscii(trimmed(key));
    while (!k.empty() && k.back() == '\\')
        k.pop_back();
    return k;
}

} // namespace

Result<CursorScheme> readCursorScheme(std::span<const std::uint8_t> bytes, InfEncoding encoding) {
    // The size is checked before any decoding, and the error carries the TooLarge kind.
    if (bytes.size() > kInfMaxBytes) {
        Error e = malformed("an INF file of more than 4 MiB is no cursor scheme");
        e.kind = Error::Kind::TooLarge;
        return e;
    }
    // `lines` holds views into this string, so it must outlive them.
    const std::string text = infText(bytes, encoding);

    // Registry lines may stand in any section that an AddReg names, so every
    // line but those of [Strings] is looked at.
    std::vector<std::string_view> lines;
    Strings strings;
    std::string_view rest = text;
    bool inStrings = false;
    std::size_t count = 0;
    while (!rest.empty()) {
        // Blank and comment-only lines count as well.
        if (++count > kInfMaxLines)
            return malformed("more than " + std::to_string(kInfMaxLines) + " lines");
        const auto end = rest.find('\n');
        const std::string_view line = trimmed(withoutComment(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.empty())
            continue;
        // The section name runs to ']', or to the end of the line without one. Every header resets
        // inStrings, so [Strings] ends at the next section. Lines before any header are never
        // strings.
        if (line.front() == '[') {
            const auto close = line.find(']');
            inStrings =
                lowerAscii(trimmed(line.substr(1, close == line.npos ? line.npos : close - 1))) ==
                "strings";
            continue;
        }
        if (inStrings) {
            // Lines without '=' are ignored. A later duplicate key replaces the earlier value. The
            // limit is checked first, so even a replacement is refused once the limit is reached.
            const auto equals = line.find('=');
            if (equals == std::string_view::npos)
                continue;
            if (strings.size() >= kInfMaxStrings)
                return malformed("more than " + std::to_string(kInfMaxStrings) + " strings");
            strings.insert_or_assign(lowerAscii(unquoted(line.substr(0, equals))),
                                     unquoted(line.substr(equals + 1)));
            continue;
        }
        lines.push_back(line);
    }

    std::optional<CursorScheme> fromSchemeLine;
    CursorScheme fromRoleLines;
    bool defaultNamed = false;
    std::size_t roleLines = 0;
    for (std::string_view line : lines) {
        const auto raw = rawFields(line);
        // The fields are root, key, value name, flags and data. The flags field (raw[3]) is never
        // read.
        if (raw.size() < 5 || lowerAscii(unquoted(raw[0])) != "hkcu")
            continue;
        const std::string key = registryKey(unquoted(raw[1]));
        if (key != kSchemesKey && key != kCursorsKey)
            continue;
        // Both fields are substituted before either error is returned.
        auto name = substituted(unquoted(raw[2]), strings);
        auto value = substituted(unquoted(raw[4]), strings);
        if (!name)
            return name.error();
        if (!value)
            return value.error();

        if (key == kSchemesKey) {
            if (fromSchemeLine)
                continue; // the first scheme is the one installed
            CursorScheme scheme;
            scheme.name = *name;
            // Position i belongs to roles[i]. An empty position is skipped but keeps the
            // alignment: "a.cur,,c.cur" fills the first and third roles.
            const auto positions = rawFields(*value);
            const auto roles = windowsSchemeRoles();
            if (positions.size() > roles.size())
                return malformed("the scheme lists " + std::to_string(positions.size()) +
                                 " files; a scheme has " + std::to_string(roles.size()) +
                                 " roles at most");
            for (std::size_t i = 0; i < positions.size(); ++i) {
                const std::string path(trimmed(positions[i]));
                if (!path.empty())
                    scheme.files.push_back(schemeFile(roles[i], path));
            }
            if (scheme.files.empty())
                return malformed("the scheme '" + scheme.name + "' names no cursor file");
            fromSchemeLine = std::move(scheme);
            continue;
        }

        // Only Cursors-key lines are counted, including default-value lines.
        if (++roleLines > kInfMaxRoleLines)
            return malformed("more than " + std::to_string(kInfMaxRoleLines) +
                             " lines set a pointer role");
        if (trimmed(*name).empty()) {
            // The key's default value names the scheme that is in use.
            if (!defaultNamed)
                fromRoleLines.name = *value;
            defaultNamed = true;
            continue;
        }
        const std::string_view role = canonicalRole(trimmed(*name));
        // Unknown roles and empty values are skipped without an error.
        if (role.empty() || trimmed(*value).empty())
            continue;
        auto& files = fromRoleLines.files;
        // A later line for the same role replaces the earlier entry in place, so each role appears
        // once.
        const auto same = std::find_if(files.begin(), files.end(),
                                       [&](const SchemeFile& f) { return f.windowsRole == role; });
        if (same != files.end())
            *same = schemeFile(role, std::string(trimmed(*value)));
        else
            files.push_back(schemeFile(role, std::string(trimmed(*value))));
    }

    // A scheme line wins even when role lines are also present.
    if (fromSchemeLine)
        return std::move(*fromSchemeLine);
    if (fromRoleLines.files.empty())
        return malformed("the INF file installs no cursor scheme: it has no line "
                         "HKCU,\"Control Panel\\Cursors\\Schemes\",NAME,,\"FILES\" and no line "
                         "HKCU,\"Control Panel\\Cursors\",ROLE,,\"FILE\"");
    // The [Strings] fallback applies only when no default value named the scheme, or that value
    // was empty. The key is looked up in lower case, as stored.
    if (fromRoleLines.name.empty())
        if (auto found = strings.find("scheme_name"); found != strings.end())
            fromRoleLines.name = found->second;
    // Windows orders them by role; so do we, whatever the INF's order.
    const auto roles = windowsSchemeRoles();
    // Every role here came from canonicalRole(), so each is found in `roles`.
    auto place = [&](const SchemeFile& f) {
        return std::find(roles.begin(), roles.end(), f.windowsRole) - roles.begin();
    };
    std::stable_sort(fromRoleLines.files.begin(), fromRoleLines.files.end(),
                     [&](const SchemeFile& a, const SchemeFile& b) { return place(a) < place(b); });
    return fromRoleLines;
}

// Bytes outside A–Z, including every UTF-8 byte at 0x80 or above, are left as they are.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace formats
