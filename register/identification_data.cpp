// The identification screen "I " of a company and the handing out of the
// number of a new one.
#include <span>
#include <vector>

#include "register/identification.h"
#include "core/nif.h"
#include "runtime/cp850.h"
#include "runtime/keyboard.h"
#include "runtime/text.h"
#include "core/entry_cycle.h"
#include "core/screen_kit.h"
#include "core/locking.h"
#include "core/section_io.h"
#include "core/reservation.h"
#include "core/section_writer.h"
#include "store/tables.h"

namespace tav {

using namespace xb::literals;

namespace {

enum class Rule { None, PeriodStart, PeriodEnd, PeriodKind, Identifier, Required };

// One field of the screen: the companies-table field it edits, where and
// how it is read. The screen is this table read group by group.
struct IdField {
    int group;
    const char* field;
    int row, col;
    std::string_view picture;  // empty for dates
    int hintKind;
    std::string_view hint;
    Rule rule;
};

constexpr IdField kIdFields[] = {
    {1, "DELEG", 6, 24, "!!!!!!!!!!!!!!!!!!!!", 0, "", Rule::None},
    {1, "ADMIN", 7, 24, "!!!!!!!!!!!!!!!!!!!!", 0, "", Rule::None},
    {1, "CODIGADM", 8, 24, "99999", 0, "", Rule::None},
    {2, "PERINI", 6, 69, "", 0, "", Rule::PeriodStart},
    {2, "PERFIN", 7, 69, "", 0, "", Rule::PeriodEnd},
    {2, "PERIODO", 8, 72, "#", 1, "1 : Año Natural / 2: No Natural / 3: <12 meses"_cpv, Rule::PeriodKind},
    {2, "CNAE", 9, 69, "!!!!", 0, "", Rule::None},
    {3, "NIF", 12, 2, "!!!!!!!!!!", 3, " . Cálculo Automático del N.I.F."_cpv, Rule::Identifier},
    {3, "NOMBRE", 12, 13, "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!", 3, "", Rule::Required},
    {4, "CODIGVIA", 15, 2, "!!", 1, "Código Vía"_cpv, Rule::None},
    {4, "NOMBRVIA", 15, 9, "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!", 1, "Nombre Vía"_cpv, Rule::None},
    {4, "NUMERVIA", 15, 40, "!!!", 1, "Número Casa"_cpv, Rule::None},
    {4, "ESCALVIA", 15, 48, "!!", 1, "Escalera", Rule::None},
    {4, "PISOVIA", 15, 54, "!!", 1, "Piso", Rule::None},
    {4, "PUERTVIA", 15, 60, "!!", 1, "Puerta", Rule::None},
    {4, "TELEFONO", 15, 67, "!!!!!!!!!!", 1, "Teléfono"_cpv, Rule::None},
    {5, "MUNIC", 18, 2, "!!!!!!!!!!!!!!!!!!!!!!!!!", 1, "Municipio", Rule::None},
    {5, "PROVI", 18, 29, "!!!!!!!!!!!!!!!!!!!!", 1, "Provincia", Rule::None},
    {5, "CODIGPOS", 18, 51, "99999", 1, "Código Postal"_cpv, Rule::None},
    {6, "TOMO", 21, 37, "!!!!!!", 1, "Tomo", Rule::None},
    {6, "FOLIO", 21, 45, "!!!!!!", 1, "Folio", Rule::None},
    {6, "HOJA", 21, 53, "!!!!!!!!", 1, "Hoja", Rule::None},
};

std::span<const IdField> idFields() { return kIdFields; }

constexpr int kGroups = 6;
constexpr int kIdentifierGroup = 3;

// The working copies ("M" + field name) of one identification record.
struct IdentificationForm {
    std::vector<std::string> text = std::vector<std::string>(idFields().size());  // by position in idFields()
    xb::Date perini, perfin;
    std::string juridica;

    size_t indexOf(std::string_view field) const {
        const auto& fields = idFields();
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].field == field) return i;
        return fields.size();
    }
    std::string& operator[](std::string_view field) { return text[indexOf(field)]; }
};

bool isDateField(const IdField& f) { return f.picture.empty(); }

// The working copy of a field is "M" + its name; the company's own tax
// identifier is MDECLANIF, apart from the identifiers of the lists.
std::string memoryName(const IdField& f) {
    return std::string_view(f.field) == "NIF" ? "MDECLANIF" : std::string("M") + f.field;
}

