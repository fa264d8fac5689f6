/*
 * Builds the registry's accounts questionnaire as one in-memory text and checks the accounting
 * identities it must satisfy. DepositXml accumulates lines, and its F_XMLCOD overloads drop empty
 * values and pass the rest through datum, which escapes and wraps them. depositXml writes the
 * fixed header and then the data sections in a fixed order (identification, staff, fiscal year,
 * distribution, balance, result, closing). That order is the order of the codes in the file.
 * depositMismatches and mismatchMessage report the identities that fail, for the current and then
 * the previous year.
 */
#include "rules/deposit_xml.h"

#include "runtime/cp850.h"
#include "runtime/text.h"
#include "rules/accounts_documents.h"
#include "rules/item_sums.h"
#include "rules/statement_lines.h"
#include "rules/tax_year.h"
#include "store/administrators.h"

namespace tav::rules {

using namespace xb::literals;
using xb::Amount;

// --- characters and values ----------------------------------------------

std::string F_ALFAXML(std::string_view text) {
    // The filter runs after the right trim, so a trailing character it turns into a blank stays.
    // xmlText trims again afterwards.
    std::string out = xb::trimRight(text);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        // The kept ranges include "&", "<" and ">", which is why xmlEscaped is still needed.
        // Quotes are kept and need no entity, because values appear only as element content.
        if ((b >= 32 && b <= 93) || b == 95 || (b >= 97 && b <= 122)) continue;
        char ascii = ' ';
        switch (b) {
            case 164: ascii = 'n'; break;  // ñ
            case 165: ascii = 'N'; break;  // Ñ
            case 128: ascii = 'C'; break;  // Ç
            case 135: ascii = 'c'; break;  // ç
            case 160: ascii = 'a'; break;  // á
            case 130: ascii = 'e'; break;  // é
            case 161: ascii = 'i'; break;  // í
            case 162: ascii = 'o'; break;  // ó
            case 163: ascii = 'u'; break;  // ú
        }
        // Every character outside the kept ranges, mapped or not, is overwritten here.
        c = ascii;
    }
    return out;
}

