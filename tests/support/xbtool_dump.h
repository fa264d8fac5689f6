#pragma once
// A table of the working folder as the xbtool program dumps it: the real
// tool run on the folder, its record lines read back into fields, so that a
// walk checks what any other program reading the files would find.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "runtime/process.h"
#include "runtime/text.h"

namespace tav::testing {

// One "rec" line of a table dump.
struct DumpedRecord {
    uint32_t recno = 0;
    bool deleted = false;
    std::vector<std::string> names;             // in the order of the table
    std::map<std::string, std::string> fields;  // stored bytes, escapes undone

    const std::string& field(const std::string& name) const {
        static const std::string missing = "<no such field>";
        const auto f = fields.find(name);
        return f == fields.end() ? missing : f->second;
    }
    // Amount k of an amounts record (field "Dkk") as stored, without its
    // leading blanks: "2625.00".
    std::string amount(int k) const {
        return xb::trimLeft(field((k < 10 ? "D0" : "D") + std::to_string(k)));
    }
    // The record line with its blank fields and zero amounts left out.
    std::string shortLine() const {
        std::string text = "rec " + std::to_string(recno) + (deleted ? " [*]" : " [ ]");
        for (const std::string& name : names) {
            const std::string value = xb::trim(fields.at(name));
            if (value.empty() || value == "0.00") continue;
            text += " " + name + "=\"" + fields.at(name) + "\"";
        }
        return text;
    }
};

// Undoes the dump's quoting of one value: \\ and \" and \xHH.
inline std::string unquoteDumped(const std::string& quoted, size_t& at) {
    std::string value;
    for (++at; at < quoted.size() && quoted[at] != '"'; ++at) {
        if (quoted[at] != '\\' || at + 1 >= quoted.size()) {
            value += quoted[at];
        } else if (quoted[at + 1] == 'x' && at + 3 < quoted.size()) {
            value += static_cast<char>(std::stoi(quoted.substr(at + 2, 2), nullptr, 16));
            at += 3;
        } else {
            value += quoted[++at];
        }
    }
    ++at;  // the closing quote
    return value;
}

// The records of a table dump, in physical order.
inline std::vector<DumpedRecord> recordsOfDump(const std::string& dump) {
    std::vector<DumpedRecord> records;
    size_t start = 0;
    while (start < dump.size()) {
        size_t end = dump.find('\n', start);
        if (end == std::string::npos) end = dump.size();
        const std::string line = dump.substr(start, end - start);
        start = end + 1;
        // rec N [c] NAME="..." NAME="..."
        if (line.rfind("rec ", 0) != 0) continue;
        DumpedRecord r;
        const size_t bracket = line.find(" [");
        if (bracket == std::string::npos || bracket + 4 > line.size()) continue;
        r.recno = static_cast<uint32_t>(std::stoul(line.substr(4, bracket - 4)));
        r.deleted = line[bracket + 2] == '*';
        size_t at = bracket + 4;
        while (at < line.size()) {
            while (at < line.size() && line[at] == ' ') ++at;
            const size_t eq = line.find("=\"", at);
            if (eq == std::string::npos) break;
            const std::string name = line.substr(at, eq - at);
            at = eq + 1;
            r.names.push_back(name);
            r.fields[name] = unquoteDumped(line, at);
        }
        records.push_back(std::move(r));
    }
    return records;
}

// Runs `xbtool dump WORK TABLE` and reads its records; the test fails when
// the tool does.
inline std::vector<DumpedRecord> xbtoolDump(const std::filesystem::path& work, const std::string& table) {
    const xb::CapturedRun run = xb::runAndCapture(std::string(TAVIREN_BINARY_DIR) + "/tools/xbtool",
                                                  {"dump", work.string(), table}, std::chrono::seconds(30));
    EXPECT_TRUE(run.status.ok()) << "xbtool dump " << table << ": " << run.output;
    return recordsOfDump(run.output);
}

// The live records of `company` with section code `code` (the amounts and
// the text sections tables), each shown on the test's output.
inline std::vector<DumpedRecord> dumpedSection(const std::vector<DumpedRecord>& records, int company,
                                               const std::string& code) {
    std::vector<DumpedRecord> section;
    for (const DumpedRecord& r : records)
        if (!r.deleted && xb::trim(r.field("EMPRESA")) == std::to_string(company) && r.field("APARTADO") == code) {
            std::cout << r.shortLine() << "\n";
            section.push_back(r);
        }
    return section;
}

// The one record of a section that a single record holds (a blank record,
// with the failure noted, when there is none or more than one).
inline DumpedRecord dumpedRecord(const std::vector<DumpedRecord>& records, int company, const std::string& code) {
    const auto section = dumpedSection(records, company, code);
    EXPECT_EQ(section.size(), 1u) << code;
    return section.size() == 1 ? section.front() : DumpedRecord();
}

// The record of company `number` in the companies table, shown the same way.
inline DumpedRecord dumpedCompany(const std::vector<DumpedRecord>& records, int number) {
    for (const DumpedRecord& r : records)
        if (!r.deleted && xb::trim(r.field("NUMERO")) == std::to_string(number)) {
            std::cout << r.shortLine() << "\n";
            return r;
        }
    ADD_FAILURE() << "company " << number << " is not in the dump";
    return {};
}

}  // namespace tav::testing
