/*
 * Carries last year's declarations into this year's working folder. transferLastYear holds the
 * four current tables exclusive and, within one StagedFiles, Build writes new EMPRE, CARAC and
 * DATOS tables with their indexes, the LIBROS.DBF extract and the settings file, all read from
 * last year's folder opened shared. Only when every file is built does commit rename them over the
 * current ones, and the settings then become the program's own. Any exception becomes a Failed
 * outcome carrying its message; if it comes before the commit writes its marker, the staged files
 * are removed and the current ones stay untouched.
 */
#include "utilities/transfer.h"

#include <map>
#include <utility>
#include <vector>

#include "runtime/dbf.h"
#include "runtime/memfile.h"
#include "runtime/table_index.h"
#include "runtime/text.h"
#include "store/tables.h"
#include "utilities/exclusive_tables.h"
#include "utilities/staged_files.h"
#include "utilities/year_shift.h"

namespace tav {

namespace fs = std::filesystem;

namespace {

// Built in the staging folder from the new companies table, holding only the fields in
// kBookFields.
const char kBooks[] = "LIBROS.DBF";
const char kSettingsFile[] = "SOCMEMOR.MEM";

// The companies' fields LIBROS.DBF offers to programs outside this one.
const std::vector<std::string> kBookFields = {"NOMBRE",   "NIF",   "CODIGVIA", "NOMBRVIA", "NUMERVIA",
                                              "CODIGPOS", "MUNIC", "PERFIN",   "HOJA"};

// The section codes carried over, in the order they are appended: by the
// first letters of the code.
using CodeFilter = bool (*)(std::string_view code);
const CodeFilter kCharacteristicsPasses[] = {
    [](std::string_view c) { return c.substr(0, 1) == "I" && c != "IG"; },
    [](std::string_view c) { return c.substr(0, 1) == "P"; },
    [](std::string_view c) { return c.substr(0, 1) == "T"; },
};
// Codes starting with none of B, EC, M or PE are not carried into the new DATOS table.
const CodeFilter kAmountsPasses[] = {
    [](std::string_view c) { return c.substr(0, 1) == "B"; },
    [](std::string_view c) { return c.substr(0, 2) == "EC"; },
    [](std::string_view c) { return c.substr(0, 1) == "M"; },
    [](std::string_view c) { return c.substr(0, 2) == "PE"; },
};

// The methods must run in the order transferLastYear calls them, since each one writes its own
// staged files; the current tables lend only their schema and are never written.
class Build {
public:
    Build(Program& p, const LastYearFolder& folder, OwnTables& current, StagedFiles& staged)
        : p_(p), folder_(folder), current_(current), staged_(staged) {}

    void companies();
    void characteristics();
    void amounts();
    xb::Variables settings();

private:
    xb::Table openLastYear(const char* file) const {
        return xb::Table::open(p_.drive.resolve(folder_.dosPath(file)).string(), xb::Share::Shared, true);
    }
    // An empty table like this year's, where the new one is built.
    xb::Table newTable(Area area) const {
        // The schema comes from this year's table, so last year's records are appended into this
        // year's layout.
        return xb::Table::create(staged_.path(tableDef(area).file).string(), current_[area].schema());
    }
    // Appends last year's live records of the codes each filter takes, one
    // filter after the other.
    template <size_t N>
    static void appendSections(xb::Table& to, const xb::Table& from, const CodeFilter (&passes)[N]) {
        // A missing APARTADO gives field number 0, and the whole transfer then fails with
        // DataError.
        const int code = from.fieldNo("APARTADO");
        if (code == 0) throw xb::DataError(from.path() + ": no field APARTADO");
        for (CodeFilter pass : passes)
            to.appendFrom(from, [&](const xb::Record& r) { return pass(r.rawView(code)); });
    }
    void index(xb::Table& table, Area area) const {
        // The table is committed before its index is built from it.
        table.commit();
        xb::indexTable(table, staged_.path(tableDef(area).indexFile).string(), tableDef(area).indexKey);
    }