std::string xmlEscaped(std::string_view ascii) {
    std::string out;
    out.reserve(ascii.size());
    for (char c : ascii) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string xmlAmount(Amount value) { return xb::trim(xb::str(value)); }

std::string xmlDate(xb::Date date) {
    if (date.empty()) return "";
    // The 1920 argument is passed through to xb::DateFormat as it stands.
    static const xb::DateFormat dotted{"dd.mm.yyyy", false, 1920};
    return xb::dtoc(date, dotted);
}

std::string xmlText(std::string_view text) { return xb::trim(F_ALFAXML(xb::trimRight(text))); }

// --- the statements' codes ------------------------------------------------

namespace {

// The figures of `table` (the statement lines' codes) in one year.
std::vector<CodedFigure> figuresOf(const std::vector<DepositFigure>& table, const StatementYear& year) {
    std::vector<CodedFigure> figures;
    // statementFigure reads the array that each table row names. The StatementYear passed in
    // supplies only the arrays for its statement and null for the others.
    for (const DepositFigure& f : table) figures.push_back({f.code, statementFigure(f.array, f.formula, year)});
    return figures;
}

}  // namespace

std::vector<CodedFigure> balanceFigures(const OneBased<Amount, 21>& assets, const OneBased<Amount, 32>& liabilities) {
    return figuresOf(balanceSheetDepositFigures(), StatementYear{&assets, &liabilities, nullptr});
}

std::vector<CodedFigure> resultFigures(const OneBased<Amount, 50>& result) {
    return figuresOf(profitAndLossDepositFigures(), StatementYear{nullptr, nullptr, &result});
}

std::vector<CodedFigure> distributionFigures(const OneBased<Amount, 13>& d) {
    // The result of the year counts in the base of the distribution only
    // when it is a profit.
    const Amount profit = d[1].sign() > 0 ? d[1] : Amount();
    return {
        {91000, profit},
        {91001, d[2]},
        {91003, d[3]},
        {91004, profit + d[2] + d[3]},
        {91007, d[4] + d[5]},
        {91008, d[6] + d[7] + d[9] + d[10]},
        {91009, d[8]},
        {91010, d[12]},
        {91011, d[11]},
        {91012, sumOf(d, 4, 12)},
    };
}

// --- the writer -------------------------------------------------------------

void DepositXml::F_XMLSIM(int advance, int col, std::string_view text) {
    // Every row advanced ends the line before.
    for (int k = 0; k < advance; ++k) out_ += "\r\n";
    // MLIN counts the rows advanced. The line breaks come before a line, so the first line,
    // written with advance 0, starts the file, and the last line gets no trailing CR LF.
    MLIN += advance;
    out_ += xb::spaces(col);
    out_ += text;
}

void DepositXml::datum(int64_t code, std::string_view value) {
    // The value is escaped here, so callers pass unescaped text, including callers of always.
    F_XMLSIM(1, 0, "<Clave><Codigo>" + std::to_string(code) + "</Codigo><Valor>" + xmlEscaped(value) +
                       "</Valor></Clave>");
}

void DepositXml::always(int64_t code, std::string_view value) { datum(code, value); }

bool DepositXml::F_XMLCOD(int64_t code, std::string_view text) {
    const std::string value = xmlText(text);
    // A text that the filter and trim reduce to nothing is left out.
    if (value.empty()) return false;
    datum(code, value);
    return true;
}

bool DepositXml::F_XMLCOD(int64_t code, Amount value) {
    if (value.isZero()) return false;
    datum(code, xmlAmount(value));
    return true;
}

bool DepositXml::F_XMLCOD(int64_t code, xb::Date value) {
    if (value.empty()) return false;
    datum(code, xmlDate(value));
    return true;
}

bool DepositXml::F_XMLCOD(int64_t code, int64_t value, int width, int decimals) {
    if (value == 0) return false;
    // A zero number is never written, while every other value is formatted with the given width
    // and decimals, then trimmed.
    datum(code, xb::trim(xb::str(xb::Decimal::fromInt(value), width, decimals)));
    return true;
}

// --- the document -------------------------------------------------------------

namespace {

void codes(DepositXml& xml, const std::vector<CodedFigure>& figures, bool previousYear) {
    // Example: code 91000 becomes 910009 for the previous year. Zero figures are omitted by the
    // Amount overload.
    for (const CodedFigure& f : figures) xml.F_XMLCOD(previousYear ? previousYearCode(f.code) : f.code, f.value);
}

// Positions from..from+length-1 of record `record` (1-based) of a section,
// blank beyond the section or the record.
std::string positions(const std::vector<std::string>& section, int record, int from, int length) {
    // A record outside the section yields blanks of the requested length, which a text datum then
    // trims away.
    if (record < 1 || record > static_cast<int>(section.size())) return xb::spaces(length);
    return xb::padRight(xb::substr(section[static_cast<size_t>(record - 1)], from, length), length);
}

Amount staffFigure(const std::vector<std::string>& i3, int record, int from) {
    return Amount::fromDecimal(xb::val(positions(i3, record, from, 6)));
}

void identification(DepositXml& xml, const DepositInputs& in) {
    const CompanyRecord& c = in.company;
    xml.F_XMLCOD(1010, c.NIF);
    const std::string nif = xb::trim(c.NIF);
    // The prefix of the trimmed NIF chooses which of the three codes gets "1". Exactly one of them
    // is written.
    xml.F_XMLCOD(nif.starts_with('A') ? 1011 : nif.starts_with('B') ? 1012 : 1013, "1");
    xml.F_XMLCOD(1020, c.NOMBRE);
    // An empty part leaves its two blanks side by side.
    xml.F_XMLCOD(1022, xb::trim(c.CODIGVIA) + " " + xb::trim(c.NOMBRVIA) + " " + xb::trim(c.NUMERVIA) + " " +
                           xb::trim(c.ESCALVIA) + " " + xb::trim(c.PISOVIA) + " " + xb::trim(c.PUERTVIA));
    xml.F_XMLCOD(1023, c.MUNIC);
    xml.F_XMLCOD(1024, c.CODIGPOS);
    // The first two characters of the postal code go into code 1025.
    xml.F_XMLCOD(1025, xb::left(c.CODIGPOS, 2));
    xml.F_XMLCOD(1031, c.TELEFONO);
    if (!in.I2.empty()) xml.F_XMLCOD(2010, positions(in.I2, 1, 1, 50));
    xml.F_XMLCOD(2001, c.CNAE);
}

// The staff: each current-year code followed by its previous-year one.
struct StaffCode {
    int64_t code;
    int record, current, previous;
};
// Each entry gives a record of I3 and the start positions of the two 6-character figures. Example:
// 4001 reads record 1 at 15 for itself and at 21 for 40019.
constexpr StaffCode kStaffCodes[] = {
    {4001, 1, 15, 21}, {4002, 1, 27, 33}, {4010, 2, 31, 1},  {4120, 2, 37, 7},
    {4121, 2, 49, 19}, {4122, 2, 43, 13}, {4123, 2, 55, 25},
};

void staff(DepositXml& xml, const DepositInputs& in) {
    for (const StaffCode& s : kStaffCodes) {
        // Codes whose record is missing from I3 are skipped entirely.
        if (static_cast<int>(in.I3.size()) < s.record) continue;
        xml.F_XMLCOD(s.code, staffFigure(in.I3, s.record, s.current));
        xml.F_XMLCOD(previousYearCode(s.code), staffFigure(in.I3, s.record, s.previous));
    }
}

void fiscalYear(DepositXml& xml, const DepositInputs& in) {
    const xb::Date start = in.company.PERINI, end = in.company.PERFIN;
    xml.F_XMLCOD(1102, start);
    xml.F_XMLCOD(1101, end);
    // The year, month and day go into three consecutive codes. A call with an empty date writes
    // none of them.
    auto parts = [&](int64_t code, xb::Date d, int yearShift) {
        if (d.empty()) return;
        xml.F_XMLCOD(code, d.year() - yearShift, 4, 0);
        xml.F_XMLCOD(code + 1, d.month(), 2, 0);
        xml.F_XMLCOD(code + 2, d.day(), 2, 0);
    };
    parts(11021, start, 0);
    parts(11011, end, 0);
    // The previous year's dates are known only for a calendar year.
    if (start == fiscalYearStart() && end == fiscalYearEnd()) {
        for (int k = 0; k < 3; ++k) {
            const int value = k == 0 ? start.year() - 1 : k == 1 ? start.month() : start.day();
            xml.F_XMLCOD(previousYearCode(11021 + k), value, 4, 0);
        }
        for (int k = 0; k < 3; ++k) {
            const int value = k == 0 ? end.year() - 1 : k == 1 ? end.month() : end.day();
            xml.F_XMLCOD(previousYearCode(11011 + k), value, 4, 0);
        }
    }
    // Code 1903 joins 64 positions of records 3 and 4. A missing record 4 adds only blanks, which
    // the trim removes.
    if (in.I3.size() >= 3) xml.F_XMLCOD(1903, positions(in.I3, 3, 1, 64) + positions(in.I3, 4, 1, 64));
    // The text "0" is not empty, so code 1902 is always written.
    xml.F_XMLCOD(1902, "0");
}

void closing(DepositXml& xml, const DepositInputs& in) {
    const CompanyRecord& c = in.company;
    const DepositPresenter& pr = in.presenter;
    if (!c.PERFIN.empty()) {
        xml.F_XMLCOD(8080030, c.PERFIN.day(), 2, 0);
        xml.F_XMLCOD(8080020, c.PERFIN.month(), 2, 0);
        xml.F_XMLCOD(8080190, c.PERFIN.year(), 4, 0);
    }
    // These seven codes are always written with the value "1".
    for (int64_t code : {8080850, 8080851, 8080852, 8080855, 8080800, 8080811, 8080819}) xml.F_XMLCOD(code, "1");
    const std::vector<std::string> signers = certificateSigners(admins::administratorsOf(in.I4)).names;
    // Only the first kMaxDepositSigners names get codes, from 8091001 upward. Any further names
    // are dropped.
    for (size_t k = 0; k < signers.size() && k < static_cast<size_t>(kMaxDepositSigners); ++k)
        xml.F_XMLCOD(8091001 + static_cast<int64_t>(k), signers[k]);
    xml.F_XMLCOD(8081010, kDepositFormCode);
    xml.F_XMLCOD(8081201, pr.MMEMPRENOM);
    xml.F_XMLCOD(8081202, pr.MMEMPRENIF);
    // The street is padded to 30 positions before the blank and the number, so the number starts
    // at a fixed column.
    xml.F_XMLCOD(8081203, xb::padRight(pr.MMEMPREDIR, 30) + " " + pr.MMEMPRENUM);
    xml.F_XMLCOD(8081205, pr.MMEMPRECOD);
    xml.F_XMLCOD(8081204, pr.MMEMPREMUN);
    xml.F_XMLCOD(8081206, xb::left(pr.MMEMPRECOD, 2));
    xml.F_XMLCOD(8081208, pr.MMEMPRETEL);
    xml.F_XMLCOD(8081002, c.TOMO);
    xml.F_XMLCOD(8081003, c.FOLIO);
    xml.F_XMLCOD(8081004, c.HOJA);
    // The e-mail keeps its 50 positions, blanks included, even when empty;
    // it goes through the filter like every other text so that the file
    // stays well-formed and in its encoding.
    xml.always(8081209, xb::padRight(xb::left(F_ALFAXML(pr.MMEMPRECOR), kPresenterMailWidth), kPresenterMailWidth));
    static const xb::DateFormat sixDigits{"ddmmyy", false, 1920};
    const std::string end = c.PERFIN.empty() ? "" : xb::dtoc(c.PERFIN, sixDigits);
    // The first three characters of the NIF are followed by the period end as ddmmyy. Without an
    // end date, the code holds the three characters alone.
    xml.F_XMLCOD(8081997, xb::left(c.NIF, 3) + end);
}

}  // namespace

void XMLDISTR(DepositXml& xml, const DepositInputs& in) {
    codes(xml, distributionFigures(in.ws.A_DIST1), false);
    // The previous year's distribution is written under the shifted codes, after all of the
    // current year's.
    codes(xml, distributionFigures(in.ws.A_DIST2), true);
    xml.F_XMLCOD(94705, in.M6current);
    xml.F_XMLCOD(previousYearCode(94705), in.M6previous);
}

void XMLBALAN(DepositXml& xml, const DepositInputs& in) {
    codes(xml, balanceFigures(in.ws.A_ACTI1, in.ws.A_PASI1), false);
    codes(xml, balanceFigures(in.ws.A_ACTI2, in.ws.A_PASI2), true);
}

void XMLRESUL(DepositXml& xml, const DepositInputs& in) {
    codes(xml, resultFigures(in.ws.A_RESU1), false);
    codes(xml, resultFigures(in.ws.A_RESU2), true);
}

std::string depositXml(const DepositInputs& in) {
    DepositXml xml;
    const CompanyRecord& c = in.company;
    xml.F_XMLSIM(0, 0, R"(<?xml version="1.0" encoding="utf-8"?>)");
    // An advance of 2 on the following lines leaves an empty line before Cabecera, Claves and the
    // closing tags.
    xml.F_XMLSIM(1, 0, R"(<Esquema xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)");
    xml.F_XMLSIM(2, 0, "<Cabecera>");
    // The header values are written whatever they hold, and are filtered and escaped here because
    // they bypass datum.
    xml.F_XMLSIM(1, 0, "<CIF>" + xmlEscaped(xmlText(c.NIF)) + "</CIF>");
    xml.F_XMLSIM(1, 0, "<RazonSocial>" + xmlEscaped(F_ALFAXML(xb::trim(c.NOMBRE))) + "</RazonSocial>");
    // The description is cut to 20 characters before the filter, which removes only trailing
    // blanks.
    xml.F_XMLSIM(1, 0, "<Descripcion>" + xmlEscaped(F_ALFAXML(xb::left(c.NOMBRE, 20))) + "</Descripcion>");
    xml.F_XMLSIM(1, 0, "<TipoCuestionario>Pymes</TipoCuestionario>");
    xml.F_XMLSIM(1, 0, "<IdiomaCuestionario>Castellano</IdiomaCuestionario>");
    xml.F_XMLSIM(1, 0, "<MemoriaNormalizada>False</MemoriaNormalizada>");
    xml.F_XMLSIM(1, 0, "<Ejercicio>" + std::to_string(kFiscalYear) + "</Ejercicio>");
    xml.F_XMLSIM(1, 0, "</Cabecera>");
    xml.F_XMLSIM(2, 0, "<Claves>");
    identification(xml, in);
    staff(xml, in);
    fiscalYear(xml, in);
    XMLDISTR(xml, in);
    XMLBALAN(xml, in);
    XMLRESUL(xml, in);
    closing(xml, in);
    xml.F_XMLSIM(2, 0, "</Claves>");
    xml.F_XMLSIM(2, 0, "</Esquema>");
    return xml.bytes();
}

// --- checks before the deposit ----------------------------------------------

std::vector<DepositMismatch> depositMismatches(const Workspace& ws) {
    std::vector<DepositMismatch> found;
    struct Year {
        int year;
        const OneBased<Amount, 21>& assets;
        const OneBased<Amount, 32>& liabilities;
        const OneBased<Amount, 50>& result;
        const OneBased<Amount, 13>& distribution;
    };
    const Year years[] = {{kFiscalYear, ws.A_ACTI1, ws.A_PASI1, ws.A_RESU1, ws.A_DIST1},
                          {kFiscalYear - 1, ws.A_ACTI2, ws.A_PASI2, ws.A_RESU2, ws.A_DIST2}};
    for (const Year& y : years) {
        // The totals are the sums of all the items of each array, compared exactly.
        const Amount assets = sumOf(y.assets, 1, 21), liabilities = sumOf(y.liabilities, 1, 32);
        if (assets != liabilities) found.push_back({DepositIdentity::Balance, y.year, assets, liabilities});
        const Amount result = sumOf(y.result, 1, 50);
        // Item 10 of the liabilities is the balance sheet's result of the year.
        if (result != y.liabilities[10]) found.push_back({DepositIdentity::Result, y.year, result, y.liabilities[10]});
        // The distribution is compared with the full result, loss included, not with the
        // profit-only base that distributionFigures uses.
        if (y.distribution[1] != result)
            found.push_back({DepositIdentity::Distribution, y.year, y.distribution[1], result});
    }
    return found;
}

std::string mismatchMessage(const DepositMismatch& m) {
    const std::string year = std::to_string(m.year);
    switch (m.identity) {
        case DepositIdentity::Balance:
            // The "_cp" literals give the CP850 text of the message, and the amounts use the
            // questionnaire's amount format.
            return "¡ ACTIVO "_cp + year + " DISTINTO DE P.NETO Y PASIVO : " + xmlAmount(m.left) + " / " +
                   xmlAmount(m.right) + " !";
        case DepositIdentity::Result:
            return "¡ RESULTADO PYG "_cp + year + " DISTINTO DEL BALANCE : " + xmlAmount(m.left) + " / " +
                   xmlAmount(m.right) + " !";
        case DepositIdentity::Distribution:
            return "¡ REPARTO "_cp + year + " DISTINTO DEL RESULTADO : " + xmlAmount(m.left) + " / " +
                   xmlAmount(m.right) + " !";
    }
    // This return is reached only for a value outside the three identities.
    return "";
}

}  // namespace tav::rules
