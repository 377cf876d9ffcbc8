#pragma once

#include "error.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The executable file of that name in a folder of PATH, or none. Empty
// entries of PATH, the current folder, are passed over.
std::optional<std::filesystem::path> findProgram(const std::string& name);

// Runs a program with these arguments, without a shell, and waits for it, at
// most `seconds`; the first argument names it, found in PATH unless it holds
// a '/'. Its standard output, up to 64 KiB. RunProgram (path: the program) when
// it cannot start (systemError), is killed for taking too long (ETIMEDOUT), or
// ends otherwise than with status 0: detail is then the last line it wrote to
// standard error.
formats::Result<std::string> runProgram(const std::vector<std::string>& arguments,
                                        double seconds = 20);

} // namespace platform
