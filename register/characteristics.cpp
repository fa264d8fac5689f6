// The characteristics of a company: tax regime and its sub-type, the yes/no
// characteristics of the return, staff figures, formulation date and the
// omission texts, kept in section "I3" of the characteristics table.
//
// Layout of "I3" (positions 1-based within TEXTO):
//   record 1   1      regime code "0"-"9" (flag 1)
//              2-14   flags 2 to 14, one character each
//              15-38  staff figures 1 to 4, six characters each
//              39-42  number of sheets ("8   " when first created)
//              43-44  cooperative tax rate, STR(rate,2)
//              45     type within the regime (transparency / cooperative)
//              46-54  flags 15 to 23
//              55-57  blanks
//              58-63  a number STR(value,6,2), carried unchanged
//              64-69  another one, carried unchanged
//              70-77  formulation date "dd-mm-yy"
//   record 2   1-60   staff figures 5 to 14
//   records 3, 4      the omission texts that are not empty, 64 characters
//                     each, in order
// Records are reused in place (recalled when deleted); records left over
// after a save are deleted, so the section never grows past its largest size.
#include <vector>

#include "register/identification.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "core/entry_cycle.h"
#include "core/screen_kit.h"
#include "core/section_writer.h"
#include "store/sections.h"
#include "store/tables.h"

