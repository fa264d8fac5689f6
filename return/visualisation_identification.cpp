// The cover page and page 2 as listings. VISSO1 keeps the columns of the
// form's own listing (a fixed text stretch before each value, so that a
// text file never moves left on a line); VISSO2 lays each entry of a list
// on a line of its own under the list's headings.
#include "return/visualisation_identification.h"

#include <optional>
#include <string>
#include <vector>

#include "runtime/number.h"
#include "runtime/text.h"
#include "core/page_engine.h"
#include "return/declarant_figures.h"
#include "return/visualisation_text.h"

namespace tav {

namespace {

// The entries of each list that page 2 shows.
constexpr size_t kListEntries = 6;

}  // namespace

void VISSO1(Program& p, const ReturnData& d) {
    const CompanyRecord& c = d.company;
    const Workspace& ws = d.ws;
    const TextSection& i3 = d.text("I3");
    auto i3Mark = [&](int pos) { return visMark(i3.is(1, pos)); };
    seekPageLines(p, " 1");

    // Identification.
    F_VISSO(p, 1, 1, 24, c.DELEG, 1, 23);
    F_VISSO(p, 0, 0, 69, c.PERINI, 52, 16);
    F_VISSO(p, 1, 1, 24, c.ADMIN, 1, 23);
    F_VISSO(p, 0, 0, 69, c.PERFIN, 52, 16);
    F_VISSO(p, 1, 1, 24, c.CODIGADM, 1, 23);
    F_VISSO(p, 0, 0, 72, c.PERIODO, 52, 20);
    F_VISSO(p, 1, 1, 69, xb::left(c.CNAE, 2));
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 2, c.NIF);
    F_VISSO(p, 0, 0, 13, c.NOMBRE);
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 2, c.CODIGVIA);
    F_VISSO(p, 0, 0, 9, c.NOMBRVIA);
    F_VISSO(p, 0, 0, 40, c.NUMERVIA);
    F_VISSO(p, 0, 0, 48, c.ESCALVIA);
    F_VISSO(p, 0, 0, 54, c.PISOVIA);
    F_VISSO(p, 0, 0, 60, c.PUERTVIA);
    F_VISSO(p, 0, 0, 67, c.TELEFONO);
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 2, c.MUNIC);
    F_VISSO(p, 0, 0, 29, c.PROVI);
    F_VISSO(p, 0, 0, 51, c.CODIGPOS);
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 38, i3Mark(8));  // complementary return
    F_VISSO(p, 1, 1, 1, {});
    if (F_CORTAR(p) == "SI") return;

    // The regime and the characteristics, in the order of the flags of the
    // first page: a mark on the left at 38 and one on the right at 74.
    F_VISSO(p, 1, 1, 74, i3Mark(7));
    // The size flag holds "+"; a "1" or "2" there (the kinds of newly
    // created entity) is shown as it is.
    const std::string size = i3.at(1, 4);
    const std::string sizeMark = size == "1" || size == "2" ? size : i3Mark(4);
    const std::string pairs[][2] = {
        {visMark(regimeIs(ws, "1")), visMark(taxBaseNilOrNegative(d))},
        {visMark(regimeIs(ws, "2")), i3Mark(3)},
        {visMark(regimeIs(ws, "5")), i3Mark(9)},
        {visMark(regimeIs(ws, "6")), i3Mark(10)},
        {visMark(regimeIs(ws, "7")), i3Mark(11)},
        {sizeMark, i3Mark(12)},
        {i3Mark(6), i3Mark(13)},
        {visMark(regimeIs(ws, "3", "1")), i3Mark(14)},
        {visMark(regimeIs(ws, "3", "3")), i3Mark(46)},
        {visMark(regimeIs(ws, "3", "4")), i3Mark(47)},
        {visMark(regimeIs(ws, "3", "5")), i3Mark(51)},
        {i3Mark(5), visMark(ws.M_REGGRUPO == "+")},
        {visMark(regimeIs(ws, "4", "1")), i3Mark(48)},
        {visMark(regimeIs(ws, "4", "2")), i3Mark(52)},
        {visMark(regimeIs(ws, "4", "3")), i3Mark(54)},
        {visMark(regimeIs(ws, "8")), visMark(i3.at(1, 53) == "2")},
        {visMark(regimeIs(ws, "9")), visMark(i3.at(1, 53) == "1")},
    };
    for (const auto& [left, right] : pairs) {
        F_VISSO(p, 1, 1, 38, left, 1, 37);
        F_VISSO(p, 0, 0, 74, right, 41, 32);
    }
    if (F_CORTAR(p) == "SI") return;

    // Average staff, the signatory of the certificate, the representatives.
    const AverageStaff staff = averageStaffOf(d);
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 64, staff.fixed);
    F_VISSO(p, 1, 1, 64, staff.notFixed);
    F_VISSO(p, 1, 1, 1, {});
    if (const std::optional<Person> signatory = certificateSignatoryOf(d)) {
        F_VISSO(p, 1, 1, 5, signatory->name(), 1, 4);
        F_VISSO(p, 0, 0, 43, signatory->nif(), 40, 3);
    } else {
        F_VISSO(p, 1, 1, 1, {});
    }
    for (int k = 0; k < 5; ++k) F_VISSO(p, 1, 1, 1, {});
    const std::vector<Person> reps = representativesOf(d);
    for (size_t k = 0; k < static_cast<size_t>(kRepresentatives); ++k) {
        if (k >= reps.size()) {
            F_VISSO(p, 1, 1, 1, {});
            continue;
        }
        F_VISSO(p, 1, 1, 2, reps[k].nif());
        F_VISSO(p, 0, 0, 13, reps[k].name());
        F_VISSO(p, 0, 0, 49, reps[k].appointment());
        F_VISSO(p, 0, 0, 58, reps[k].notary());
    }
    F_CORTAR(p);
}