void loadForm(const xb::WorkArea& empre, IdentificationForm& form) {
    const auto& fields = idFields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (!isDateField(fields[i])) form.text[i] = empre.text(fields[i].field);
    form.perini = empre.date("PERINI");
    form.perfin = empre.date("PERFIN");
    form.juridica = empre.text("JURIDICA");
}

void storeForm(RecordImage& empre, const IdentificationForm& form) {
    const auto& fields = idFields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (!isDateField(fields[i])) empre.put(fields[i].field, xb::Value(form.text[i]));
    empre.put("PERINI", xb::Value(form.perini));
    empre.put("PERFIN", xb::Value(form.perfin));
    empre.put("JURIDICA", xb::Value(form.juridica));
}

// The period lies in the year declared and lasts at most one year:
// 01-07-17 to 01-07-18 is still accepted.
// A refused date says why on the message line.
bool passesDateRule(Program& p, const IdField& f, const IdentificationForm& form) {
    std::string why;
    if (f.rule == Rule::PeriodStart && form.perini.year() != p.MSOCPERINI.year())
        why = "¡ EL PERIODO DEBE EMPEZAR EN "_cp + std::to_string(p.MSOCPERINI.year()) + " !";
    else if (f.rule == Rule::PeriodEnd && !(form.perfin >= form.perini && form.perfin < form.perini + 366))
        why = "¡ EL PERIODO ACABA ANTES DE EMPEZAR O DURA MÁS DE UN AÑO !"_cp;
    if (why.empty()) return true;
    p.bell();
    p.message(why);
    return false;
}

bool passesTextRule(Program& p, const IdField& f, std::string& value) {
    switch (f.rule) {
        case Rule::PeriodKind: return value.size() == 1 && std::string_view("123").find(value[0]) != std::string_view::npos;
        case Rule::Identifier: return !xb::isBlank(value) && F_NIF(p, value);
        case Rule::Required: return !xb::isBlank(value);
        default: return true;
    }
}

void addGroup(Program& p, xb::Read& read, int group, IdentificationForm& form) {
    const auto& fields = idFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const IdField& f = fields[i];
        if (f.group != group) continue;
        auto hint = [&p, &f](xb::Get&) { return F_WHEN(p, f.hintKind, f.hint); };
        if (isDateField(f)) {
            xb::Date& var = std::string_view(f.field) == "PERINI" ? form.perini : form.perfin;
            F_GET(read, f.row, f.col, std::string("M") + f.field, var, "", hint,
                  [&p, &f, &form](xb::Get&) { return passesDateRule(p, f, form); });
        } else {
            std::string& var = form.text[i];
            F_GET(read, f.row, f.col, memoryName(f), var, f.picture, hint, [&p, &f, &var](xb::Get&) { return passesTextRule(p, f, var); });
        }
    }
}

// PgDn and PgUp would leave the mandatory identifier and name unread while
// the identifier is still empty: there they only ring the bell.
void bindPageKeys(Program& p, bool bind) {
    for (int key : {xb::K_PGDN, xb::K_PGUP}) {
        if (bind)
            p.keyboard().bind(key, F_SETMENU(p, key));
        else
            p.keyboard().unbind(key);
    }
}

// The identification screen as an entry screen. A new company has nothing
// to show yet, so its screen opens for editing at once; the identifier's
// group guards the page keys while the identifier is still empty.
EntryScreen identificationScreen(Program& p, IdentificationForm& form, bool isNew) {
    EntryScreen screen;
    screen.editAtOnce = isNew;
    screen.draw = [&p] { p.message(""); };
    for (int group = 1; group <= kGroups; ++group) {
        EntryGroup g([&p, &form, group](xb::Read& read) { addGroup(p, read, group, form); });
        if (group == kIdentifierGroup)
            g.aroundRead = [&p, &form](bool reading) { bindPageKeys(p, reading && xb::isBlank(form["NIF"])); };
        screen.groups.push_back(std::move(g));
    }
    return screen;
}

void clearRow(Program& p, int row, int fromCol) { p.screen().write(row, fromCol, xb::spaces(80 - fromCol)); }

}  // namespace

