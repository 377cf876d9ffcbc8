// Runs a fuzz target once over each file named on the command line, or over
// every file of each folder named: the regression run of the normal suite.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    // In the environment's locale, as the program runs for its users.
    std::setlocale(LC_ALL, "");
    // The targets write scratch files under the temporary folder: give them
    // one of their own and remove it afterwards.
    char scratch[] = "/tmp/aniframe-replay.XXXXXX";
    if (!::mkdtemp(scratch))
        return 1;
    ::setenv("TMPDIR", scratch, 1);
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(argv[i]))
                if (e.is_regular_file())
                    files.push_back(e.path());
        } else {
            files.push_back(argv[i]);
        }
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                            std::istreambuf_iterator<char>()};
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++runs;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    std::printf("%d inputs replayed\n", runs);
    return runs > 0 ? 0 : 1;
}
