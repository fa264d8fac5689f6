// The registry's questionnaire DEPOSITO.XML: its values, the codes it
// writes and leaves out, and a small company's whole file against a golden
// copy. Every document built here is also checked with xmllint: it must be
// well-formed in the encoding it declares whatever the operator typed.
//
// TAVIREN_UPDATE_GOLDEN=1 rewrites the golden file from what the writer
// produces (look at the difference before committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "rules/accounts_documents.h"
#include "rules/deposit_xml.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "store/administrators.h"
#include "tests/support/xml_check.h"

namespace tav::rules {
namespace {

using namespace xb::literals;
using xb::Amount;

// Test amounts are written in cents, so eur(1234'50) is 1234.50 and eur(1) is 0.01.
Amount eur(int64_t cents) { return Amount::fromCents(cents); }
xb::Date ymd(int y, int m, int d) { return xb::Date::fromYmd(y, m, d); }

// A company with an identity, a calendar year and nothing else.
DepositInputs plainCompany() {
    DepositInputs in;
    // The trailing blank and the padding to 35 positions are as in fixed-width fields; the layout
    // test expects both trimmed in the header, as CIF B12345678 and the name without its padding.
    in.company.NIF = "B12345678 ";
    in.company.NOMBRE = xb::padRight("TALLERES RIBERA, S.L.", 35);
    // A full calendar year, 1 January to 31 December, is what makes the writer add the previous
    // year's dates, as PreviousYearDatesOnlyForTheCalendarYear checks.
    in.company.PERINI = ymd(2017, 1, 1);
    in.company.PERFIN = ymd(2017, 12, 31);
    return in;
}

// The data of a file, in file order: code and value as written.
std::vector<std::pair<std::string, std::string>> data(const std::string& xml) {
    // Scans by plain string search rather than parsing XML, so it depends on each datum being
    // written exactly as Clave, Codigo, Valor tags with nothing between them; each search starts
    // one byte after the last match.
    std::vector<std::pair<std::string, std::string>> out;
    const std::string open = "<Clave><Codigo>", mid = "</Codigo><Valor>", close = "</Valor></Clave>";
    for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        const size_t codeStart = at + open.size();
        const size_t midAt = xml.find(mid, codeStart);
        const size_t closeAt = xml.find(close, midAt);
        // The value is cut out raw, so entities stay escaped: a name with & is read back as &amp;,
        // which is what the name and e-mail tests expect.
        out.emplace_back(xml.substr(codeStart, midAt - codeStart),
                         xml.substr(midAt + mid.size(), closeAt - midAt - mid.size()));
    }
    return out;
}

// Keyed by code for lookups; emplace keeps the first value if a code appears twice and the file
// order is lost, so tests about order use data() instead.
std::map<std::string, std::string> byCode(const std::string& xml) {
    std::map<std::string, std::string> m;
    for (auto& [code, value] : data(xml)) m.emplace(code, value);
    return m;
}

// --- values -------------------------------------------------------------------

TEST(DepositXmlValues, TheCharacterFilter) {
    // Trailing blanks go and leading ones stay, and every character the filter does not convert
    // becomes one blank, so positions inside the text are kept: the Á in PEÑA ÁLVAREZ leaves a
    // second blank after PENA.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"GARCIA & HIJOS, S.L.   ", "GARCIA & HIJOS, S.L."},
        // Á is not among the letters the filter converts.
        {"PEÑA ÁLVAREZ"_cp, "PENA  LVAREZ"},
        {"ñÑÇçáéíóú"_cp, "nNCcaeiou"},
        {"Año 2017 <Q> [x]_y"_cp, "Ano 2017 <Q> [x]_y"},
        // 94 ^, 96 `, 123-127, control characters and the rest of CP850.
        {"a^b`c{d|e}f~g\x7fh\ti", "a b c d e f g h i"},
        {"ÜÖÄàèìò ù"_cp, "         "},
        {"  leading kept", "  leading kept"},
        {"", ""},
    };
    // The input is streamed on failure so the failing case can be told apart.
    for (const Case& c : cases) EXPECT_EQ(F_ALFAXML(c.in), c.out) << c.in;
}

