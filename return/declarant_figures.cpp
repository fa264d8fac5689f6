/*
 * Takes apart the declarant's sections of a ReturnData ("I3", "I4", "P1", "P2", "GR", "FU" and the
 * "L1" amounts) into the plain values that the header declares. Text rows are cut by 1-based
 * column ranges through `at` or TextSection::at. Numbers are read with valueOf and amountOf. Each
 * function only reads `d` and builds its result afresh, so the callers may use them in any order
 * and as often as they like.
 */
#include "return/declarant_figures.h"

#include "runtime/text.h"
#include "return/pages_common.h"
#include "store/liquidation_sections.h"
#include "store/special_sections.h"

namespace tav {

namespace {

// Positions from..from+length-1 of a list row, blank past its end.
std::string at(const std::string& row, int from, int length) {
    // The result always has `length` characters: a row of 50 characters read with at(row, 46, 10)
    // gives its characters 46-50 followed by 5 blanks.
    return xb::padRight(xb::substr(row, from, length), length);
}

}  // namespace

bool regimeIs(const Workspace& ws, std::string_view regime) { return ws.M_REGTRIBU == regime; }

bool regimeIs(const Workspace& ws, std::string_view regime, std::string_view type) {
    return ws.M_REGTRIBU == regime && ws.M_TIPOTRAN == type;
}

bool taxBaseNilOrNegative(const ReturnData& d) {
    const AmountSection& l1 = d.amount("L1");
    // A missing "L1" gives false. A tax base of exactly 0 gives true, because sign() <= 0 covers
    // zero as well as negative amounts.
    return l1.exists() && l1.record()[liq::l1::kTaxBase].sign() <= 0;
}

AverageStaff averageStaffOf(const ReturnData& d) {
    const TextSection& i3 = d.text("I3");
    // Both figures come from the first record of "I3": columns 15-20 hold the fixed staff and
    // columns 27-32 the staff that is not fixed.
    return {valueOf(i3.at(1, 15, 6)), valueOf(i3.at(1, 27, 6))};
}

std::optional<Person> certificateSignatoryOf(const ReturnData& d) {
    // Persons are looked at in list order, and the first who signs the certificate is returned.
    // std::nullopt means nobody is marked.
    for (const Person& person : personsOf(d.text("I4")))
        if (person.signsCertificate()) return person;
    return std::nullopt;
}

std::vector<Person> representativesOf(const ReturnData& d) {
    std::vector<Person> reps;
    for (const Person& person : personsOf(d.text("I4")))
        if (person.signsReturn() && static_cast<int>(reps.size()) < kRepresentatives) reps.push_back(person);
    return reps;
}

std::vector<Person> administratorsOf(const ReturnData& d) {
    std::vector<Person> administrators;
    for (const Person& person : personsOf(d.text("I4"))) {
        const std::string post = person.post();
        // The whole post string is looked up in "123456789R". A blank post is refused first, so
        // "R" or "5" qualifies and " " does not.
        if (post != " " && std::string_view("123456789R").find(post) != std::string_view::npos)
            administrators.push_back(person);
    }
    return administrators;
}

std::vector<Holding> holdingsOf(const ReturnData& d) {
    std::vector<Holding> holdings;
    for (const std::string& h : rowsOf(d.text("P1")))
        holdings.push_back({at(h, 1, 10), at(h, 11, 35), at(h, 46, 2), amountOf(at(h, 48, 10)), valueOf(at(h, 58, 6))});
    return holdings;
}

xb::Amount holdingsTotalOf(const std::vector<Holding>& holdings) {
    xb::Amount total;
    // The sum is kept only while there are fewer than kPage2Holdings holdings. With that many or
    // more, the default Amount is returned.
    if (holdings.size() < static_cast<size_t>(kPage2Holdings))
        for (const Holding& h : holdings) total += h.amount;
    return total;
}

std::vector<Shareholder> shareholdersOf(const ReturnData& d) {
    std::vector<Shareholder> shareholders;
    for (const std::string& s : rowsOf(d.text("P2")))
        shareholders.push_back({at(s, 1, 10), at(s, 11, 29), at(s, 40, 2), amountOf(at(s, 42, 10)),
                                valueOf(at(s, 52, 6)), at(s, 58, 1), at(s, 59, 1) == "X"});
    return shareholders;
}

ShareholderPercentages shareholderPercentagesOf(const ReturnData& d) {
    const std::vector<std::string> rows = rowsOf(d.text("P2"));
    if (rows.empty()) return {};
    // The percentages of the list as a whole live on its first row only, so the later rows are
    // never read for them.
    return {true, valueOf(at(rows.front(), 60, 6)), valueOf(at(rows.front(), 66, 6))};
}

GroupData groupOf(const ReturnData& d) {
    const TextSection& gr = d.text("GR");
    GroupData g;
    g.groupTurnover = amountOf(gr.at(1, grupo::kAmountFrom, grupo::kAmountWidth));
    // Identifier k lies in record 1 + k / kIdentifiersPerRecord, at column 1 + (k %
    // kIdentifiersPerRecord) * kIdentifierWidth. So k = kIdentifiersPerRecord is the first slot of
    // record 2.
    for (int k = 0; k < grupo::kIdentifiers; ++k)
        g.nifs[static_cast<size_t>(k)] = gr.at(1 + k / grupo::kIdentifiersPerRecord,
                                              1 + (k % grupo::kIdentifiersPerRecord) * grupo::kIdentifierWidth,
                                              grupo::kIdentifierWidth);
    g.dominantTurnover = amountOf(gr.at(2, grupo::kAmountFrom, grupo::kAmountWidth));
    g.entities = valueOf(gr.at(2, grupo::kNumberFrom, grupo::kNumberWidth)).wholePart();
    return g;
}

Restructuring restructuringOf(const ReturnData& d) {
    const TextSection& fu = d.text("FU");
    Restructuring r;
    // When the restructuring flag is off or "FU" is missing, the result stays default, with
    // `present` false and all fields empty.
    if (d.ws.M_REGFUSIO != "+" || !fu.exists()) return r;
    r.present = true;
    using namespace fusion;
    r.type = fu.at(1, kTypeFrom, 1);
    r.firstNif = fu.at(1, kPartyIdFrom, kPartyIdWidth);
    r.firstName = fu.at(1, kPartyNameFrom, kPartyNameWidth);
    r.secondNif = fu.at(2, kPartyIdFrom, kPartyIdWidth);
    r.secondName = fu.at(2, kPartyNameFrom, kPartyNameWidth);
    // The date is parsed with a default-constructed DateFormat.
    r.date = xb::ctod(fu.at(1, kDateFrom, kDateWidth), xb::DateFormat{});
    r.amounts = {amountOf(fu.at(1, kAmount1From, kAmountWidth)), amountOf(fu.at(2, kAmount2From, kAmountWidth)),
                 amountOf(fu.at(2, kAmount3From, kAmountWidth))};
    return r;
}

}  // namespace tav
