#pragma once
// Helpers of the index tests: a fixture table's records in memory and the
// "== ORDER" section of a fixture dump.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "runtime/dbf.h"
#include "tests/runtime/test_folder.h"

namespace xbtest {

inline std::string fixture(const std::string& name) { return std::string(XB_FIXTURES) + "/" + name; }

// Schema and records of a fixture table, as stored.
struct FixtureTable {
    xb::Schema schema;
    std::vector<std::string> records;  // deleted flag included

    static FixtureTable load(const std::string& path) {
        xb::Table table = xb::Table::open(path, xb::Share::Shared, /*readOnly=*/true);
        FixtureTable t;
        t.schema = table.schema();
        for (uint32_t r = 1; r <= table.recordCount(); ++r) t.records.push_back(table.read(r).bytes());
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
