#pragma once
// What the tests of the return pages share: a program whose printer device
// can be sent to a file, the bytes one page writer appends, and returns of
// companies to write (a realistic one, empty ones, and ones filled with the
// widest, narrowest and oddest values the sections can hold).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "runtime/cp850.h"
#include "runtime/text.h"
#include "core/section_writer.h"
#include "return/return_data.h"
#include "return/return_pages.h"
#include "store/tables.h"
#include "tests/support/harness.h"

namespace tav::testing {

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A text record of 79 positions: `fill` everywhere, then each (position,
// UTF-8 text) stretch written over it.
inline std::string textRecord(std::initializer_list<std::pair<int, std::string>> stretches, char fill = ' ') {
    std::string r(79, fill);
    for (const auto& [pos, utf8] : stretches) {
        const std::string cp = xb::fromUtf8(utf8);
        r.replace(static_cast<size_t>(pos - 1), cp.size(), cp);
    }
    return r.substr(0, 79);
}

inline xb::Amount euros(int64_t cents) { return xb::Amount::fromCents(cents); }

// A realistic company: a limited company of the general regime with its
// administrators, a representative, holdings, shareholders, a liquidation
// with 1,200.00 to pay from its bank account.
inline ReturnData realisticReturn() {
    ReturnData d;
    CompanyRecord& c = d.company;
    c.NUMERO = 12;
    c.NIF = "B12345678 ";
    c.NOMBRE = xb::fromUtf8("PEÑA & CÍA, S.L.");
    c.PERIODO = "1";
    c.CNAE = "4711";
    c.TELEFONO = "915551234 ";
    c.PERINI = xb::Date::fromYmd(2017, 1, 1);
    c.PERFIN = xb::Date::fromYmd(2017, 12, 31);
    d.ws.M_REGTRIBU = "0";
    d.ws.M_TIPOTRAN = " ";
    for (int k = 1; k <= 21; ++k) d.ws.A_ACTI1[k] = euros(k * 100'00);
    d.ws.A_PASI1[1] = euros(3000'00);
    d.ws.A_PASI1[10] = euros(9250'00);
    d.ws.A_PASI1[22] = euros(23100'00 - 3000'00 - 9250'00);  // the balance sheet balances
    d.ws.A_RESU1[1] = euros(50000'00);
    d.ws.A_RESU1[4] = euros(-30000'00);
    d.ws.A_RESU1[50] = euros(-10750'00);
    d.ws.A_DIST1[1] = euros(9250'00);
    d.ws.A_DIST1[4] = euros(925'00);
    d.ws.A_DIST1[7] = euros(8325'00);
    d.texts["I3"] = TextSection({textRecord({{1, "0"}, {8, " "}, {11, "+"}, {15, "  12.5"}, {27, "   3"},
                                             {39, "8   "}, {70, "30-03-18"}})});
    d.texts["I4"] = TextSection({
        textRecord({{1, "12345678Z"}, {11, "GARCÍA PÉREZ, JUAN ANTONIO DE LA FUENTE"}, {46, "F"}, {47, "1"},
                    {48, "+"}, {49, "+"}}),
        textRecord({{1, "15-03-10"}, {9, "05"}, {11, "NOTARIO LÓPEZ MARTÍN"}, {37, "28"}, {39, "C/ MAYOR 1"}}),
        textRecord({{1, "X1234567L"}, {11, "MUÑOZ ÇAVAL, ANA"}, {46, "F"}, {47, "0"}}),
        textRecord({}),
    });
    d.texts["BA"] = TextSection({textRecord({{1, "21"}, {3, "00810200710000123456"}})});
    d.texts["P1"] = TextSection({textRecord({{1, "A28000001"}, {11, "DISTRIBUCIONES DEL NORTE, S.A."}, {46, "28"},
                                             {48, "  15000.00"}, {58, " 25.00"}})});
    d.texts["P2"] = TextSection({
        textRecord({{1, "12345678Z"}, {11, "GARCÍA PÉREZ, JUAN ANTONIO"}, {40, "28"}, {42, "   3000.00"},
                    {52, " 60.00"}, {58, "F"}, {59, "X"}, {60, " 60.00"}, {66, " 40.00"}}),
        textRecord({{1, "B87654321"}, {11, "INVERSIONES ÁGUILA, S.L."}, {40, "08"}, {42, "   2000.00"},
                    {52, " 40.00"}, {58, "J"}}),
    });
    auto amounts = [](std::initializer_list<std::pair<int, int64_t>> fields) {
        AmountRecord r;
        for (auto [field, cents] : fields) r[field - 2] = euros(cents);
        return AmountSection({r});
    };
    d.amounts["A1"] = amounts({{3, 9250'00}, {4, 3083'33}, {5, 1000'00}, {25, 400'00}, {42, 3683'33}});
    d.amounts["A6"] = amounts({{3, 13183'33}, {17, 150'00}, {8, 100'00}, {42, 13333'33}});
    d.amounts["L1"] = amounts({{3, 13333'33}, {9, 25'00}, {10, 3333'33}, {12, 3333'33}, {22, 3333'33}});
    d.amounts["L2"] = amounts({{3, 3333'33}, {42, 3333'33}});
    d.amounts["L4"] = amounts({{3, 3333'33}, {27, 3333'33}});
    d.amounts["L7"] = amounts({{3, 3333'33}, {5, 2133'33}, {23, 1200'00}, {24, 1200'00}, {25, 1200'00}});
    d.amounts["L5"] = amounts({{3, 1200'00}, {5, 1200'00}, {13, 1200'00}, {21, 1200'00}});
    return d;
}

// A return filled by a seeded generator: every text section with records
// of random bytes (Spanish letters, box drawing, flags, digits, blanks),
// every amount section with amounts up to the edges of the amounts field,
// the workspace with random figures and regime flags, lists of random
// length (often beyond one sheet). `seed` 0 gives the widest values
// everywhere: names of Ñ, amounts 999,999,999.99, the longest lists.
inline ReturnData filledReturn(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    const std::string alphabet = xb::fromUtf8("ÑñÁÉÍÓÚáéíóúÇçÜü╔═║░»¿¡abcXYZ0123456789+-.,&'_ :;/\\RFJX");
    const bool widest = seed == 0;
    auto text = [&](int length) {
        std::string t;
        for (int i = 0; i < length; ++i)
            t += widest ? xb::fromUtf8("Ñ")[0] : alphabet[static_cast<size_t>(pick(0, static_cast<int>(alphabet.size()) - 1))];
        return t;
    };
    auto amount = [&] {
        if (widest) return euros(999'999'999'99);
        switch (pick(0, 4)) {
            case 0: return euros(-99'999'999'99);
            case 1: return euros(999'999'999'99);
            case 2: return euros(pick(-1, 1));
            case 3: return xb::Amount();
            default: return euros(int64_t{pick(-999'999, 999'999)} * pick(1, 99'999));
        }
    };
    auto digits = [&](int length) {  // a number stored as text, maybe negative or not a number at all
        if (widest) return std::string(static_cast<size_t>(length), '9');
        switch (pick(0, 3)) {
            case 0: return std::string(static_cast<size_t>(length), '9');
            case 1: return xb::padLeft("-" + std::to_string(pick(0, 99)) + ".5", length);
            case 2: return std::string(static_cast<size_t>(length), ' ');
            default: return text(length);
        }
    };
    auto listLength = [&] { return widest ? 40 : pick(0, 30); };
    auto flag = [&] { return widest || pick(0, 1) ? std::string("+") : std::string(" "); };

    ReturnData d;
    CompanyRecord& c = d.company;
    c.NUMERO = widest ? 998 : pick(1, 998);
    c.NIF = text(10), c.NOMBRE = text(35), c.PERIODO = text(1), c.CNAE = digits(4), c.TELEFONO = digits(10);
    c.PERINI = widest || pick(0, 1) ? xb::Date::fromYmd(2017, pick(1, 12), pick(1, 28)) : xb::Date();
    c.PERFIN = widest || pick(0, 1) ? xb::Date::fromYmd(2018, pick(1, 12), pick(1, 28)) : xb::Date();

    Workspace& ws = d.ws;
    for (int k = 1; k <= 21; ++k) ws.A_ACTI1[k] = amount();
    for (int k = 1; k <= 32; ++k) ws.A_PASI1[k] = amount();
    for (int k = 1; k <= 50; ++k) ws.A_RESU1[k] = amount();
    for (int k = 1; k <= 13; ++k) ws.A_DIST1[k] = amount(), ws.A_DIST2[k] = amount();
    ws.M_REGTRIBU = std::to_string(widest ? 9 : pick(0, 9));
    ws.M_TIPOTRAN = widest ? "4" : std::string(1, " 12345"[pick(0, 5)]);
    ws.M_REGCONJU = flag(), ws.M_REGGRUPO = flag(), ws.M_REGFUSIO = flag(), ws.M_RESERCAN = flag();
    for (int k = 1; k <= 7; ++k) ws.M_REGDEDU[k] = flag();
    ws.M_RESITRAN = widest ? xb::Decimal(1000000, 4) : xb::Decimal(pick(0, 1000000), 4);

    // The sections where the pages read numbers get numbers (and not) at
    // those places.
    auto withNumbers = [&](std::string row, std::initializer_list<std::pair<int, int>> places) {
        for (auto [pos, length] : places) row.replace(static_cast<size_t>(pos - 1), static_cast<size_t>(length), digits(length));
        return row;
    };
    d.texts["I3"] = TextSection({withNumbers(text(79), {{15, 6}, {27, 6}}), text(79)});
    std::vector<std::string> persons;
    for (int i = listLength(); i > 0; --i) {
        std::string first = text(79), second = text(79);
        first[46] = widest ? '1' : "123456789R0 "[pick(0, 11)];
        if (widest || pick(0, 1)) second.replace(0, 8, widest ? "31-12-99" : "29-02-17");  // one date is no date
        persons.push_back(first);
        persons.push_back(second);
    }
    d.texts["I4"] = TextSection(persons);
    d.texts["BA"] = TextSection({withNumbers(text(37), {{23, 13}})});
    auto list = [&](std::initializer_list<std::pair<int, int>> places) {
        std::vector<std::string> rows;
        for (int i = listLength(); i > 0; --i) rows.push_back(withNumbers(text(79), places));
        return TextSection(rows);
    };
    d.texts["P1"] = list({{48, 10}, {58, 6}});
    d.texts["P2"] = list({{42, 10}, {52, 6}, {60, 6}, {66, 6}});
    d.texts["T1"] = list({{42, 10}, {52, 8}});
    d.texts["GR"] = TextSection({withNumbers(text(79), {{67, 12}}), withNumbers(text(79), {{64, 3}, {67, 12}})});
    d.texts["FU"] = TextSection({withNumbers(text(79), {{56, 8}, {64, 12}}), withNumbers(text(79), {{56, 12}, {68, 12}})});
    for (std::string_view code : kReturnAmountSections) {
        std::vector<AmountRecord> run;
        for (int n = code == "EC" ? 4 : 1; n > 0; --n) {
            AmountRecord r;
            for (int k = 1; k <= 70; ++k) r[k] = amount();
            run.push_back(r);
        }
        d.amounts[std::string(code)] = AmountSection(run);
    }
    return d;
}

// Stores a return in the tables as the screens would have, as company
// `number` in the first record of the companies table, finished ("- "), and
// selects that company with its workspace as the declaration menu leaves it.
inline void storeReturn(ProgramHarness& h, const ReturnData& d, int number) {
    Program& p = h.program();
    xb::WorkArea& empre = p.areas.select(kAreaEmpre);
    if (empre.recordCount() == 0) {
        ASSERT_TRUE(empre.appendBlank());
    }
    empre.goTo(1);
    ASSERT_TRUE(empre.lockRecord());
    const CompanyRecord& c = d.company;
    empre.put("NUMERO", xb::Value(xb::Decimal(number, 0)));
    empre.put("NIF", xb::Value(c.NIF));
    empre.put("NOMBRE", xb::Value(c.NOMBRE));
    empre.put("PERIODO", xb::Value(c.PERIODO));
    empre.put("CNAE", xb::Value(c.CNAE));
    empre.put("TELEFONO", xb::Value(c.TELEFONO));
    empre.put("PERINI", xb::Value(c.PERINI));
    empre.put("PERFIN", xb::Value(c.PERFIN));
    empre.unlock();
    for (const auto& [code, section] : d.texts) ASSERT_TRUE(writeTextSection(p, number, code, section.records()));
    for (const auto& [code, section] : d.amounts) {
        ASSERT_TRUE(writeSection(p, number, code, section.count(),
                                 [&](RecordImage& image, int r) { putAmounts(image, section.record(r)); }));
    }
    // Finished: each save above cleared the states, as the screens' do.
    empre.goTo(1);
    ASSERT_TRUE(empre.lockRecord());
    empre.put("ESTADO", xb::Value("- "));
    empre.unlock();
    p.MNUMERO = number;
    p.MNOMBRE = c.NOMBRE;
    p.ws = d.ws;
    p.areas.select(kAreaEmpre).goTo(1);
}

// A program whose page writers write into a file.
class ReturnPageTest : public ::testing::Test {
protected:
    ReturnPageTest() : h(false) {}
    Program& p() { return h.program(); }

    // The bytes page writer `code` appends for sheet `sheet`; `sheets`
    // receives MPAGCOMP as the writer left it.
    std::string writePage(std::string_view code, const ReturnData& d, int sheet = 1, int64_t* sheets = nullptr) {
        const PageWriter writer = pageWriter(code);
        EXPECT_NE(writer, nullptr) << code;
        if (writer == nullptr) return {};
        const std::filesystem::path file = h.root() / "page.txt";
        p().device.setPrinterFile(file.string());
        p().device.setDevice(xb::Device::Target::Printer);
        p().device.setPrc(0, 0);
        p().MCOL = 0;
        p().MPAGACTU = sheet;
        p().MPAGCOMP = sheet;
        writer(p(), d);
        p().device.closePrinter();
        p().device.setDevice(xb::Device::Target::Console);
        if (sheets) *sheets = p().MPAGCOMP;
        const std::string bytes = fileBytes(file);
        EXPECT_EQ(static_cast<int64_t>(bytes.size()), p().MCOL) << code;
        return bytes;
    }

    ProgramHarness h;
};

}  // namespace tav::testing
