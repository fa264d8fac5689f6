#pragma once
// The amounts table SOCDATOS as another program reads it from the working
// folder: every record in the order of its index, with its key and amounts.
#include <cstdint>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/dbf.h"
#include "tools/dump.h"

namespace tav::testing {

struct StoredAmounts {
    std::string key;  // STR(EMPRESA) + APARTADO
    uint32_t recno;
    std::vector<int64_t> cents;  // amounts 1-70
};

// The records in index order, as the index file lists them.
inline std::vector<StoredAmounts> amountsInIndexOrder(const std::filesystem::path& work) {
    std::ostringstream dump;
    xbtool::dumpIndex(dump, work.string(), "SOCDATOS", "SOCDATOS.NDX");
    xb::Table table = xb::Table::open((work / "SOCDATOS.DBF").string(), xb::Share::Shared);
    std::vector<StoredAmounts> run;
    const std::regex line(R"re(^ord \d+ rec (\d+) \[.\] key="(.*)"$)re");
    std::istringstream lines(dump.str());
    for (std::string l; std::getline(lines, l);) {
        std::smatch m;
        if (!std::regex_match(l, m, line)) continue;
        StoredAmounts s{m[2], static_cast<uint32_t>(std::stoul(m[1])), {}};
        const xb::Record r = table.read(s.recno);
        for (int k = 1; k <= 70; ++k) s.cents.push_back(r.scaled(r.requireField((k < 10 ? "D0" : "D") + std::to_string(k))));
        run.push_back(std::move(s));
    }
    return run;
}

// The records of section `code` of `company`, in index order.
inline std::vector<std::vector<int64_t>> sectionOf(const std::vector<StoredAmounts>& all, int company,
                                                   const std::string& code) {
    std::string number = std::to_string(company);
    const std::string key = std::string(3 - number.size(), ' ') + number + code;
    std::vector<std::vector<int64_t>> records;
    for (const StoredAmounts& s : all)
        if (s.key == key) records.push_back(s.cents);
    return records;
}

}  // namespace tav::testing
