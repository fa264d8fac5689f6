/*
 * ScratchDir makes a fresh folder under the system temporary directory with mkdtemp and removes it
 * recursively in its destructor. It cannot be copied, so one object owns each folder. readFile and
 * writeFile move whole files as raw bytes.
 */
#pragma once
// A temporary folder for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace xbtest {

class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's writable buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "xbtest-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::filesystem::remove_all(path_, ec);
    }
    // Copying is deleted so two objects never remove the same folder.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps CR LF and other bytes as they are; a file that cannot be opened reads as
    // an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    // trunc replaces any existing content instead of writing over the start of it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace xbtest
