// Any bytes, as the install.inf of a Windows cursor scheme.
#include "cursor_roles.h"
#include "inf_reader.h"

#include "fuzz_check.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (auto encoding : {formats::InfEncoding::Windows1252, formats::InfEncoding::Windows1251}) {
        const auto scheme = formats::readCursorScheme({data, size}, encoding);
        if (!scheme) {
            FUZZ_CHECK(!scheme.error().detail.empty());
            continue;
        }
        // At most one file a role, each a role of the scheme's order, and
        // each file name a last part only: nothing that leaves the folder.
        const auto roles = formats::windowsSchemeRoles();
        FUZZ_CHECK(!scheme->files.empty());
        FUZZ_CHECK(scheme->files.size() <= roles.size());
        for (const formats::SchemeFile& file : scheme->files) {
            FUZZ_CHECK(std::find(roles.begin(), roles.end(), file.windowsRole) != roles.end());
            FUZZ_CHECK(file.fileName.find_first_of("/\\") == std::string::npos);
            FUZZ_CHECK(file.path.size() <= formats::kInfMaxFieldBytes);
        }
    }
    return 0;
}
