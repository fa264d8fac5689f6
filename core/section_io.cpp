#include "core/section_io.h"

#include "runtime/number.h"
#include "core/locking.h"
#include "store/tables.h"

namespace tav {

namespace {

// Selects an area for the life of the object and reselects the previous one.
class AreaSelection {
public:
    AreaSelection(Program& p, int area) : p_(p), previous_(p.areas.currentNumber()) {
        p.areas.select(area);
    }
    ~AreaSelection() { p_.areas.select(previous_); }
    xb::WorkArea& area() { return p_.areas.current(); }

private:
    Program& p_;
    int previous_;
};

// STR(EMPRESA,3)+APARTADO of the current record.
std::string recordKey(const xb::WorkArea& area) {
    return xb::str(area.decimal("EMPRESA"), 3) + area.text("APARTADO");
}

bool onSection(const xb::WorkArea& area, const std::string& key) {
    return !area.eof() && recordKey(area) == key;
}

// Visits the records of one section in index order.
void forEachRecord(xb::WorkArea& area, const std::string& key, const std::function<void()>& visit) {
    if (!area.seek(key)) return;
    for (; onSection(area, key); area.skip(1)) visit();
}

}  // namespace

std::vector<OneBased<Amount, 70>> TableSections::amounts(int company, const std::string& code) {
    AreaSelection sel(p_, kAreaDatos);
    std::vector<OneBased<Amount, 70>> run;
    forEachRecord(sel.area(), sectionKey(company, code), [&] {
        OneBased<Amount, 70>& r = run.emplace_back();
        for (int k = 1; k <= 70; ++k) r[k] = Amount::fromDecimal(sel.area().get(amountField(k)).number());
    });
    return run;
}

std::vector<std::string> TableSections::texts(int company, const std::string& code) {
    AreaSelection sel(p_, kAreaCarac);
    std::vector<std::string> run;
    forEachRecord(sel.area(), sectionKey(company, code),
                  [&] { run.push_back(sel.area().text("TEXTO")); });
    return run;
}

namespace {

// Marks deleted, each under its lock, the records from the first one with
// `key` on while `belongs` holds. The records are gathered first: deleting
// hides a record, or leaves it in place when deleted records are shown, and
// either way the walk would lose its footing.
void deleteRun(Program& p, Area table, const std::string& key, const std::function<bool(xb::WorkArea&)>& belongs) {
    AreaSelection sel(p, table);
    xb::WorkArea& area = sel.area();
    std::vector<uint32_t> records;
    if (area.seek(key))
        for (; !area.eof() && belongs(area); area.skip(1))
            if (!area.deleted()) records.push_back(area.recNo());
    for (uint32_t recno : records) {
        area.goTo(recno);
        lockWaiting(p);
        area.deleteRecord();
    }
    area.unlock();
}

}  // namespace

void deleteSection(Program& p, int company, std::string_view code) {
    const std::string key = sectionKey(company, code);
    deleteRun(p, section(code).table, key, [&](xb::WorkArea& area) { return onSection(area, key); });
}

void deleteCompanyRecords(Program& p, Area table, int company) {
    const xb::Decimal number(company, 0);
    deleteRun(p, table, xb::str(number, 3), [&](xb::WorkArea& area) { return area.decimal("EMPRESA") == number; });
}

void F_DATOSINI(Program& p, int company) {
    TableSections sections(p);
    F_DATOSINI(p.ws, sections, company);
    p.areas.select(kAreaEmpre);
}

void clearStates(Program& p, int company, unsigned states) {
    if (states == kClearsNone) return;
    AreaSelection sel(p, kAreaEmpre);
    xb::WorkArea& empre = sel.area();
    if (!empre.seek(xb::Decimal(company, 0))) return;  // no company record to mark
    lockWaiting(p);
    for (StateField f : {kEstado, kCuenta, kMemoria})
        if (states & f) empre.put(stateFieldName(f), xb::Value(std::string("  ")));
    empre.unlock();
}

void flushAfterSave(Program& p) {
    if (p.setting("MMEMDOS") == "-") p.areas.commitAll();
}

}  // namespace tav
