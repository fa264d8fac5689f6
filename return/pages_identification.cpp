// The pages about the declarant: the first page (identification, kind of
// return, regime flags, staff, signatory and representatives), page 2 (the
// administrators, holdings and shareholders, on as many sheets as they
// need) and the payment and refund document.
#include "return/declarant_figures.h"
#include "return/pages_common.h"
#include "runtime/text.h"
#include "store/payment_section.h"

namespace tav {

// Combines the L5 state result with the choices of the BA section (present, cash, renounce)
// through rules::settlementOf. Page 1 and the payment document both call this, so they agree on
// the kind of settlement.
rules::Settlement settlementOf(const ReturnData& d) {
    const TextSection& ba = d.text("BA");
    const rules::PaymentChoices choices{ba.exists(), ba.is(1, payment::kCash), ba.is(1, payment::kRenounce)};
    return rules::settlementOf(d.amount("L5").record()[liq::l5::kStateResult], choices);
}

std::string bankAccountOf(const ReturnData& d) {
    return std::string(payment::kIbanCountry) + d.text("BA").at(1, payment::kIbanFrom, payment::kIbanLength);
}

void IMPSO1(Program& p, const ReturnData& d) {
    // The format object lives until the end of the page, while the date boxes below are written.
    PageDateFormat dates(p, kDateYearMonthDay);
    PageFields f(p);
    const CompanyRecord& c = d.company;
    const Workspace& ws = d.ws;
    const TextSection& i3 = d.text("I3");
    // Writes the check stored at position `pos` of I3 record 1 as a one-character flag box.
    auto i3Flag = [&](int pos) { f.flag(i3.is(1, pos)); };

    f.text(std::string(1, settlementOf(d).kind), 1);
    f.text(c.NIF, 9);
    f.text(c.NOMBRE, 80);
    f.text(kReturnYear, 4);
    f.text(kReturnPeriod, 2);
    f.date(c.PERINI, 8);
    f.date(c.PERFIN, 8);
    f.text(c.PERIODO, 1);
    // Only the first four characters of the code are read, and the whole part of their numeric
    // value is written in four digits.
    f.number(valueOf(xb::left(c.CNAE, 4)).wholePart(), 4);
    f.number(valueOf(c.TELEFONO).wholePart(), 9);
    f.zeros(9);
    // One flag per regime code in this fixed order; the next two loops flag regimes 3 and 4 by
    // their sub-type.
    for (std::string_view regime : {"1", "2", "5", "6", "7"}) f.flag(regimeIs(ws, regime));
    for (std::string_view type : {"1", "3", "4"}) f.flag(regimeIs(ws, "3", type));
    for (std::string_view type : {"1", "2", "3"}) f.flag(regimeIs(ws, "4", type));
    f.flag(regimeIs(ws, "9"));
    f.zeros(3);
    i3Flag(11), i3Flag(12);
    f.zeros(1);
    i3Flag(54);
    f.zeros(2);
    i3Flag(47), i3Flag(4);
    f.flag(regimeIs(ws, "3", "5"));
    f.zeros(1);
    i3Flag(3);
    f.zeros(1);
    i3Flag(46);
    f.zeros(1);
    for (int pos : {9, 13, 14, 51}) i3Flag(pos);
    f.zeros(4);
    f.flag(regimeIs(ws, "8"));
    f.zeros(1), f.zeros(3);
    i3Flag(5), i3Flag(7);
    f.flag(taxBaseNilOrNegative(d));
    i3Flag(10);
    f.flag(ws.M_REGGRUPO == "+");
    i3Flag(48), i3Flag(52);
    // I3 position 53 fills two boxes: a "2" sets the first, a "1" sets the second, and any other
    // value leaves both at 0.
    f.flag(i3.at(1, 53) == "2"), f.flag(i3.at(1, 53) == "1");
    f.zeros(4);
    i3Flag(6);
    f.zeros(1), f.text("33", 2), f.zeros(1);
    f.blanks(7), f.blanks(9), f.blanks(15);
    // Average staff, fixed and not fixed, in hundredths.
    const AverageStaff staff = averageStaffOf(d);
    // Written with 2 decimals in nine digits, so an average of 12.5 becomes 1250.
    f.scaled(staff.fixed, 2, 9);
    f.scaled(staff.notFixed, 2, 9);
    // A complementary return names the receipt of the one it completes.
    if (i3.is(1, 8)) {
        f.text("1", 1);
        const TextSection& ba = d.text("BA");
        if (ba.exists())
            f.zeroFilled(xb::trim(ba.at(1, payment::kPreviousReturnFrom, payment::kPreviousReturnLength)), 13);
        else
            f.zeros(13);
    } else {
        f.text("0", 1);
        f.zeros(13);
    }
    // The person who signs the certificate.
    if (const std::optional<Person> signatory = certificateSignatoryOf(d)) {
        f.text(signatory->name(), 21);
        f.zeroFilled(signatory->nif(), 9);
    } else {
        // The name box (21) and the identifier box (9) are blanked together, 30 characters in all.
        f.blanks(30);
    }
    // Only regime 9 fills this date box with the program date; every other regime writes zeros.
    if (regimeIs(ws, "9"))
        f.date(p.MFECHA, 8);
    else
        f.zeros(8);
    // The representatives, one after the other: three passes over the same
    // boxes, each writing only the person of its pass.
    const std::vector<Person> reps = representativesOf(d);
    // Each pass writes every representative slot, but `include` is true only for the slot whose
    // number equals the pass. A slot past the list uses an empty Person, and its identifier box
    // turns into blanks.
    for (int pass = 1; pass <= kRepresentatives; ++pass) {
        for (int n = 1; n <= kRepresentatives; ++n) {
            const bool include = pass == n;
            const Person none;
            const Person& rep = n <= static_cast<int>(reps.size()) ? reps[static_cast<size_t>(n - 1)] : none;
            const std::string name = n <= static_cast<int>(reps.size()) ? rep.name() : std::string();
            // The name is split into two 18-character boxes: characters 1–18 and 19–36, counted
            // from 1.
            f.text(xb::substr(name, 1, 18), 18, include);
            f.text(xb::substr(name, 19, 18), 18, include);
            f.zeroFilled(n <= static_cast<int>(reps.size()) ? rep.nif() : std::string(), 9, true, include);
            f.date(xb::ctod(rep.appointment(), xb::DateFormat{}), 8, true, include);
            f.text(n <= static_cast<int>(reps.size()) ? rep.notary() : std::string(), 12, include);
        }
    }
    f.blanks(21);
    // The reference box holds M_DISCO only when the MMEMREFER setting is "+".
    f.text(p.setting("MMEMREFER") == "+" ? p.M_DISCO : std::string(), 20);
    // The contact name is that of the first representative, or blank when there are none.
    f.text(reps.empty() ? std::string() : reps.front().name(), 50);
    f.number(valueOf(c.TELEFONO).wholePart(), 9);
    f.zeros(9);
    f.blanks(50), f.blanks(13);
}

// --- page 2 -----------------------------------------------------------------

namespace {

// Writes one list's slots of sheet `sheet`; true when the list runs on
// beyond the sheet.
template <typename Entry, typename WriteEntry, typename WriteEmpty>
bool writeSlots(const std::vector<Entry>& list, int slots, int sheet, WriteEntry writeEntry, WriteEmpty writeEmpty) {
    // Each sheet starts a whole block further on: with six slots, sheet 2 starts at entry 6
    // (counted from 0), and sheet 1 shows entries 0–5.
    const size_t first = static_cast<size_t>((sheet - 1) * slots);
    for (size_t i = first; i < first + static_cast<size_t>(slots); ++i) {
        // Slots past the end of the list are written empty, so every sheet keeps the same layout.
        if (i < list.size())
            writeEntry(list[i]);
        else
            writeEmpty();
    }
    // For example, 7 administrators on sheet 1 with 6 slots return true, because entry 6 is still
    // unwritten.
    return list.size() > first + static_cast<size_t>(slots);
}

}  // namespace

void IMPSO2(Program& p, const ReturnData& d) {
    PageFields f(p);
    // MPAGACTU selects which slice of each list this call writes.
    const int sheet = static_cast<int>(p.MPAGACTU);
    const bool permanentEstablishment = regimeIs(d.ws, "9");

    const std::vector<Person> administrators = administratorsOf(d);
    const std::vector<Holding> holdings = holdingsOf(d);
    const std::vector<Shareholder> shareholders = shareholdersOf(d);
    bool runsOn = false;

    // The three lists share the sheet; if any one of them runs on, another sheet is requested at
    // the end.
    runsOn |= writeSlots(
        administrators, kPage2Administrators, sheet,
        [&](const Person& a) {
            f.zeroFilled(a.nif(), 9);
            f.text(a.personType(), 1);
            // A post of "R" writes "1"; any other post writes "0".
            f.text(a.post() == "R" ? "1" : "0", 1);
            f.text(a.name(), 40);
            // Address and province are filled only for regime 9; otherwise those boxes are written
            // blank.
            f.text(permanentEstablishment ? a.address() : std::string(), 17);
            f.text(permanentEstablishment ? a.province() : std::string(), 2);
        },
        [&] { f.blanks(10), f.text("0", 1), f.blanks(57), f.blanks(2); });

    runsOn |= writeSlots(
        holdings, kPage2Holdings, sheet,
        [&](const Holding& h) {
            f.zeroFilled(h.nif, 9), f.blanks(6);
            f.text(h.name, 30);
            f.text(h.province, 2);
            f.scaled(h.percentage, 2, 5);
            f.amount(h.amount);
            f.zeros(187);
        },
        [&] { f.blanks(47), f.zeros(22), f.zeros(187); });
    // The holdings total is written after the slots on every sheet, not only on the last one.
    f.amount(holdingsTotalOf(holdings));
    f.zeros(119), f.zeros(68);

    runsOn |= writeSlots(
        shareholders, kPage2Shareholders, sheet,
        [&](const Shareholder& s) {
            f.zeroFilled(s.nif, 9), f.blanks(6);
            f.flag(s.representative);
            f.text(s.personType, 1);
            f.text(s.name, 37);
            f.text(s.province, 2);
            f.amount(s.amount);
            f.scaled(s.percentage, 2, 5);
        },
        [&] { f.blanks(15), f.text("0", 1), f.blanks(40), f.zeros(22); });
    // The two percentages of the list as a whole, kept with its first row.
    const ShareholderPercentages percentages = shareholderPercentagesOf(d);
    // Without the percentages, their two five-digit boxes become ten zeros.
    if (percentages.present) {
        f.scaled(percentages.residents, 2, 5);
        f.scaled(percentages.nonResidents, 2, 5);
    } else {
        f.zeros(10);
    }
    // MPAGCOMP is only ever raised, so a sheet whose lists end cannot lower a count set by a list
    // that runs on.
    if (runsOn) p.MPAGCOMP = std::max<int64_t>(p.MPAGCOMP, sheet + 1);
}

// --- the payment and refund document ------------------------------------------

void IMPSOD(Program& p, const ReturnData& d) {
    // Dates here use the six-character day-month-year format, unlike the year-month-day format of
    // page 1.
    PageDateFormat dates(p, kDateDayMonthYear6);
    PageFields f(p);
    const CompanyRecord& c = d.company;
    const AmountSection& l1 = d.amount("L1");
    const rules::Settlement s = settlementOf(d);
    const std::string account = bankAccountOf(d);

    f.text("0", 1);
    f.text(kReturnYear, 4);
    f.text(c.PERIODO, 1);
    f.text(kReturnPeriod, 2);
    f.date(c.PERINI, 6);
    f.date(c.PERFIN, 6);
    f.text(c.NIF, 9);
    f.text(c.NOMBRE, 80);
    f.amount(l1.record()[liq::l1::kTaxBase]);
    f.amount(l1.record()[liq::l1::kResult]);
    f.amount(d.amount("L5").record()[liq::l5::kStateResult]);
    f.emptyAmounts(4);
    // Refund.
    f.text(std::string(1, s.refundKind), 1);
    f.amount(s.refund);
    // The account is written only where the settlement asks for it; otherwise the 34 characters
    // are blank.
    f.text(s.refundAccount ? account : std::string(), kAccountWidth);
    f.blanks(11);
    // Payment.
    f.text(std::string(1, s.paymentKind), 1);
    f.blanks(kPaymentReservedWidth), f.blanks(kPaymentReservedWidth);
    f.amount(s.payment);
    f.text(s.paymentAccount ? account : std::string(), kAccountWidth);
    // Closing.
    f.emptyAmounts(2);
    // The closing flag is "1" when the settlement has nothing due.
    f.flag(s.nothingDue);
}

}  // namespace tav