    Program& p_;
    const LastYearFolder& folder_;
    OwnTables& current_;
    StagedFiles& staged_;
};

// The companies with their periods a year on and every state cleared; the
// reservations of last year's workstations go too.
void Build::companies() {
    xb::Table last = openLastYear(tableDef(kAreaEmpre).file);
    xb::Table next = newTable(kAreaEmpre);
    // Every record goes through the filter-free appendFrom; the loop below then rewrites each one
    // in place.
    next.appendFrom(last);
    xb::Record r = next.blankRecord();
    const int start = r.requireField("PERINI"), end = r.requireField("PERFIN"), type = r.requireField("PERIODO");
    for (uint32_t recno = 1; recno <= next.recordCount(); ++recno) {
        next.read(recno, r);
        const TaxPeriod period = shiftPeriod({r.date(start), r.date(end), r.text(type)});
        r.setDate(start, period.start);
        r.setDate(end, period.end);
        r.setText(type, period.type);
        // All four fields are set to "  ", the blank code, so each company starts this year
        // unfinished and with no workstation's reservation.
        for (const char* state : {"ESTADO", "CUENTA", "MEMORIA", "CARACTER"}) r.setText(r.requireField(state), "  ");
        next.write(recno, r);
    }
    next.commit();
    // Copied after the loop, so PERFIN in LIBROS.DBF already carries the shifted period end.
    next.copyTo(staged_.path(kBooks).string(), kBookFields);
    index(next, kAreaEmpre);
}

// The identification, holdings and partners sections; "I3" in this year's
// layout.
void Build::characteristics() {
    xb::Table last = openLastYear(tableDef(kAreaCarac).file);
    xb::Table next = newTable(kAreaCarac);
    appendSections(next, last, kCharacteristicsPasses);

    xb::Record r = next.blankRecord();
    const int company = r.requireField("EMPRESA"), code = r.requireField("APARTADO"), text = r.requireField("TEXTO");
    // The map orders companies by number; each vector keeps stored order, so the texts reach
    // rewriteCharacteristics in the order they were appended.
    std::map<int64_t, std::vector<uint32_t>> records;  // each company's "I3" records in stored order
    for (uint32_t recno = 1; recno <= next.recordCount(); ++recno) {
        next.read(recno, r);
        if (r.rawView(code) == "I3") records[r.scaled(company)].push_back(recno);
    }
    for (const auto& [number, recnos] : records) {
        std::vector<std::string> texts;
        for (uint32_t recno : recnos) texts.push_back(next.read(recno).text(text));
        // The loop below takes one rewritten text for each record, and the texts are cut to the
        // TEXTO field's length.
        const std::vector<std::string> rewritten = rewriteCharacteristics(texts, r.field(text).length);
        for (size_t i = 0; i < recnos.size(); ++i) {
            next.read(recnos[i], r);
            r.setText(text, rewritten[i]);
            next.write(recnos[i], r);
        }
    }
    index(next, kAreaCarac);
}

// The statements and the notes tables, last year's current columns moved
// to this year's previous ones.
void Build::amounts() {
    xb::Table last = openLastYear(tableDef(kAreaDatos).file);
    xb::Table next = newTable(kAreaDatos);
    appendSections(next, last, kAmountsPasses);

    xb::Record r = next.blankRecord();
    const int company = r.requireField("EMPRESA"), code = r.requireField("APARTADO");
    // The amount fields are capped both by kAmountsPerRecord and by the fields left after EMPRESA
    // and APARTADO; a table of 8 fields gives at most 6 amounts.
    const int lastAmount = std::min(kAmountsPerRecord, next.fieldCount() - 2);
    // Records are grouped per company and section code, and only codes for which yearShift returns
    // a rule are collected.
    std::map<std::pair<int64_t, std::string>, std::vector<uint32_t>> sections;
    for (uint32_t recno = 1; recno <= next.recordCount(); ++recno) {
        next.read(recno, r);
        if (yearShift(r.rawView(code))) sections[{r.scaled(company), r.text(code)}].push_back(recno);
    }
    for (const auto& [key, recnos] : sections) {
        std::vector<AmountRecord> amounts;
        for (uint32_t recno : recnos) {
            next.read(recno, r);
            AmountRecord& a = amounts.emplace_back();
            for (int k = 1; k <= lastAmount; ++k) a[k] = xb::Amount::fromDecimal(r.decimal(amountField(k)));
        }
        // The shifted section can hold more records than before; the extra ones are built from a
        // blank record with the company and code set, then appended.
        const std::vector<AmountRecord> shifted = shiftAmounts(*yearShift(key.second), amounts);
        for (size_t i = 0; i < shifted.size(); ++i) {
            if (i < recnos.size()) {
                next.read(recnos[i], r);
            } else {  // a record the section lacked
                r = next.blankRecord();
                r.setDecimal(company, xb::Decimal(key.first, 0));
                r.setText(code, key.second);
            }
            for (int k = 1; k <= lastAmount; ++k) r.setDecimal(amountField(k), shifted[i][k].toDecimal());
            // An append result of 0 is treated as a failure and stops the whole transfer.
            if (i < recnos.size())
                next.write(recnos[i], r);
            else if (next.append(r) == 0)
                // The new table is this process's own, made exclusive.
                throw xb::FileError(next.path() + ": the new record could not be locked");
        }
    }
    index(next, kAreaDatos);
}

// This year's settings with last year's restored over them, and last
// year's folder remembered.
xb::Variables Build::settings() {
    // Starts from a copy of this year's variables; only last year's MMEM* names override them, and
    // only MMEM* names are saved to the staged settings file.
    xb::Variables settings = p_.mem;
    const std::string file = folder_.dosPath(kSettingsFile);
    // Without last year's settings file, this year's values are kept and only MMEMDIRANT changes.
    if (p_.drive.exists(file)) {
        xb::Variables last;
        xb::MemFile::restore(p_.drive.resolve(file).string(), last);
        for (const std::string& name : last.names("MMEM*")) settings.set(name, last.get(name));
    }
    // The folder name is padded to 8 characters, so "SOC16" is stored as "SOC16   ".
    settings.set("MMEMDIRANT", xb::Value(xb::padRight(folder_.name, 8)));
    xb::MemFile::save(staged_.path(kSettingsFile).string(), settings, "MMEM*");
    return settings;
}

// The settings that start-up forces whatever the file says.
void takeSettings(Program& p, xb::Variables settings) {
    // Called only after the commit, so the program takes the new settings only once the files are
    // in place; MMEMLIMI2 is forced to "+" and colour is turned off on a console without it.
    p.mem = std::move(settings);
    p.setSetting("MMEMLIMI2", "+");
    if (!p.con.hasColour()) p.setSetting("MMEMCOLOR", "-");
    p.restoreConfirm();
}

}  // namespace

// The typed name is trimmed on the right; an empty name, a name that cannot be resolved, or one
// that resolves to the drive root or the working folder gives nullopt. For example "   " trims to
// empty and is refused.
std::optional<LastYearFolder> lastYearFolder(const Program& p, std::string_view typed) {
    LastYearFolder folder{xb::trimRight(typed)};
    if (folder.name.empty()) return std::nullopt;
    try {
        const fs::path host = p.drive.resolve("\\" + folder.name);
        if (host == p.drive.root() || host == p.drive.workingFolder()) return std::nullopt;
    } catch (const xb::PathError&) {
        return std::nullopt;
    }
    return folder;
}

// The three tables read from last year's folder; the texts table is not among them.
const std::array<const char*, 3>& lastYearTables() {
    static const std::array<const char*, 3> files = {tableDef(kAreaEmpre).file, tableDef(kAreaDatos).file,
                                                     tableDef(kAreaCarac).file};
    return files;
}

TransferOutcome transferLastYear(Program& p, const LastYearFolder& folder,
                                 const std::function<void()>& afterEachRename) {
    TransferOutcome outcome;
    // Exceptions are caught inside the work, so withTablesToOurselves sees none and the outcome
    // keeps its default value on success.
    const bool ours = withTablesToOurselves(p, [&](OwnTables& current) {
        try {
            StagedFiles staged(p.drive);
            Build build(p, folder, current, staged);
            build.companies();
            build.characteristics();
            build.amounts();
            xb::Variables settings = build.settings();
            staged.commit(afterEachRename);
            takeSettings(p, std::move(settings));
        } catch (const std::exception& e) {
            outcome = {TransferResult::Failed, e.what()};
        }
    });
    // A false result means the work never ran, so the outcome reports TablesInUse.
    if (!ours) outcome.result = TransferResult::TablesInUse;
    return outcome;
}

}  // namespace tav
