/*
 * Gives tests paths under the fixtures folder that the build defines as ANIFRAME_FIXTURES, and
 * reads and writes whole files in binary mode. Its scope guards each undo a change when they are
 * destroyed: the temporary folder, the C locale and the working folder. Because they work on
 * destruction, the change is undone even when an assertion leaves the test early. wordAt decodes
 * the little-endian words of written files.
 */
#pragma once

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

inline std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(ANIFRAME_FIXTURES) / name;
}

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves the stream failed, so both iterators meet at once and the result is
    // empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string readString(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    // trunc replaces any earlier contents of the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder removed with everything in it when the test ends.
class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        // Two random numbers in the name make a clash between tests that run at the same time
        // unlikely.
        path_ = std::filesystem::temp_directory_path() /
                ("aniframe-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // The names come in the order directory_iterator yields them, which is unspecified.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            out.push_back(e.path().filename().string());
        return out;
    }

  private:
    std::filesystem::path path_;
};

// Sets the C library's locale for a scope and puts the earlier one back, also
// when an assertion leaves the test early.
class LocaleScope {
  public:
    // The current locale's name is copied into a string before the second setlocale call, because
    // that call may overwrite the returned text. ok_ stays false when the named locale is not
    // available; the locale is then left unchanged.
    explicit LocaleScope(const char* name) : before_(std::setlocale(LC_ALL, nullptr)) {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(LC_ALL, before_.c_str()); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
    bool ok() const { return ok_; }

  private:
    std::string before_;
    bool ok_ = false;
};

// Makes a folder the current one for a scope and goes back afterwards.
class WorkingFolderScope {
  public:
    explicit WorkingFolderScope(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolderScope() {
        // The error_code overload keeps the destructor from throwing when the earlier folder can
        // no longer be entered.
        std::error_code ec;
        std::filesystem::current_path(before_, ec);
    }
    WorkingFolderScope(const WorkingFolderScope&) = delete;
    WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

  private:
    std::filesystem::path before_;
};

// Reads little-endian words out of written files.
inline std::uint32_t wordAt(const std::string& bytes, std::size_t pos) {
    // The byte at pos+3 is the most significant. The bytes 24 00 00 00 give 36. at() throws
    // std::out_of_range when fewer than four bytes remain.
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<std::uint8_t>(bytes.at(pos + static_cast<std::size_t>(i)));
    return v;
}

} // namespace testing_support