void VISSO2(Program& p, const ReturnData& d) {
    const bool permanentEstablishment = regimeIs(d.ws, "9");
    const std::vector<Person> administrators = administratorsOf(d);
    const std::vector<Holding> holdings = holdingsOf(d);
    const std::vector<Shareholder> shareholders = shareholdersOf(d);
    seekPageLines(p, " 2");

    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 1, {});
    for (size_t k = 0; k < kListEntries; ++k) {
        F_VISSO(p, 1, 1, 1, {});
        if (k >= administrators.size()) continue;
        const Person& a = administrators[k];
        F_VISSO(p, 0, 0, 2, a.nif());
        F_VISSO(p, 0, 0, 13, a.name());
        F_VISSO(p, 0, 0, 50, a.personType());
        F_VISSO(p, 0, 0, 54, a.post());
        if (!permanentEstablishment) continue;
        F_VISSO(p, 0, 0, 59, a.address());
        F_VISSO(p, 0, 0, 76, a.province());
    }
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 1, {});
    for (size_t k = 0; k < kListEntries; ++k) {
        F_VISSO(p, 1, 1, 1, {});
        if (k >= holdings.size()) continue;
        const Holding& h = holdings[k];
        F_VISSO(p, 0, 0, 2, h.nif);
        F_VISSO(p, 0, 0, 13, h.name);
        F_VISSO(p, 0, 0, 49, h.province);
        F_VISSO(p, 0, 0, 52, visPercentage(h.percentage));
        F_VISSO(p, 0, 0, 60, h.amount);
    }
    if (F_CORTAR(p) == "SI") return;

    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 1, {});
    for (size_t k = 0; k < kListEntries; ++k) {
        F_VISSO(p, 1, 1, 1, {});
        if (k >= shareholders.size()) continue;
        const Shareholder& s = shareholders[k];
        F_VISSO(p, 0, 0, 2, s.nif);
        F_VISSO(p, 0, 0, 13, s.name);
        F_VISSO(p, 0, 0, 44, s.personType);
        F_VISSO(p, 0, 0, 47, visMark(s.representative));
        F_VISSO(p, 0, 0, 50, s.province);
        F_VISSO(p, 0, 0, 53, s.amount);
        F_VISSO(p, 0, 0, 69, visPercentage(s.percentage));
    }
    const ShareholderPercentages percentages = shareholderPercentagesOf(d);
    F_VISSO(p, 1, 1, 1, {});
    F_VISSO(p, 1, 1, 73, visPercentage(percentages.residents));
    F_VISSO(p, 1, 1, 73, visPercentage(percentages.nonResidents));
    F_CORTAR(p);
}

}  // namespace tav