TEST(DepositXmlValues, AmountsDatesTextsAndEntities) {
    // Amounts are written with a dot, always two decimals, a leading minus and no thousands
    // separator; the widest case, 99999999.99, is written in full.
    struct AmountCase {
        int64_t cents;
        std::string text;
    } amounts[] = {{1234'50, "1234.50"}, {-50, "-0.50"}, {12'00, "12.00"}, {-9'999'999'99, "-9999999.99"},
                   {99'999'999'99, "99999999.99"}, {1, "0.01"}};
    for (const AmountCase& c : amounts) EXPECT_EQ(xmlAmount(eur(c.cents)), c.text);

    // Dates are day.month.year with two-digit day and month; a default Date gives an empty string
    // rather than a date.
    EXPECT_EQ(xmlDate(ymd(2017, 1, 1)), "01.01.2017");
    EXPECT_EQ(xmlDate(ymd(2018, 6, 30)), "30.06.2018");
    EXPECT_EQ(xmlDate(xb::Date()), "");

    // xmlText trims both ends but keeps inner runs of blanks; a text the filter turns wholly into
    // blanks, like a control byte and ^, ends up empty.
    EXPECT_EQ(xmlText("  CALLE  MAYOR   "), "CALLE  MAYOR");
    EXPECT_EQ(xmlText("\x01 ^ "), "");
    // Only &, < and > are replaced; quotes are left as they are, which XML allows inside element
    // content.
    EXPECT_EQ(xmlEscaped("a&b<c>d\"e'"), "a&amp;b&lt;c&gt;d\"e'");
}

// --- codes ----------------------------------------------------------------------

TEST(DepositXmlCodes, TheIdentifierTypeByTheFirstLetter) {
    // A NIF starting with A gives 1011, with B 1012, and anything else, including one starting
    // with a digit, 1013.
    struct Case {
        std::string nif, code;
    } cases[] = {{"A28000001", "1011"}, {"B12345678", "1012"}, {"F20000000", "1013"}, {"12345678Z", "1013"}};
    for (const Case& c : cases) {
        DepositInputs in = plainCompany();
        in.company.NIF = c.nif;
        // Exactly one of the three type codes must be present, with value 1; the other two are
        // left out, not written as 0.
        const auto m = byCode(depositXml(in));
        for (const char* code : {"1011", "1012", "1013"})
            EXPECT_EQ(m.count(code), code == c.code ? 1u : 0u) << c.nif << " " << code;
        EXPECT_EQ(m.at(c.code), "1");
    }
}

TEST(DepositXmlCodes, PreviousYearDatesOnlyForTheCalendarYear) {
    // In file order: start year, month and day of the previous year, then its end year, month and
    // day; for 2017 they must be 2016, 1, 1 and 2016, 12, 31.
    const std::vector<std::string> previous = {"110219", "110229", "110239", "110119", "110129", "110139"};
    DepositInputs calendar = plainCompany();
    const std::string xml = depositXml(calendar);
    const auto m = byCode(xml);
    std::vector<std::string> found;
    // A missing code is recorded as - so the comparison shows which one is absent instead of
    // throwing from at().
    for (const std::string& code : previous) found.push_back(m.count(code) ? m.at(code) : "-");
    EXPECT_EQ(found, (std::vector<std::string>{"2016", "1", "1", "2016", "12", "31"}));
    // The current period is written both as whole dates (1102 start, 1101 end) and split into
    // parts such as 11021 start year, 11022 start month and 11013 end day.
    EXPECT_EQ(m.at("1102"), "01.01.2017");
    EXPECT_EQ(m.at("1101"), "31.12.2017");
    EXPECT_EQ(m.at("11021"), "2017");
    EXPECT_EQ(m.at("11022"), "1");
    EXPECT_EQ(m.at("11013"), "31");

    DepositInputs broken = plainCompany();
    // A July-to-June year is not a calendar year, so none of the six previous-year codes may
    // appear.
    broken.company.PERINI = ymd(2017, 7, 1);
    broken.company.PERFIN = ymd(2018, 6, 30);
    const auto b = byCode(depositXml(broken));
    for (const std::string& code : previous) EXPECT_EQ(b.count(code), 0u) << code;
    EXPECT_EQ(b.at("1102"), "01.07.2017");
    EXPECT_EQ(b.at("11012"), "6");
    // The end date 30.06.2018 is also split into 8080030 day, 8080020 month and 8080190 year.
    EXPECT_EQ(b.at("8080030"), "30");
    EXPECT_EQ(b.at("8080020"), "6");
    EXPECT_EQ(b.at("8080190"), "2018");
    // Both expected values for this code, B12300618 here and B12311217 in the layout test, match
    // the first three characters of the NIF followed by the end date as day, month and two-digit
    // year.
    EXPECT_EQ(b.at("8081997"), "B12300618");
}

TEST(DepositXmlCodes, NamesAreFilteredAndEscaped) {
    // The full name goes to code 1020 and RazonSocial; Descripcion takes the first 20 characters,
    // trimmed, before escaping: ALMACENES DEL NORTE Y is cut at the blank after NORTE, while
    // GARCIA & HIJOS, S.L. is exactly 20 and grows only when & becomes &amp;.
    struct Case {
        std::string name, value, description;
    } cases[] = {
        {"GARCIA & HIJOS, S.L.", "GARCIA &amp; HIJOS, S.L.", "GARCIA &amp; HIJOS, S.L."},
        {"ALMACENES DEL NORTE Y SUR, S.A.", "ALMACENES DEL NORTE Y SUR, S.A.", "ALMACENES DEL NORTE"},
        {"PEÑA ÁLVAREZ"_cp, "PENA  LVAREZ", "PENA  LVAREZ"},
        {"<SIN> NOMBRE", "&lt;SIN&gt; NOMBRE", "&lt;SIN&gt; NOMBRE"},
    };
    for (const Case& c : cases) {
        DepositInputs in = plainCompany();
        in.company.NOMBRE = xb::padRight(c.name, 35);
        const std::string xml = depositXml(in);
        EXPECT_EQ(byCode(xml).at("1020"), c.value);
        EXPECT_NE(xml.find("<RazonSocial>" + c.value + "</RazonSocial>"), std::string::npos) << c.name;
        EXPECT_NE(xml.find("<Descripcion>" + c.description + "</Descripcion>"), std::string::npos) << c.name;
        // Each variant must still parse with xmllint, so escaping and filtering cover the header
        // as well as the data.
        EXPECT_TRUE(test::wellFormedXml(xml)) << c.name;
    }
}

TEST(DepositXmlCodes, ZeroItemsAreLeftOutAndNegativeOnesSigned) {
    // Only asset elements 4 and 12 are set; every total that adds one of them carries its value,
    // and every figure left at zero, such as 11200 and 12382, has no code at all.
    DepositInputs in = plainCompany();
    in.ws.A_ACTI1[4] = eur(-500'00);
    in.ws.A_ACTI1[12] = eur(100'00);
    const auto m = byCode(depositXml(in));
    EXPECT_EQ(m.count("11200"), 0u);  // A 3 is zero
    EXPECT_EQ(m.at("11300"), "-500.00");
    EXPECT_EQ(m.at("11000"), "-500.00");
    // A 12 alone shows on every line that adds it.
    for (const char* code : {"12000", "12300", "12380", "12381"}) EXPECT_EQ(m.at(code), "100.00") << code;
    // 10000 is the total of all asset items: -500.00 + 100.00 = -400.00.
    EXPECT_EQ(m.at("10000"), "-400.00");
    EXPECT_EQ(m.count("12382"), 0u);
    // Nothing of the previous year: none of its codes.
    for (const CodedFigure& f : balanceFigures(in.ws.A_ACTI2, in.ws.A_PASI2))
        EXPECT_EQ(m.count(std::to_string(previousYearCode(f.code))), 0u) << f.code;
}

TEST(DepositXmlCodes, TheEmailIsAlwaysWrittenInFiftyPositions) {
    // The value is padded to 50 positions even when empty, cut to 50 when longer, and escaped
    // after padding, so escapes lengthen it: &, < and > add 4, 3 and 3 characters to the third
    // address, while ñ becomes n without changing the width.
    struct Case {
        std::string mail, value;
    } cases[] = {
        {"", std::string(50, ' ')},
        {"info@ribera.es", xb::padRight("info@ribera.es", 50)},
        // What would break the file is escaped; what is not ASCII goes
        // through the filter like every other text.
        {"a&b<c>@peña.es"_cp, xb::padRight("a&amp;b&lt;c&gt;@pena.es", 50 + 4 + 3 + 3)},
        {std::string(60, 'x'), std::string(50, 'x')},
    };
    for (const Case& c : cases) {
        DepositInputs in = plainCompany();
        in.presenter.MMEMPRECOR = xb::padRight(c.mail, 50);
        const std::string xml = depositXml(in);
        EXPECT_EQ(byCode(xml).at("8081209"), c.value) << c.mail;
        EXPECT_TRUE(test::wellFormedXml(xml)) << c.mail;
    }
}

TEST(DepositXmlCodes, AtMostTenSignersOfTheCertificate) {
    DepositInputs in = plainCompany();
    // Each administrator takes two I4 rows: a person row of a 10-character identifier, a
    // 35-character name and then marks, where a blank in place of the second + means the person
    // does not sign; and the appointment row after it.
    for (int k = 1; k <= 13; ++k) {
        // Person k signs the certificate unless k is 3; row 5 is erased.
        const std::string first = xb::padRight("0000000" + std::to_string(k % 10) + "T", 10) +
                                  xb::padRight("ADMINISTRADOR " + std::to_string(k), 35) + "F1+" +
                                  (k == 3 ? " " : "+") + "P+";
        // Row 5 is blanked entirely, so that person is not taken at all, while its appointment row
        // remains.
        in.I4.push_back(xb::padRight(k == 5 ? "" : first, 80));
        in.I4.push_back(xb::padRight("01-01-15", 80));  // the appointment record
    }
    // Signer codes all start with 80910 and are compared in file order.
    const auto d = data(depositXml(in));
    std::vector<std::pair<std::string, std::string>> signers;
    for (auto& datum : d)
        if (datum.first.starts_with("80910")) signers.push_back(datum);
    // Eleven sign (1, 2, 4, 6-13): the first ten are written.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"8091001", "ADMINISTRADOR 1"}, {"8091002", "ADMINISTRADOR 2"},  {"8091003", "ADMINISTRADOR 4"},
        {"8091004", "ADMINISTRADOR 6"}, {"8091005", "ADMINISTRADOR 7"},  {"8091006", "ADMINISTRADOR 8"},
        {"8091007", "ADMINISTRADOR 9"}, {"8091008", "ADMINISTRADOR 10"}, {"8091009", "ADMINISTRADOR 11"},
        {"8091010", "ADMINISTRADOR 12"}};
    // certificateSigners keeps all eleven signers; the cut to ten happens when the file is
    // written, in the order of the rows.
    EXPECT_EQ(certificateSigners(admins::administratorsOf(in.I4)).names.size(), 11u);
    EXPECT_EQ(signers, expected);
}

TEST(DepositXmlCodes, PreviousYearCodesEndInNine) {
    DepositInputs in = plainCompany();
    // Each item is a single euro so the totals are easy to follow: 421009 is 1.00 + 2.00 - 4.00 =
    // -1.00, and the same -1.00 reaches the result totals 492009 and 495009.
    in.ws.A_RESU2[47] = eur(1'00);
    in.ws.A_RESU2[48] = eur(2'00);
    in.ws.A_RESU2[49] = eur(-4'00);
    in.ws.A_DIST2[1] = eur(-1'00);
    in.ws.A_PASI2[10] = eur(-1'00);
    const auto m = byCode(depositXml(in));
    EXPECT_EQ(m.at("421009"), "-1.00");
    EXPECT_EQ(m.at("421109"), "1.00");
    EXPECT_EQ(m.at("421209"), "2.00");
    EXPECT_EQ(m.at("421309"), "-4.00");
    EXPECT_EQ(m.at("492009"), "-1.00");
    EXPECT_EQ(m.at("495009"), "-1.00");
    EXPECT_EQ(m.at("217009"), "-1.00");
    // The current-year total 42100 is zero and so left out even though its previous-year
    // counterpart is written.
    EXPECT_EQ(m.count("42100"), 0u);
    // A loss is not part of the base of the distribution.
    EXPECT_EQ(m.count("910009"), 0u);
    EXPECT_EQ(m.count("910049"), 0u);
    EXPECT_EQ(previousYearCode(42130), 421309);
}

TEST(DepositXmlCodes, TheDistributionFigures) {
    OneBased<Amount, 13> d;
    // Element k holds k.00 so every expected figure shows which elements it adds: 91004 = 1 + 2 +
    // 3 = 6.00, 91008 = 4 + 5 + 6 + 7 + 10 = 32.00 and 91012 = 4 through 12 = 72.00.
    for (int k = 1; k <= 13; ++k) d[k] = eur(k * 100);
    const std::vector<CodedFigure> expected = {
        {91000, eur(100)},  {91001, eur(200)},  {91003, eur(300)},  {91004, eur(600)},  {91007, eur(900)},
        {91008, eur(3200)}, {91009, eur(800)},  {91010, eur(1200)}, {91011, eur(1100)}, {91012, eur(7200)}};
    EXPECT_EQ(distributionFigures(d), expected);
    // A negative first element counts as zero: 91000 becomes 0 and 91004 drops to 2.00 + 3.00 =
    // 5.00.
    d[1] = eur(-5000);
    EXPECT_EQ(distributionFigures(d)[0].value, Amount());
    EXPECT_EQ(distributionFigures(d)[3].value, eur(500));
}

TEST(DepositXmlCodes, StatementCodesInFileOrder) {
    OneBased<Amount, 21> a;
    OneBased<Amount, 32> p;
    OneBased<Amount, 50> r;
    // Assets hold k cents, liabilities 100 k cents and results k cents, so each total names its
    // range: 11000 = 1..10 = 55, 10000 = 1..21 = 231, 31000 = liabilities 14..22, 30000 = all 32
    // liabilities (528 × 100) and 49500 = all 50 results (1275).
    for (int k = 1; k <= 21; ++k) a[k] = eur(k);
    for (int k = 1; k <= 32; ++k) p[k] = eur(100 * k);
    for (int k = 1; k <= 50; ++k) r[k] = eur(k);
    const auto balance = balanceFigures(a, p);
    const auto result = resultFigures(r);
    // ASSERT stops the test here if the figure counts change, since the front and back checks
    // below rely on them.
    ASSERT_EQ(balance.size(), 63u);
    ASSERT_EQ(result.size(), 28u);
    std::map<int64_t, Amount> b, pl;
    for (const CodedFigure& f : balance) b[f.code] = f.value;
    for (const CodedFigure& f : result) pl[f.code] = f.value;
    EXPECT_EQ(balance.front().code, 11000);
    EXPECT_EQ(balance.back().code, 30000);
    EXPECT_EQ(b[11000], eur(55));
    EXPECT_EQ(b[12370], eur(14));
    EXPECT_EQ(b[10000], eur(231));
    EXPECT_EQ(b[21360], eur(1100));
    EXPECT_EQ(b[31000], eur(100 * (14 + 22) * 9 / 2));
    EXPECT_EQ(b[32580], eur(5700));
    EXPECT_EQ(b[30000], eur(100 * 528));
    EXPECT_EQ(result.front().code, 40100);
    EXPECT_EQ(result.back().code, 49500);
    EXPECT_EQ(pl[41490], eur(29 + 30 + 31 + 32));
    // 49200 adds result items 29 to 49: (29 + 49) × 21 / 2 = 819 cents.
    EXPECT_EQ(pl[49200], eur((29 + 49) * 21 / 2));
    EXPECT_EQ(pl[41900], eur(50));
    EXPECT_EQ(pl[49500], eur(1275));
}

TEST(DepositXmlCodes, StaffOmissionTextsAndActivity) {
    DepositInputs in = plainCompany();
    // I3 is read in fixed columns: the first row has a 14-character field written to 1902, then
    // six-character figures; blank columns are zero and their codes are left out.
    std::string r1 = xb::padRight("0", 14) + "  12.5" + "  11.0" + "   2.0" + "      ";
    std::string r2 = "   1.0" + std::string(24, ' ') + "   3.0" + "   4.0" + "      " + "   5.0" + "      ";
    // Rows 3 and 4 form the omission text 1903: the third keeps its first 64 positions with their
    // blanks, the fourth is trimmed and escaped.
    in.I3 = {xb::padRight(r1, 80), xb::padRight(r2, 80), xb::padRight("NO SE OMITE NADA", 80),
             xb::padRight("& <NADA>", 80)};
    // I2 holds the activity text in its first 50 positions, written trimmed as 2010, followed by
    // the CNAE code.
    in.I2 = {xb::padRight("COMERCIO AL POR MENOR", 50) + "4711  "};
    const auto d = data(depositXml(in));
    std::vector<std::string> codes;
    std::map<std::string, std::string> m;
    for (auto& [code, value] : d) {
        // Only staff codes are collected, in file order, so order and omissions are checked
        // together.
        if (code.starts_with("40") || code.starts_with("41")) codes.push_back(code);
        m[code] = value;
    }
    // Each current-year code with its previous year, zeros left out.
    EXPECT_EQ(codes, (std::vector<std::string>{"4001", "40019", "4002", "4010", "40109", "4120", "4121"}));
    EXPECT_EQ(m["4001"], "12.50");
    EXPECT_EQ(m["4010"], "3.00");
    EXPECT_EQ(m["40109"], "1.00");
    EXPECT_EQ(m["4121"], "5.00");
    EXPECT_EQ(m["1903"], xb::padRight("NO SE OMITE NADA", 64) + "&amp; &lt;NADA&gt;");
    EXPECT_EQ(m["2010"], "COMERCIO AL POR MENOR");
    EXPECT_EQ(m["1902"], "0");
}

// --- checks -----------------------------------------------------------------------

TEST(DepositChecks, TheIdentitiesInTheOrderTheyAreChecked) {
    // Chosen to pass every identity: assets 1000.00 equal 800.00 + 200.00 of liabilities, the
    // result 500.00 - 300.00 = 200.00 equals liability element 10, and distribution element 1 is
    // 200.00 too.
    Workspace balanced;
    balanced.A_ACTI1[1] = eur(1000'00);
    balanced.A_PASI1[1] = eur(800'00);
    balanced.A_PASI1[10] = eur(200'00);
    balanced.A_RESU1[1] = eur(500'00);
    balanced.A_RESU1[20] = eur(-300'00);
    balanced.A_DIST1[1] = eur(200'00);
    EXPECT_TRUE(depositMismatches(balanced).empty());

    struct Case {
        const char* what;
        void (*change)(Workspace&);
        // Each mismatch lists the identity, the year, then the two sides; one change can break two
        // identities, as with the result: 150.00 against 200.00 in the result check, then 200.00
        // against 150.00 in the distribution check.
        std::vector<DepositMismatch> found;
    } cases[] = {
        {"assets", [](Workspace& w) { w.A_ACTI1[2] = eur(1); },
         {{DepositIdentity::Balance, 2017, eur(1000'01), eur(1000'00)}}},
        {"result", [](Workspace& w) { w.A_RESU1[50] = eur(-50'00); },
         {{DepositIdentity::Result, 2017, eur(150'00), eur(200'00)},
          {DepositIdentity::Distribution, 2017, eur(200'00), eur(150'00)}}},
        {"distribution", [](Workspace& w) { w.A_DIST1[1] = eur(0); },
         {{DepositIdentity::Distribution, 2017, eur(0), eur(200'00)}}},
        {"previous year", [](Workspace& w) { w.A_PASI2[3] = eur(7'00); },
         {{DepositIdentity::Balance, 2016, eur(0), eur(7'00)}}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy so changes do not accumulate.
        Workspace ws = balanced;
        c.change(ws);
        EXPECT_EQ(depositMismatches(ws), c.found) << c.what;
    }
}

TEST(DepositChecks, MessagesFitTheMessageLine) {
    // -99999999.99 is the widest amount; every message must stay within 75 characters even with
    // two of them.
    const Amount widest = eur(-99'999'999'99);
    for (DepositIdentity id : {DepositIdentity::Balance, DepositIdentity::Result, DepositIdentity::Distribution}) {
        const std::string text = mismatchMessage({id, 2017, widest, widest});
        EXPECT_LE(text.size(), 75u) << text;
        EXPECT_NE(text.find("2017"), std::string::npos);
    }
    EXPECT_EQ(mismatchMessage({DepositIdentity::Balance, 2016, eur(1000'01), eur(1000'00)}),
              "¡ ACTIVO 2016 DISTINTO DE P.NETO Y PASIVO : 1000.01 / 1000.00 !"_cp);
}

// --- the whole file -----------------------------------------------------------------

// A small company as an operator would have entered it.
DepositInputs smallCompany() {
    // Figures satisfy every identity: assets 20000 + 5000 + 3250.50 + 11749.50 = 40000.00 =
    // liabilities 3000 + 600 + 18400 + 4000 + 14000; the result 120000 - 70000 - 30000 - 14666.67
    // - 2000 + 666.67 = 4000.00 matches liability 10 and distribution 1 (400 + 3600); the previous
    // year balances at 28000.00 with a result of 4000.00.
    DepositInputs in;
    CompanyRecord& c = in.company;
    c.NIF = "B12345678 ";
    // The & in the name puts an escaped entity into the golden file's header and data.
    c.NOMBRE = xb::padRight("GARCIA & HIJOS, S.L.", 35);
    c.CODIGVIA = "CL";
    c.NOMBRVIA = xb::padRight("MAYOR", 30);
    c.NUMERVIA = "12 ";
    c.PISOVIA = "2 ";
    c.PUERTVIA = "B ";
    c.MUNIC = xb::padRight("LOGROÑO"_cp, 25);
    c.CODIGPOS = "26001";
    c.TELEFONO = "941000000 ";
    c.CNAE = "4711";
    c.TOMO = "1234  ";
    c.FOLIO = "56    ";
    c.HOJA = "LO-9876 ";
    c.PERINI = ymd(2017, 1, 1);
    c.PERFIN = ymd(2017, 12, 31);
    in.I2 = {xb::padRight(xb::padRight("COMERCIO AL POR MENOR DE ALIMENTACION", 50) + "4711", 80)};
    in.I3 = {xb::padRight(xb::padRight("0", 14) + "   3.0   3.0   1.0      ", 80),
             xb::padRight(std::string(30, ' ') + "      " + "   2.0" + "      " + "   2.0", 80)};
    in.I4 = {xb::padRight(xb::padRight("16000000A", 10) + xb::padRight("GARCIA PEÑA, JUAN"_cp, 35) + "F1++P+", 80),
             xb::padRight("15-03-10", 80)};

    Workspace& ws = in.ws;
    ws.A_ACTI1[3] = eur(20'000'00);
    ws.A_ACTI1[12] = eur(5'000'00);
    ws.A_ACTI1[16] = eur(3'250'50);
    ws.A_ACTI1[21] = eur(11'749'50);
    ws.A_PASI1[1] = eur(3'000'00);
    ws.A_PASI1[4] = eur(600'00);
    ws.A_PASI1[5] = eur(18'400'00);
    ws.A_PASI1[10] = eur(4'000'00);
    ws.A_PASI1[31] = eur(14'000'00);
    ws.A_ACTI2[3] = eur(22'000'00);
    ws.A_ACTI2[21] = eur(6'000'00);
    ws.A_PASI2[1] = eur(3'000'00);
    ws.A_PASI2[5] = eur(15'000'00);
    ws.A_PASI2[10] = eur(4'000'00);
    ws.A_PASI2[31] = eur(6'000'00);
    ws.A_RESU1[1] = eur(120'000'00);
    ws.A_RESU1[4] = eur(-70'000'00);
    ws.A_RESU1[13] = eur(-30'000'00);
    ws.A_RESU1[20] = eur(-14'666'67);
    ws.A_RESU1[24] = eur(-2'000'00);
    ws.A_RESU1[50] = eur(1'333'33 - 1'000'00 + 333'34);
    ws.A_RESU1[34] = eur(0);
    ws.A_RESU1[47] = eur(0);
    ws.A_RESU2[1] = eur(100'000'00);
    ws.A_RESU2[4] = eur(-96'000'00);
    ws.A_DIST1[1] = eur(4'000'00);
    ws.A_DIST1[4] = eur(400'00);
    ws.A_DIST1[6] = eur(3'600'00);
    ws.A_DIST2[1] = eur(4'000'00);
    ws.A_DIST2[6] = eur(4'000'00);
    in.M6current = eur(45'00);
    in.M6previous = eur(50'00);

    DepositPresenter& pr = in.presenter;
    pr.MMEMPRENOM = xb::padRight("ASESORIA RIBERA, S.L.", 40);
    pr.MMEMPRENIF = "B26000000";
    pr.MMEMPREDIR = xb::padRight("AVDA. DE LA PAZ", 30);
    pr.MMEMPRENUM = "7   ";
    pr.MMEMPREMUN = xb::padRight("LOGROÑO"_cp, 30);
    pr.MMEMPRECOD = "26004";
    pr.MMEMPRETEL = "941111111";
    pr.MMEMPRECOR = xb::padRight("asesoria@ribera.es", 50);
    return in;
}

std::string readFile(const std::filesystem::path& path) {
    // Read in binary so the CRLF line ends are compared byte for byte; a missing file reads as
    // empty and the comparison fails.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DepositXmlFile, ASmallCompanyAgainstItsGoldenFile) {
    const std::string xml = depositXml(smallCompany());
    // Confirms the data pass every identity, so the golden file records a company with no
    // mismatch.
    EXPECT_TRUE(depositMismatches(smallCompany().ws).empty());
    const std::filesystem::path golden = std::string(TAVIREN_SOURCE_DIR) + "/tests/rules/golden/DEPOSITO.XML";
    // The variable only needs to be set, whatever its value; the file is written before the
    // comparison, so with it set the comparison passes and only the well-formedness checks still
    // test anything.
    if (std::getenv("TAVIREN_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << xml;
    }
    EXPECT_EQ(xml, readFile(golden));
    EXPECT_TRUE(test::wellFormedXml(xml));
    EXPECT_TRUE(test::wellFormedXmlFile(golden));
}

TEST(DepositXmlFile, TheLayoutLineByLine) {
    const std::string xml = depositXml(plainCompany());
    std::vector<std::string> lines;
    // Lines are split on CRLF; what follows the last CRLF is the final line.
    size_t from = 0;
    for (size_t at; (at = xml.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(xml.substr(from, at - from));
    lines.push_back(xml.substr(from));
    // ASSERT guards the index reads below against short output.
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[0], R"(<?xml version="1.0" encoding="utf-8"?>)");
    EXPECT_EQ(lines[1], R"(<Esquema xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "<Cabecera>");
    EXPECT_EQ(lines[4], "<CIF>B12345678</CIF>");
    EXPECT_EQ(lines[5], "<RazonSocial>TALLERES RIBERA, S.L.</RazonSocial>");
    // Descripcion is the name cut to 20 characters, which drops the final full stop.
    EXPECT_EQ(lines[6], "<Descripcion>TALLERES RIBERA, S.L</Descripcion>");
    EXPECT_EQ(lines[10], "<Ejercicio>2017</Ejercicio>");
    EXPECT_EQ(lines[11], "</Cabecera>");
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[13], "<Claves>");
    EXPECT_EQ(lines[14], "<Clave><Codigo>1010</Codigo><Valor>B12345678</Valor></Clave>");
    const size_t n = lines.size();
    // The last datum is followed by a blank line, the closing Claves tag, another blank line and
    // the closing Esquema tag.
    EXPECT_EQ(lines[n - 5], "<Clave><Codigo>8081997</Codigo><Valor>B12311217</Valor></Clave>");
    EXPECT_EQ(lines[n - 4], "");
    EXPECT_EQ(lines[n - 3], "</Claves>");
    EXPECT_EQ(lines[n - 2], "");
    EXPECT_EQ(lines[n - 1], "</Esquema>");  // and no line end after it
    EXPECT_FALSE(xml.ends_with("\n"));
    // The first newline in the file must be the one of the first CRLF.
    EXPECT_EQ(xml.find('\n'), xml.find("\r\n") + 1);
}

TEST(DepositXmlFile, WellFormedWhateverTheOperatorTyped) {
    // Every byte the tables could hold, in every text the file takes.
    std::string every;
    // Byte 0 is left out; the rest covers ASCII controls and all high bytes.
    for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
    DepositInputs in = plainCompany();
    CompanyRecord& c = in.company;
    for (std::string* field : {&c.NIF, &c.NOMBRE, &c.CODIGVIA, &c.NOMBRVIA, &c.NUMERVIA, &c.ESCALVIA, &c.PISOVIA,
                               &c.PUERTVIA, &c.MUNIC, &c.CODIGPOS, &c.TELEFONO, &c.CNAE, &c.TOMO, &c.FOLIO, &c.HOJA})
        *field = every;
    DepositPresenter& pr = in.presenter;
    for (std::string* field : {&pr.MMEMPRENOM, &pr.MMEMPRENIF, &pr.MMEMPREDIR, &pr.MMEMPRENUM, &pr.MMEMPREMUN,
                               &pr.MMEMPRECOD, &pr.MMEMPRETEL, &pr.MMEMPRECOR})
        *field = every;
    in.I2 = {every};
    in.I3 = {every, every, every, every};
    // The person row gets bytes 1 to 35 as its name and signing marks, so those bytes reach the
    // signer codes too.
    in.I4 = {xb::padRight("X", 10) + every.substr(0, 35) + "F1++P+", every};
    const std::string xml = depositXml(in);
    // Output may hold only CR, LF and printable ASCII, whatever went in, besides parsing with
    // xmllint.
    for (char ch : xml) {
        const auto b = static_cast<unsigned char>(ch);
        EXPECT_TRUE(b == '\r' || b == '\n' || (b >= 32 && b < 127)) << int(b);
    }
    EXPECT_TRUE(test::wellFormedXml(xml));
}

}  // namespace
}  // namespace tav::rules
