// The check of a written submission file, on files made to measure: sound
// ones pass, and each kind of fault is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "return/submission_check.h"
#include "return/submission_file.h"

namespace tav {
namespace {

// Left-pads the cents with zeros to the 17 positions of an amount box, so 100 gives fourteen zeros
// then "100"; a value with more than 17 digits does not fit this width.
std::string amountBox(int64_t cents) {
    const std::string digits = std::to_string(cents);
    return std::string(17 - digits.size(), '0') + digits;
}

// A page record of the right length whose fields are zeros, with `first`
// and `last` written over their first and last positions.
std::string record(const std::string& id, char sheet = ' ', const std::string& first = "",
                   const std::string& last = "") {
    // The field area is the record length less kPageTagsLength, which covers the two tags, the
    // sheet character and the 200 trailing blanks added below, so the record comes out at exactly
    // pageRecordLength(id), as the sound-file test asserts.
    std::string fields(pageRecordLength(id) - kPageTagsLength, '0');
    fields.replace(0, first.size(), first);
    // An empty `last` replaces nothing at the end, so only the boxes a case writes differ from
    // zero; the amount cases put their figure in the last box this way.
    fields.replace(fields.size() - last.size(), last.size(), last);
    return "<T200" + id + "00>" + sheet + fields + std::string(200, ' ') + "</T200" + id + "00>";
}

// The header runs to 328 bytes: 17 for the opening tag, then 5, 70, 4, 4, 9 for the NIF, 213 and
// 6, which is why the first page record is expected at offset 328.
std::string header(const std::string& nif = "         ") {
    return std::string(kOpeningTag) + "<AUX>" + std::string(70, ' ') + "2.00" + "    " + nif + std::string(213, ' ') +
           "</AUX>";
}

// The file ends with exactly one CRLF, the single line end the check requires; two of the fault
// cases add one or cut it off.
std::string file(const std::vector<std::string>& records) {
    std::string bytes = header();
    for (const std::string& r : records) bytes += r;
    return bytes + kClosingTag + "\r\n";
}

// Thirty records in the order the check accepts, with continuation sheets 'C' only straight after
// their own 020 and 240 pages.
std::vector<std::string> everyPage() {
    return {record("010"), record("020"), record("020", 'C'), record("030"), record("040"), record("050"),
            record("060"), record("070"), record("080"), record("100"), record("110"), record("120"),
            record("130"), record("140"), record("14B"), record("150"), record("160"), record("16B"),
            record("170"), record("180"), record("18B"), record("190"), record("20B"), record("210"),
            record("220"), record("230"), record("240"), record("240", 'C'), record("260"), record("DID")};
}

TEST(SubmissionCheck, ASoundFileListsItsPageRecords) {
    const SubmissionCheck check = checkSubmission(file(everyPage()));
    EXPECT_TRUE(check.sound()) << check.findings.front();
    ASSERT_EQ(check.pages.size(), 30u);
    EXPECT_EQ(check.pages[0].identifier, "010");
    // The first page starts right after the 328-byte header.
    EXPECT_EQ(check.pages[0].offset, 328u);
    EXPECT_EQ(check.pages[0].length, pageRecordLength("010"));
    EXPECT_EQ(check.pages[2].sheet, 'C');
    EXPECT_EQ(check.pages.back().identifier, "DID");
}

TEST(SubmissionCheck, EachFaultIsNamed) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string finding;  // the start of the first finding
    };
    // Inserting one '0' at index 20 lands inside the fields, after the 11-character tag and the
    // sheet, so page 030 grows from 1074 to 1075 positions.
    std::string longer = record("030");
    longer.insert(20, "0");
    // The byte is the first field position: 328 header bytes, 11 for "<T20001000>" and 1 for the
    // sheet put it at index 340, reported as position 341, so the check counts positions from one.
    std::string latin1Accent = file({record("010", ' ', "\xC1")});  // an accented capital
    std::string reserved = record("010");
    // The closing tag takes the last 12 bytes, so index size-20 falls inside the 200 reserved
    // blanks.
    reserved[reserved.size() - 20] = 'X';
    const Case cases[] = {
        {"two line ends", file({record("010")}) + "\r\n", "EL FICHERO DEBE SER UNA LINEA"},
        {"no line end", file({record("010")}).substr(0, file({record("010")}).size() - 2),
         "EL FICHERO DEBE SER UNA LINEA"},
        {"an end-of-file byte", file({record("010", ' ', "\x1A")}), "EL FICHERO LLEVA UN CARACTER DE FIN"},
        {"a character the agency does not read", latin1Accent, "CARACTER NO ADMITIDO EN LA POSICION 341"},
        {"no opening tag", "X" + file({record("010")}).substr(1), "FALTA LA ETIQUETA DE APERTURA"},
        {"a broken AUX block", file({record("010")}).replace(92, 4, "1.00"), "BLOQUE <AUX> INCORRECTO"},
        {"a page one position too long", file({longer}), "PAGINA 030 : LONGITUD 1075, DEBE SER 1074"},
        {"an unknown page", file({record("010").replace(5, 3, "999")}), "PAGINA 999 DESCONOCIDA"},
        {"pages out of order", file({record("030"), record("010")}), "PAGINA 010 FUERA DE ORDEN"},
        {"a continuation of another page", file({record("010"), record("030", 'C')}), "PAGINA 030 FUERA DE ORDEN"},
        {"the reserved blanks used", file({reserved}), "PAGINA 010 : ZONA RESERVADA NO EN BLANCO"},
        {"total assets against equity and liabilities",
         file({record("040", ' ', "", amountBox(100)), record("060", ' ', "", amountBox(99))}),
         "TOTAL ACTIVO (PAG. 4) DISTINTO"},
        {"the result of the year on pages 8 and 12",
         file({record("080", ' ', "", amountBox(5)), record("120", ' ', amountBox(6))}),
         "RESULTADO DEL EJERCICIO (PAG. 8) DISTINTO"},
    };
    // Only the first finding is compared, so each case must make its fault the first one the check
    // reports.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SubmissionCheck check = checkSubmission(c.bytes);
        ASSERT_FALSE(check.sound());
        // A prefix compare, because the rest of a finding can carry figures such as the two
        // totals.
        EXPECT_EQ(check.findings.front().substr(0, c.finding.size()), c.finding) << check.findings.front();
    }
    // The same figures agreeing are no finding.
    EXPECT_TRUE(checkSubmission(file({record("040", ' ', "", amountBox(7)), record("060", ' ', "", amountBox(7)),
                                      record("080", ' ', "", amountBox(5)), record("120", ' ', amountBox(5))}))
                    .sound());
}

}  // namespace
}  // namespace tav
