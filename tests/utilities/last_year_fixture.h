/*
 * Builds, in a folder of its own, last year's tables and settings through the runtime's own table
 * and memory-file writers, so that the transfer tests have real files to read. Each of companies,
 * characteristics and amounts turns a vector of row descriptions into field values and hands them
 * to the private write, which creates the table, reopens it shared, appends one record per row
 * with its deleted flag, unlocks and builds the table's index. Amounts are computed from lastYear
 * and an offset, so a test can recompute any expected value. folderBytes takes a snapshot of a
 * folder, which tests compare to show that a refused operation left the folder as it was.
 */
#pragma once
// Last year's installation beside the working folder, as last year's
// program leaves it: dBase III tables appended to while shared (no end of
// file byte), deleted records among the live ones, their indexes, and a
// settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "runtime/dbf.h"
#include "runtime/memfile.h"
#include "runtime/table_index.h"
#include "runtime/text.h"
#include "store/tables.h"
#include "tests/utilities/year_columns.h"

namespace tav::testing {

namespace fs = std::filesystem;

// One record of last year's companies table; start and end go to PERINI and PERFIN, and deleted
// marks the record deleted.
struct OldCompany {
    int number;
    std::string name;
    xb::Date start, end;
    std::string type;
    bool deleted = false;
};

// One characteristics record: company number, section code and the text stored in TEXTO.
struct OldText {
    int company;
    std::string code;
    std::string text;
    bool deleted = false;
};

// Record `record` of a section, holding lastYear(record, f) in every field
// f (plus `offset` euros, to tell companies apart).
struct OldAmounts {
    int company;
    std::string code;
    int record;
    bool deleted = false;
    // Whole euros added to every field of the record; the default of 0 keeps the plain lastYear
    // values.
    int offset = 0;
};

// Gets field `field` of the record. With offset 500 and record 1 it gives lastYear(1, field) plus
// 500 euros, the value the transfer test expects for company 2's balance sheet.
inline xb::Amount oldAmount(const OldAmounts& a, int field) {
    return lastYear(a.record, field) + xb::Amount::fromWhole(a.offset);
}

class LastYearInstallation {
public:
    // Creates the folder and any missing parents, so a path that does not exist yet can be passed.
    explicit LastYearInstallation(fs::path folder) : folder_(std::move(folder)) { fs::create_directories(folder_); }
    const fs::path& folder() const { return folder_; }
    fs::path file(const char* name) const { return folder_ / name; }

    void companies(const std::vector<OldCompany>& rows) const {
        write(kAreaEmpre, rows.size(), [&](xb::Record& r, size_t i) {
            const OldCompany& c = rows[i];
            r.setDecimal(r.requireField("NUMERO"), xb::Decimal(c.number, 0));
            r.setText(r.requireField("NOMBRE"), c.name);
            // NIF, MUNIC and HOJA are derived from the number. For company 2 the NIF ends in "2"
            // and HOJA is "M-2", which the transfer test later finds in LIBROS.DBF.
            r.setText(r.requireField("NIF"), "B1234567" + std::to_string(c.number % 10));
            r.setText(r.requireField("MUNIC"), "MADRID");
            r.setText(r.requireField("HOJA"), "M-" + std::to_string(c.number));
            r.setDate(r.requireField("PERINI"), c.start);
            r.setDate(r.requireField("PERFIN"), c.end);
            r.setText(r.requireField("PERIODO"), c.type);
            // Every state is set to "+ " and CARACTER to the reservation "R ", so the transfer has
            // states and reservations to clear; the tests expect "  " afterwards.
            for (const char* state : {"ESTADO", "CUENTA", "MEMORIA"}) r.setText(r.requireField(state), "+ ");
            r.setText(r.requireField("CARACTER"), "R ");
            r.setDeleted(c.deleted);
        });
    }

    void characteristics(const std::vector<OldText>& rows) const {
        write(kAreaCarac, rows.size(), [&](xb::Record& r, size_t i) {
            r.setDecimal(r.requireField("EMPRESA"), xb::Decimal(rows[i].company, 0));
            r.setText(r.requireField("APARTADO"), rows[i].code);
            r.setText(r.requireField("TEXTO"), rows[i].text);
            r.setDeleted(rows[i].deleted);
        });
    }

    void amounts(const std::vector<OldAmounts>& rows) const {
        write(kAreaDatos, rows.size(), [&](xb::Record& r, size_t i) {
            r.setDecimal(r.requireField("EMPRESA"), xb::Decimal(rows[i].company, 0));
            r.setText(r.requireField("APARTADO"), rows[i].code);
            // Fields 3 to 72 are filled by position, each with the amount for its own field
            // number.
            for (int f = 3; f <= 72; ++f) r.setDecimal(f, oldAmount(rows[i], f).toDecimal());
            r.setDeleted(rows[i].deleted);
        });
    }

    void settings(const xb::Variables& vars) const {
        xb::MemFile::save((folder_ / "SOCMEMOR.MEM").string(), vars, "*");
    }

private:
    // Creates the table and closes it, then reopens it shared and appends every row, as last
    // year's program would. A failing append, one that returns record number 0, ends write through
    // ASSERT_NE before the index is built.
    void write(Area area, size_t count, const std::function<void(xb::Record&, size_t)>& fill) const {
        const TableDef& def = tableDef(area);
        const std::string path = (folder_ / def.file).string();
        xb::Table::create(path, def.schema).close();
        xb::Table t = xb::Table::open(path, xb::Share::Shared);
        for (size_t i = 0; i < count; ++i) {
            xb::Record r = t.blankRecord();
            fill(r, i);
            ASSERT_NE(t.append(r), 0u);
        }
        // The records are unlocked before indexing, and the index is built only once every row has
        // been appended.
        t.unlockAll();
        xb::indexTable(t, (folder_ / def.indexFile).string(), def.indexKey).close();
        t.close();
    }

    // The installation's folder. Every file written goes into it under the name that tableDef
    // gives.
    fs::path folder_;
};

// Every file of a folder with its bytes.
inline std::map<std::string, std::string> folderBytes(const fs::path& folder) {
    // Keys are paths relative to `folder`, so two snapshots of the same folder compare equal when
    // the same files hold the same bytes. The walk is recursive: files inside a subfolder such as
    // SOCNUEVO appear, but an empty subfolder does not.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

}  // namespace tav::testing