namespace tav {

using namespace xb::literals;

namespace {

constexpr std::string_view kCode = "I3";
constexpr int kStaffWidth = 6;
constexpr int kOmissionWidth = 64;

// The stored dates of the section are always two-digit years.
const xb::DateFormat& sectionDates() {
    static const xb::DateFormat fmt;
    return fmt;
}

struct StoredRecord {
    uint32_t recno;
    std::string text;
    bool deleted;
};

std::vector<StoredRecord> storedRun(Program& p, int company) {
    xb::WorkArea& carac = p.area(kAreaCarac);
    const std::string key = sectionKey(company, kCode);
    std::vector<StoredRecord> run;
    if (!carac.seek(key)) return run;
    for (; !carac.eof() && xb::str(carac.decimal("EMPRESA"), 3) + carac.text("APARTADO") == key; carac.skip(1))
        run.push_back({carac.recNo(), xb::padRight(carac.text("TEXTO"), 80), carac.deleted()});
    return run;
}

std::string field(const std::string& record, int from, int count) { return xb::substr(record, from, count); }

std::string firstRecord(const Characteristics& c) {
    std::string r;
    for (int k = 1; k <= 14; ++k) r += c.flag[k];
    for (int k = 1; k <= 4; ++k) r += c.staff[k];
    r += xb::padRight(c.sheets, 4);
    r += xb::str(xb::Decimal(c.coopRate, 0), 2);
    r += xb::padRight(c.type, 1);
    for (int k = 15; k <= 23; ++k) r += c.flag[k];
    r += "   ";
    r += xb::str(c.carried1, 6, 2);
    r += xb::str(c.carried2, 6, 2);
    r += xb::dtoc(c.formulated, sectionDates());
    return r;
}

std::string secondRecord(const Characteristics& c) {
    std::string r;
    for (int k = 5; k <= 14; ++k) r += c.staff[k];
    return r;
}

}  // namespace

xb::Date defaultFormulationDate() { return xb::Date::fromYmd(2018, 3, 30); }

Characteristics loadCharacteristics(Program& p, int company) {
    Characteristics c;
    const std::vector<StoredRecord> run = storedRun(p, company);
    if (!run.empty()) {
        const std::string& r = run[0].text;
        for (int k = 1; k <= 14; ++k) c.flag[k] = field(r, k, 1);
        for (int k = 1; k <= 4; ++k) c.staff[k] = field(r, 15 + (k - 1) * kStaffWidth, kStaffWidth);
        c.sheets = field(r, 39, 4);
        c.coopRate = static_cast<int>(xb::val(field(r, 43, 2)).wholePart());
        c.type = field(r, 45, 1);
        for (int k = 15; k <= 23; ++k) c.flag[k] = field(r, 46 + (k - 15), 1);
        c.carried1 = xb::val(field(r, 58, 6)).rescaled(2);
        c.carried2 = xb::val(field(r, 64, 6)).rescaled(2);
        c.formulated = xb::ctod(field(r, 70, 8), sectionDates());
    }
    if (c.flag[1].empty() || c.flag[1][0] < '0' || c.flag[1][0] > '9') c.flag[1] = "0";
    if (run.empty() || c.formulated == defaultFormulationDate()) {
        c.sheets = "8   ";
        c.formulated = defaultFormulationDate();
    }
    if (run.size() > 1)
        for (int k = 5; k <= 14; ++k) c.staff[k] = field(run[1].text, 1 + (k - 5) * kStaffWidth, kStaffWidth);
    for (int t = 1; t <= 2; ++t)
        if (run.size() > static_cast<size_t>(t + 1) && !run[t + 1].deleted)
            c.omission[t] = field(run[t + 1].text, 1, kOmissionWidth);
    return c;
}

bool saveCharacteristics(Program& p, int company, const Characteristics& c) {
    std::vector<std::string> records = {firstRecord(c), secondRecord(c)};
    for (int t = 1; t <= 2; ++t)
        if (!xb::isBlank(c.omission[t])) records.push_back(xb::padRight(c.omission[t], kOmissionWidth));
    return writeTextSection(p, company, kCode, records);
}

void updateRegimeWorkspace(Program& p, const Characteristics& c) {
    Workspace& ws = p.ws;
    ws.M_REGTRIBU = c.flag[1];
    ws.M_REGCONJU = c.flag[3];
    ws.M_REGGRUPO = c.flag[2];
    ws.M_REGFUSIO = c.flag[15] == "+" ? "+" : " ";
    // The rate class: reduced rates of new and small companies first.
    if (c.flag[7] == "+" || c.flag[16] == "+")
        ws.M_REDUDIME = "0";
    else if (c.flag[22] == "2")
        ws.M_REDUDIME = "5";
    else if (c.flag[22] == "1")
        ws.M_REDUDIME = "4";
    else if (c.flag[6] == "+")
        ws.M_REDUDIME = "3";
    else
        ws.M_REDUDIME = "0";
}

namespace {

// The staff figures in the order the screen shows them and their hints.
struct StaffPlace {
    int figure, row, col;
};
constexpr StaffPlace kStaffPlaces[] = {
    {2, 16, 10}, {4, 16, 17}, {5, 16, 24},  {6, 16, 35},  {7, 16, 42},  {8, 16, 49},  {9, 16, 56},
    {1, 17, 10}, {3, 17, 17}, {10, 17, 24}, {11, 17, 35}, {12, 17, 42}, {13, 17, 49}, {14, 17, 56},
};

std::string_view staffHint(int figure) {
    static const std::string_view hints[] = {
        "2017: Plantilla media personal FIJO",
        "2016: Plantilla media personal FIJO",
        "2017: Plantilla media personal NO FIJO",
        "2016: Plantilla media personal NO FIJO",
        "2016: Plantilla media personal DISCAPACITADO",
        "2016: Plantilla HOMBRES final ejercicio FIJO",
        "2016: Plantilla HOMBRES final ejercicio NO FIJO",
        "2016: Plantilla MUJERES final ejercicio FIJO",
        "2016: Plantilla MUJERES final ejercicio NO FIJO",
        "2017: Plantilla media personal DISCAPACITADO",
        "2017: Plantilla HOMBRES final ejercicio FIJO",
        "2017: Plantilla HOMBRES final ejercicio NO FIJO",
        "2017: Plantilla MUJERES final ejercicio FIJO",
        "2017: Plantilla MUJERES final ejercicio NO FIJO",
    };
    return hints[figure - 1];
}

// The yes/no flags of the first group after the regime, with their places
// and hints; flag 22 takes its own kind of answer.
struct FlagPlace {
    int flag, row, col;
    std::string_view hint;
};
constexpr std::string_view kYes = "[+] Sí"_cpv;
constexpr std::string_view kRequired = "[+] Sí. Obligatorio para entrar datos"_cpv;
constexpr FlagPlace kFlagPlaces[] = {
    {7, 7, 24, kYes},
    {16, 8, 24, kYes},
    {4, 9, 24, "[+]  Sí."_cpv},
    {22, 10, 24, "[1] art.29.1 LIS /[2] Disp.Trans. 22 LIS"},
    {6, 11, 24, kYes},
    {3, 12, 24, kRequired},
    {8, 13, 24, kYes},
    {9, 7, 50, kYes},
    {10, 8, 50, kYes},
    {11, 9, 50, kYes},
    {12, 10, 50, kYes},
    {13, 11, 50, kYes},
    {14, 12, 50, kYes},
    {15, 13, 50, kYes},
    {2, 7, 76, kRequired},
    {5, 8, 76, kYes},
    {17, 9, 76, kYes},
    {18, 10, 76, kYes},
    {20, 11, 76, kYes},
    {21, 12, 76, kYes},
    {23, 13, 76, kYes},
};

std::string flagName(int flag) { return "MCARAC" + std::to_string(flag); }

// The regime table is the hint of the regime field; a read left with Esc
// while it is open must not leave it on the screen.
void closeStaleRegimeTable(Program& p) {
    if (!p.A_MARCO.empty() && p.A_MARCO.back() == std::string({6, 40, 22, 79})) F_CIERCUAD(p);
}

void showRegime(Program& p, const Characteristics& c) {
    const FixedLists& lists = fixedLists();
    const int code = c.flag[1][0] - '0';
    p.screen().write(6, 26, lists.A_REGIM[code + 1]);
    const int type = c.type[0] - '0';
    if (c.flag[1] == "3" && type >= 1 && type <= 5) p.screen().write(6, 47, lists.A_TRANS[type]);
}

}  // namespace

bool F_DATOS3(Program& p) {
    p.MOPCION = " ";
    Characteristics c;
    EntryScreen screen;
    screen.draw = [&] {
        // The sub-types go straight into the workspace.
        c = loadCharacteristics(p, static_cast<int>(p.MNUMERO));
        p.ws.M_TIPOCOOP = c.coopRate;
        p.ws.M_TIPOTRAN = c.type;
        F_TITULO(p, "NO");
        showRegime(p, c);
    };
    screen.groups.push_back([&](xb::Read& read) {
        F_GET(read, 6, 24, flagName(1), c.flag[1], "#", [&](xb::Get&) { return F_WHEREGIM(p); },
              [&](xb::Get&) { return F_VALREGIM(p, c.flag[1]); });
        for (const FlagPlace& f : kFlagPlaces) {
            const std::string_view kind = f.flag == 22 ? "3" : "1";
            F_GET(read, f.row, f.col, flagName(f.flag), c.flag[f.flag], "#",
                  [&p, &f](xb::Get&) { return F_WHEN(p, 1, f.hint); },
                  [&p, &c, &f, kind](xb::Get&) { return F_REGIM(p, kind, c.flag[f.flag]); });
        }
    });
    screen.groups.push_back([&](xb::Read& read) {
        closeStaleRegimeTable(p);
        for (const StaffPlace& s : kStaffPlaces)
            F_GET(read, s.row, s.col, "MPLANTI" + std::to_string(s.figure), c.staff[s.figure], "!!!!!!",
                  [&p, &s](xb::Get&) { return F_WHEN(p, 1, staffHint(s.figure)); });
    });
    screen.groups.push_back([&](xb::Read& read) {
        F_GET(read, 16, 70, "MFECHAFOR", c.formulated, "",
              [&](xb::Get&) { return F_WHEN(p, 1, "Fecha de formulación en antefirma"_cpv); });
        F_GET(read, 17, 77, flagName(19), c.flag[19], "#",
              [&](xb::Get&) { return F_WHEN(p, 1, "[+] Sí se acompaña Informe Medioambiental"_cpv); },
              [&](xb::Get&) { return F_REGIM(p, "1", c.flag[19]); });
    });
    screen.groups.push_back([&](xb::Read& read) {
        for (int t = 1; t <= 2; ++t)
            F_GET(read, 19 + t, 2, "MOMISION" + std::to_string(t), c.omission[t], "@!",
                  [&](xb::Get&) { return F_WHEN(p, 1, "Texto de la causa"); });
    });
    // Accepted after editing: the workspace follows, then the section.
    screen.accept = [&] {
        updateRegimeWorkspace(p, c);
        c.coopRate = p.ws.M_TIPOCOOP;
        c.type = p.ws.M_TIPOTRAN;
    };
    screen.save = [&] { return saveCharacteristics(p, static_cast<int>(p.MNUMERO), c); };
    return runEntryScreen(p, screen);
}

}  // namespace tav