namespace {

// The lock of the first record of the texts table, which serialises the
// numbering of new companies, held for the life of the object.
class NumberingLock {
public:
    explicit NumberingLock(Program& p) : p_(p) {
        p.areas.select(kAreaTexto).goTo(1);
        lockWaiting(p);
    }
    ~NumberingLock() { p_.area(kAreaTexto).unlock(); }
    NumberingLock(const NumberingLock&) = delete;
    NumberingLock& operator=(const NumberingLock&) = delete;

private:
    Program& p_;
};

}  // namespace

bool newCompanyNumber(Program& p) {
    std::string status;
    for (;;) {
        // The prompt: a number, "-" to leave or "+" for the next free one.
        p.keyboard().bind('+', F_SETMENU(p, '+'));
        p.keyboard().bind('-', F_SETMENU(p, '-'));
        p.bell();
        p.message("");
        p.message("Alta Número      (-) Salir / (+) Correlativo"_cp + status);
        int64_t number = 0;
        xb::ReadResult answer;
        {
            xb::Read read = newRead(p);
            F_GET(read, 23, 17, "MNUMERO", number, "999", {},
                  [](xb::Get& g) { const auto n = g.value().number().wholePart(); return n >= 1 && n <= 998; });
            answer = read.run();
        }
        p.keyboard().unbind('+');
        p.keyboard().unbind('-');
        // Leaving creates nothing; Esc leaves as "-" does.
        if (number == -1 || answer.escaped) {
            clearRow(p, 1, 1);
            return false;
        }
        if (number == 0) continue;
        // Numbers are handed out one workstation at a time.
        clearRow(p, 1, 21);
        NumberingLock numbering(p);
        xb::WorkArea& empre = p.areas.select(kAreaEmpre);
        // A number in use is refused.
        if (empre.seek(xb::Decimal(number, 0))) {
            p.bell();
            status = "  ¡ YA EXISTE ESTE NUMERO !"_cp;
            continue;
        }
        // "+": the one after the highest in use.
        if (number == 999) {
            empre.goBottom();
            number = empre.eof() ? 1 : empre.decimal("NUMERO").wholePart() + 1;
            if (number >= 999) {
                p.bell();
                status = "  ¡ NUMERO DEMASIADO ALTO !"_cp;
                continue;
            }
        }
        // The record is reserved at once, so no other workstation can
        // select it while it is being completed.
        appendWaiting(p);
        empre.put("NUMERO", xb::Value(xb::Decimal(number, 0)));
        empre.put("CARACTER", xb::Value("R "));
        empre.unlock();
        (void)holdCompanySlot(p, empre.recNo());  // a brand-new record: nobody else holds it
        p.MNUMERO = number;
        p.MREGISLIS = empre.recNo();
        // A new company starts from an empty workspace.
        p.ws.reset();
        return true;
    }
}

bool F_DATOS1(Program& p) {
    p.MOPCION = " ";
    xb::WorkArea& empre = p.areas.select(kAreaEmpre);
    const bool isNew = p.MNUMERO == 999;
    // The working copies: blank for a new company, with the period of
    // the year being declared.
    IdentificationForm form;
    if (isNew) {
        empre.goTo(empre.recordCount() + 1);
        loadForm(empre, form);
        form.perini = p.MSOCPERINI;
        form.perfin = p.MSOCPERFIN;
        form["PERIODO"] = "1";
        form.juridica = "+";
    } else {
        empre.goTo(static_cast<uint32_t>(p.MREGISLIS));
        loadForm(empre, form);
    }
    F_TITULO(p, "I ");
    if (!runEntryScreen(p, identificationScreen(p, form, isNew))) return false;
    // A new company gets its number only once its data are accepted.
    if (isNew && !newCompanyNumber(p)) return false;
    if (p.MPASA == "+") return true;  // only shown: nothing to write
    const bool saved = writeRecord(p, kAreaEmpre, static_cast<uint32_t>(p.MREGISLIS), [&](RecordImage& record) {
        storeForm(record, form);
        for (StateField f : {kEstado, kCuenta, kMemoria}) record.put(stateFieldName(f), xb::Value(std::string("  ")));
    });
    if (!saved) return false;
    flushAfterSave(p);
    p.MNOMBRE = form["NOMBRE"];
    p.MPERINI = form.perini;
    p.MPERFIN = form.perfin;
    writeCompanyLine(p);
    return true;
}

}  // namespace tav
