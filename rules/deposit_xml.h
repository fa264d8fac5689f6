#pragma once
// The accounts questionnaire that the registry's deposit program D2 reads,
// DEPOSITO.XML: a flat list of registry codes and values. These functions
// build the whole file from values gathered beforehand; the deposit run only
// gathers them and writes the bytes.
//
// Layout (lines end in CR LF; the last line has none):
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <Esquema xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
//   (empty)
//   <Cabecera>
//   <CIF>nif</CIF>
//   <RazonSocial>name</RazonSocial>
//   <Descripcion>first 20 characters of the name</Descripcion>
//   <TipoCuestionario>Pymes</TipoCuestionario>
//   <IdiomaCuestionario>Castellano</IdiomaCuestionario>
//   <MemoriaNormalizada>False</MemoriaNormalizada>
//   <Ejercicio>2017</Ejercicio>
//   </Cabecera>
//   (empty)
//   <Claves>
//   <Clave><Codigo>code</Codigo><Valor>value</Valor></Clave>   one per datum
//   (empty)
//   </Claves>
//   (empty)
//   </Esquema>
//
// A datum whose value is empty (a zero amount or number, a blank text, an
// empty date) is left out, except the presenter's e-mail (8081209), which
// is always written. A previous-year code is the current year's code
// followed by the digit 9. Every text passes through F_ALFAXML, so the file
// is plain ASCII (valid UTF-8), and "&", "<", ">" are written as entities,
// so it is well-formed whatever the operator typed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "store/company_record.h"
#include "runtime/number.h"
#include "store/one_based.h"
#include "store/workspace.h"

namespace tav::rules {

// --- characters and values ----------------------------------------------

// The character filter: trailing blanks removed; codes 32-93, 95 and 97-122
// kept; the CP850 letters ñ Ñ Ç ç á é í ó ú become n N C c a e i o u; every
// other character a blank. The result is plain ASCII.
std::string F_ALFAXML(std::string_view text);
// "&", "<" and ">" as the entities &amp; &lt; &gt;.
std::string xmlEscaped(std::string_view ascii);

// An amount: two decimals after a point, a minus sign when negative, no
// separators ("1234.50", "-0.50").
std::string xmlAmount(xb::Amount value);
// A date: "dd.mm.yyyy"; empty for the empty date.
std::string xmlDate(xb::Date date);
// A text datum: trailing blanks trimmed, through the filter, trimmed at both
// ends (not yet escaped).
std::string xmlText(std::string_view text);

// The code of the previous year's figure.
constexpr int64_t previousYearCode(int64_t code) { return code * 10 + 9; }

// --- the statements' codes ------------------------------------------------

// A figure of the questionnaire: its registry code and its value.
struct CodedFigure {
    int64_t code;
    xb::Amount value;
    friend bool operator==(const CodedFigure&, const CodedFigure&) = default;
};

// The 63 balance sheet codes (11000 ... 30000), in file order, for one year:
// the figures of the statement lines (rules/statement_lines.h), so that the
// pages and the questionnaire show the same figure for a code.
std::vector<CodedFigure> balanceFigures(const OneBased<xb::Amount, 21>& assets,
                                        const OneBased<xb::Amount, 32>& liabilities);
// The 28 profit and loss codes (40100 ... 49500), in file order.
std::vector<CodedFigure> resultFigures(const OneBased<xb::Amount, 50>& result);
// The ten distribution codes (91000 ... 91012), in file order.
std::vector<CodedFigure> distributionFigures(const OneBased<xb::Amount, 13>& distribution);

// --- what the questionnaire is made from ----------------------------------

// The presenter of the deposit (the MMEMPRE* settings), as stored.
struct DepositPresenter {
    std::string MMEMPRENOM, MMEMPRENIF, MMEMPREDIR, MMEMPRENUM, MMEMPREMUN, MMEMPRECOD, MMEMPRETEL,
        MMEMPRECOR;
};

struct DepositInputs {
    CompanyRecord company;
    // The text records of the activities "I2", the characteristics "I3" and
    // the administrators "I4", in key order (none when missing).
    std::vector<std::string> I2, I3, I4;
    // The workspace: both years of the balance sheet, the profit and loss
    // account and the distribution of the result.
    Workspace ws;
    // Item 1 of notes table "M6" (the average period of payment to
    // suppliers), current and previous year.
    xb::Amount M6current, M6previous;
    DepositPresenter presenter;
};

// The questionnaire names the signers of the certificate (8091001 to
// 8091010): the first ten.
inline constexpr int kMaxDepositSigners = 10;

// The constant of code 8081010.
inline constexpr std::string_view kDepositFormCode = "333301001001E00010";
// The e-mail of code 8081209 keeps its 50 positions.
inline constexpr int kPresenterMailWidth = 50;

// --- the writer -------------------------------------------------------------

// The questionnaire as it is written, line by line. MLIN is the output row
// (from 0): a line is written `advance` rows below the previous one (the
// first line with an advance of 0), so an advance of 2 leaves an empty
// line.
class DepositXml {
public:
    // A fixed line.
    void F_XMLSIM(int advance, int col, std::string_view text);
    // A datum on the next line, or nothing when the value is empty; false
    // when it wrote nothing.
    bool F_XMLCOD(int64_t code, std::string_view text);
    bool F_XMLCOD(int64_t code, xb::Amount value);
    bool F_XMLCOD(int64_t code, xb::Date value);
    // A whole number, written with `width` and `decimals` and trimmed.
    bool F_XMLCOD(int64_t code, int64_t value, int width, int decimals);
    // A datum written whatever its value (already formatted, not escaped).
    void always(int64_t code, std::string_view value);

    const std::string& bytes() const { return out_; }
    int64_t MLIN = 0;

private:
    void datum(int64_t code, std::string_view value);
    std::string out_;
};

// The distribution, balance sheet and profit and loss codes.
void XMLDISTR(DepositXml& xml, const DepositInputs& in);
void XMLBALAN(DepositXml& xml, const DepositInputs& in);
void XMLRESUL(DepositXml& xml, const DepositInputs& in);

// The whole file.
std::string depositXml(const DepositInputs& in);

// --- checks before the deposit ----------------------------------------------

// The identities the registry's program checks on the figures, in the
// order they are checked: for the current year and then the previous one,
// total assets (10000) against total equity and liabilities (30000), the
// result of the profit and loss account (49500) against the balance sheet's
// result of the year (liabilities item 10), and the result that the
// distribution takes (its item 1) against that of the profit and loss
// account.
enum class DepositIdentity { Balance, Result, Distribution };
struct DepositMismatch {
    DepositIdentity identity;
    int year;  // 2017 or 2016
    xb::Amount left, right;
    friend bool operator==(const DepositMismatch&, const DepositMismatch&) = default;
};
// Every identity that does not hold, in that order.
std::vector<DepositMismatch> depositMismatches(const Workspace& ws);
// The message-line text of a mismatch (CP850).
std::string mismatchMessage(const DepositMismatch& m);

}  // namespace tav::rules
