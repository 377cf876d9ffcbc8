#pragma once

#include "error.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

// How the 8-bit bytes of an INF file are read. UTF-16LE with a byte-order
// mark and valid UTF-8 are told from the bytes whatever is chosen here.
enum class InfEncoding {
    Windows1252, // what most schemes were written in
    Windows1251, // Cyrillic schemes
};

// One file of a Windows cursor scheme.
struct SchemeFile {
    std::string windowsRole; // as the scheme's role order names it: Arrow, Help …
    std::string path;        // as the INF gives it, strings and %10% put in, UTF-8
    std::string fileName;    // its last part, which is all that is looked for
};

// A Windows cursor scheme as its install.inf registers it: its name and the
// file of each role it fills.
struct CursorScheme {
    std::string name; // UTF-8
    std::vector<SchemeFile> files;
};

// Far more than any scheme: a line longer than this or more lines, strings or
// files than these are refused rather than read.
inline constexpr std::size_t kInfMaxBytes = std::size_t{4} << 20;
inline constexpr std::size_t kInfMaxLines = 100000;
inline constexpr std::size_t kInfMaxStrings = 10000;
// A field once its %KEY% are put in: keeps keys naming long strings many
// times over from filling the memory.
inline constexpr std::size_t kInfMaxFieldBytes = 64 * 1024;
// Lines that set one role each: more than any scheme needs many times over.
inline constexpr std::size_t kInfMaxRoleLines = 1000;

// Reads the scheme of an install.inf: the name and files of its line
// HKCU,"Control Panel\Cursors\Schemes","NAME",,"f1,f2,…" (files in the
// order windowsSchemeRoles() gives; an empty position is no file), or, when
// it has none, its HKCU,"Control Panel\Cursors",ROLE,…,"path" lines, named
// by that key's default value (the line without a ROLE), else by [Strings]'
// SCHEME_NAME, else left unnamed (empty). %KEY% comes from
// [Strings]; %10% is the Windows folder. Section names and keys in any case;
// ';' starts a comment outside quotes.
//
// Malformed with what is missing when the file names no scheme or a scheme
// without files, or past the
// limits above.
Result<CursorScheme> readCursorScheme(std::span<const std::uint8_t> bytes,
                                      InfEncoding encoding = InfEncoding::Windows1252);

// The text with A–Z in lower case, as Windows compares the names of sections,
// keys and files: other bytes stay as they are.
std::string lowerAscii(std::string_view text);

} // namespace formats
