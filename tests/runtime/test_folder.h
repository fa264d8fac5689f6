/*
 * Gives each test a unique folder under the system temporary directory through mkdtemp and builds
 * paths inside it. The destructor deletes the whole tree, so files live only as long as the
 * object. readFile and writeFile read and write whole files in binary.
 */
#pragma once
// A temporary folder for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace xbtest {

class TestFolder {
public:
    TestFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "xbrt-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so the template must be a mutable
        // string and path_ is set only afterwards.
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TestFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // Copying is deleted so two objects never remove the same folder.
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // Writes a file; `executable` makes it a program the tests can run.
    std::string write(const std::string& name, const std::string& bytes, bool executable = false) const {
        auto p = path_ / name;
        {
            std::ofstream out(p, std::ios::binary);
            out << bytes;
        }
        // perm_options::add keeps the existing bits and grants the owner read, write and execute.
        if (executable)
            std::filesystem::permissions(p, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add);
        return p.string();
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::string& path) { return TestFolder::read(path); }

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace xbtest
