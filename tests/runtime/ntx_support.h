#pragma once
// Helpers of the index tests: a temporary folder, a minimal read-only view
// of a fixture DBF (records and schema, no validation beyond what the tests
// need) and the "== ORDER" section of a fixture dump.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "runtime/field.h"

namespace xbtest {

inline std::string fixture(const std::string& name) { return std::string(XB_FIXTURES) + "/" + name; }

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh folder under the build tree, removed at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string base = std::string(TAVIREN_BINARY_DIR) + "/test-tmp";
        std::filesystem::create_directories(base);
        std::string tmpl = base + "/ntxXXXXXX";
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
        if (path_.empty()) throw std::runtime_error("cannot create a temporary folder");
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Records of a fixture table as stored.
struct FixtureTable {
    xb::Schema schema;
    std::vector<std::string> records;  // deleted flag included

    static FixtureTable load(const std::string& path) {
        std::string b = readFile(path);
        FixtureTable t;
        auto u16 = [&](size_t o) { return static_cast<unsigned>(static_cast<unsigned char>(b[o]) |
                                                                (static_cast<unsigned char>(b[o + 1]) << 8)); };
        uint32_t count = u16(4) | (u16(6) << 16);
        size_t headerLen = u16(8), recordLen = u16(10);
        int offset = 1;
        for (size_t d = 32; d + 32 <= headerLen && b[d] != 0x0D; d += 32) {
            xb::Field f;
            f.name = std::string(b.c_str() + d);
            f.type = b[d + 11];
            f.length = static_cast<unsigned char>(b[d + 16]);
            f.decimals = static_cast<unsigned char>(b[d + 17]);
            f.offset = offset;
            offset += f.length;
            t.schema.push_back(f);
        }
        for (uint32_t r = 0; r < count; ++r) t.records.push_back(b.substr(headerLen + r * recordLen, recordLen));
        return t;
    }
};

// One line of a dump's "== ORDER" section.
struct OrderLine {
    uint32_t recno = 0;
    bool deleted = false;
    bool numeric = false;
    std::string key;  // unescaped; numeric keys as shown (the formatted number)
};

inline std::string unescape(const std::string& quoted) {
    std::string out;
    for (size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] != '\\') {
            out += quoted[i];
        } else if (quoted[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(quoted.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += quoted[++i];
        }
    }
    return out;
}

inline std::vector<OrderLine> dumpOrder(const std::string& dumpPath) {
    std::istringstream in(readFile(dumpPath));
    std::vector<OrderLine> order;
    std::string line;
    bool inOrder = false;
    while (std::getline(in, line)) {
        if (line.rfind("== ORDER", 0) == 0) {
            inOrder = true;
            continue;
        }
        if (!inOrder || line.rfind("ord ", 0) != 0) continue;
        OrderLine o;
        size_t rec = line.find(" rec ");
        o.recno = static_cast<uint32_t>(std::stoul(line.substr(rec + 5)));
        size_t flag = line.find('[', rec);
        o.deleted = line[flag + 1] == '*';
        size_t k = line.find("key=", flag) + 4;
        if (line[k] == 'N') {
            o.numeric = true;
            ++k;
        }
        o.key = unescape(line.substr(k + 1, line.size() - k - 2));
        order.push_back(o);
    }
    return order;
}

}  // namespace xbtest
