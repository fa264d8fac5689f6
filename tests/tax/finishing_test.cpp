// Finishing the declaration driven by keys: the state check, the tax
// summary, the questions that move the states, the payment data and the
// accounts summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/section_io.h"
#include "core/section_writer.h"
#include "runtime/text.h"
#include "store/adjustment_sections.h"
#include "store/liquidation_sections.h"
#include "tax/finishing.h"
#include "tests/statements/statement_fixture.h"

namespace tav {
namespace {

namespace fig = liq;
// Edit picture for the amounts on the summary and payment screens: twelve characters wide, the
// width that every seen(..., 48, 12) comparison below reads, so expected cents are formatted
// through it rather than written out by hand.
constexpr std::string_view kPicture = "99999,999.99";

// Each test stores sections and state fields, runs ACABAR through finish() with a string of keys,
// and then checks the screens captured in snapshots, the ESTADO/CUENTA/MEMORIA fields and the
// company's BA payment section.
class Finishing : public testing::StatementEntry {
protected:
    void SetUp() override {
        StatementEntry::SetUp();
        // Saves the whole screen into MPANTAMENU once, after the base set-up, so that an image is
        // in place before any ACABAR run of the test.
        p().MPANTAMENU = p().screen().saveAll();
    }
    // Runs ACABAR; false when it was still waiting for keys.
    bool finish(const std::string& keys) {
        // Cleared on every call, so the indexes given to seen() and the checks on snapshots.size()
        // count only the screens of this run; several tests call finish() more than once.
        snapshots.clear();
        // finish() returns what h.run returns. finished is assigned only when ACABAR itself
        // returns, so it is not reset when the keys run out first.
        return h.run(keys, [&] { finished = ACABAR(p()); });
    }
    // A liquidation with the amounts to pay (+) or refund (-) of the State
    // and the territories, left liquidated ("L ").
    void liquidated(int64_t stateResult, int64_t territoriesResult = 0) {
        // A record of 70 amounts; the fig::l5 element numbers are one-based, hence the -1.
        std::vector<int64_t> l5(70);
        l5[fig::l5::kStateResult - 1] = stateResult;
        l5[fig::l5::kTerritoriesResult - 1] = territoriesResult;
        store("L5", {l5});
        // Every test that needs a liquidated return goes through here, because ACABAR refuses to
        // run unless ESTADO is "L ".
        setState("ESTADO", "L ");
    }
    // The texts of section BA for the company; an empty vector means no BA record is stored.
    std::vector<std::string> payment() { return TableSections(p()).texts(kCompany, "BA"); }
    void storePayment(const std::string& text) {
        // An ASSERT inside a void helper returns only from this helper; the calling test goes on
        // after a fatal failure.
        ASSERT_TRUE(writeTextSection(p(), kCompany, "BA", {text}));
    }
    // The company's state fields, as "ESTADO/CUENTA/MEMORIA".
    std::string states() { return state("ESTADO") + "/" + state("CUENTA") + "/" + state("MEMORIA"); }
    static std::string amount(int64_t c) { return shown(c, kPicture); }

    bool finished = false;
};

// A blank ESTADO means the return is not liquidated: the single key only dismisses the message, so
// finish() returns true while ACABAR reports false.
TEST_F(Finishing, RefusedUntilTheLiquidationIsConfirmed) {
    setState("ESTADO", "  ");
    const int bells = h.keys().bellCount();
    ASSERT_TRUE(finish(" "));
    EXPECT_FALSE(finished);
    EXPECT_EQ(h.row(23), "    ¡ CONFIRME LA LIQUIDACION DEL IMPUESTO DE SOCIEDADES ! ...");
    EXPECT_EQ(h.keys().bellCount(), bells + 1);
    EXPECT_EQ(states(), "  /+ /+ ") << "nothing changes";
    EXPECT_TRUE(payment().empty());
}

TEST_F(Finishing, SummaryShowsTheStoredFiguresAndBothPartsAreFinished) {
    std::vector<int64_t> a1(70), l1(70), l4(70), l7(70), l5(70);
    a1[adjust::kOpeningResult - 1] = 50000'00;
    l1[fig::l1::kTaxBase - 1] = 40000'00;
    l1[fig::l1::kTaxRate - 1] = 25'00;
    l1[fig::l1::kAdjustedGrossTax - 1] = 10000'00;
    l4[fig::l4::kOpening - 1] = 10000'00;
    l4[fig::l4::kResult - 1] = 9000'00;
    l7[3 - 1] = 500'00;
    l7[20 - 1] = 300'00;
    // With 300.00 in element 20, row 14 is expected to show 800.00 (500.00 + 300.00).
    l7[21 - 1] = 999'00;  // their total as stored: not what the summary adds
    l5[fig::l5::kStateShare - 1] = 8200'00;
    l5[fig::l5::kStateSubtractions[0] - 1] = 1000'00;
    l5[fig::l5::kStateSubtractions[2] - 1] = 200'00;
    l5[fig::l5::kStateResult - 1] = 7000'00;
    // Each array is stored as the only record of its section.
    for (auto [code, record] : {std::pair{"A1", &a1}, {"L1", &l1}, {"L4", &l4}, {"L7", &l7}, {"L5", &l5}})
        store(code, {*record});
    setState("ESTADO", "L ");
    setState("CUENTA", "  ");

    // Summary; finished, pending printing; payment data accepted as shown;
    // accounts finished, balance printed, notes pending.
    ASSERT_TRUE(finish("q+-q ++-"));
    EXPECT_TRUE(finished);
    // Two screens are captured, one for each "q": the summary and the payment data.
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(xb::trim(seen(0, 6, 26, 33)), "REGIMEN GENERAL");
    EXPECT_EQ(seen(0, 8, 48, 12), amount(50000'00));
    EXPECT_EQ(seen(0, 9, 48, 12), amount(40000'00));
    EXPECT_EQ(seen(0, 10, 58, 2), "25");
    EXPECT_EQ(seen(0, 11, 48, 12), amount(10000'00));
    EXPECT_EQ(seen(0, 12, 48, 12), amount(10000'00));
    EXPECT_EQ(seen(0, 13, 48, 12), amount(9000'00));
    // Row 14 shows 800.00, the sum of L7 elements 3 and 20, and not the 999.00 stored in element
    // 21.
    EXPECT_EQ(seen(0, 14, 48, 12), amount(800'00));
    EXPECT_EQ(seen(0, 16, 48, 12), amount(8200'00));
    // Column 63 holds the territories' share, which is never set here, so it shows zero.
    EXPECT_EQ(seen(0, 16, 63, 12), amount(0));
    EXPECT_EQ(seen(0, 17, 48, 12), amount(1000'00));
    EXPECT_EQ(seen(0, 19, 48, 12), amount(200'00));
    EXPECT_EQ(seen(0, 20, 48, 12), amount(7000'00));
    EXPECT_EQ(seen(0, 23, 4, 34), "¿ ACABAR ?    [ ]  [+] Si / [-] No");
    // The payment data: an amount to pay offers the cash payment only.
    EXPECT_NE(snapshots[1][3].find("ACABAR I.SOCIEDADES : DATOS FINALES"), std::string::npos);
    EXPECT_EQ(seen(1, 11, 10, 26), "Código bancario IBAN  : ES");
    EXPECT_EQ(seen(1, 13, 10, 23), "Ingreso en Efectivo   :");
    EXPECT_TRUE(xb::isBlank(xb::fromUtf8(seen(1, 15, 1, 70))));
    // ESTADO is finished and pending printing; CUENTA and MEMORIA follow the "++-" given on the
    // accounts screen.
    EXPECT_EQ(states(), "- /+ /- ");
    EXPECT_TRUE(payment().empty()) << "accepted as shown: nothing written";
}

TEST_F(Finishing, RegimeThreeShowsItsTypeBeside) {
    liquidated(0);
    ws().M_REGTRIBU = "3";
    ws().M_TIPOTRAN = "3";
    // Only the summary is snapshotted; with no further keys ACABAR is still waiting, so finish()
    // returns false.
    ASSERT_FALSE(finish("q"));
    EXPECT_EQ(xb::trim(seen(0, 6, 26, 21)), "AGRUP.I.E./UTE/TRANS.");
    EXPECT_EQ(xb::trim(seen(0, 6, 48, 18)), "AGRUP.INT.ECO./UTE");
}

TEST_F(Finishing, AnswersMoveTheStates) {
    struct Case {
        const char* what;
        const char* before;  // ESTADO
        const char* keys;
        bool finished;
        const char* after;
    };
    const std::vector<Case> cases = {
        {"not finished: the tax state goes back, the rest is skipped", "L ", "-", false, "  /+ /+ "},
        {"finished and printed", "L ", "++ ++-", true, "+ /+ /- "},
        {"an already printed return may be finished again", "+ ", "+- +--", true, "- /- /- "},
        {"accounts not finished: their states go back, the tax state stays", "- ", "++ -", false, "+ /  /  "},
    };
    // liquidated(0) re-stores L5 with nothing to pay and resets only ESTADO. CUENTA and MEMORIA
    // carry over from the previous case, so the order of the cases matters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        liquidated(0);
        setState("ESTADO", c.before);
        ASSERT_TRUE(finish(c.keys));
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(states(), c.after);
        EXPECT_TRUE(payment().empty());
    }
}

// Finishes with the given payment keys, the rest answered "+" and "-".
std::string through(const std::string& paymentKeys) { return "+-" + paymentKeys + "+--"; }

// The row 13, 15 and 17 lines of the payment screen come from the sign of each amount and from the
// complementary flag in I3.
TEST_F(Finishing, PaymentLinesDependOnTheAmountsAndTheComplementaryFlag) {
    struct Case {
        const char* what;
        int64_t state, territories;
        bool complementary;
        const char* row13;
        const char* row15;
        const char* row17;
    };
    const std::vector<Case> cases = {
        {"1,200.00 to pay", 1200'00, 0, false, "Ingreso en Efectivo   :", "", ""},
        {"-300.00 to refund", -300'00, 0, false, "Renuncia a Devolución :", "", ""},
        {"nothing to pay", 0, 0, false, "", "", ""},
        {"complementary with an amount to pay", 1200'00, 0, true, "Ingreso en Efectivo   :", "Decla. Complementaria :", ""},
        {"territories pay, the State refunds, complementary", -1'00, 1'00, true, "Ingreso en Efectivo   :",
         "Renuncia a Devolución :", "Decla. Complementaria :"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The eighth character of the I3 text is the complementary flag. It is rewritten in every
        // case, so no case inherits the previous one's flag.
        ASSERT_TRUE(writeTextSection(p(), kCompany, "I3", {c.complementary ? "       +" : "       "}));
        liquidated(c.state, c.territories);
        // "q " snapshots the payment screen and then accepts it, so exactly one snapshot is
        // expected.
        ASSERT_TRUE(finish(through("q ")));
        ASSERT_EQ(snapshots.size(), 1u);
        EXPECT_EQ(xb::trim(seen(0, 13, 10, 23)), c.row13);
        EXPECT_EQ(xb::trim(seen(0, 15, 10, 23)), c.row15);
        EXPECT_EQ(xb::trim(seen(0, 17, 10, 23)), c.row17);
        // The NRC text appears only when something is to be paid. In the last case the territories
        // pay 1.00 while the State refunds 1.00, so both the cash row and the renouncement row
        // appear.
        EXPECT_EQ(xb::trim(seen(0, 13, 36, 24)), c.state > 0 || c.territories > 0 ? "En Internet pago con NRC" : "");
    }
}

TEST_F(Finishing, PaymentRecordCreatedRewrittenAndDeleted) {
    liquidated(1200'00);
    // IBAN in six parts, then the cash flag; accepted.
    ASSERT_TRUE(finish(through("+2100491234567890123456+ ")));
    ASSERT_EQ(payment().size(), 1u);
    // The stored text is padded to 37 characters before comparing. Characters 1-22 hold the IBAN
    // digits, 23-35 the previous return number, 36 the cash flag and 37 the renouncement flag.
    EXPECT_EQ(xb::padRight(payment()[0], 37).substr(0, 37), "2100491234567890123456             + ");
    EXPECT_EQ(state("ESTADO"), "- ") << "saving the payment data keeps the return finished";
    // The BA record number, or 0 if the seek failed; the rewrite check below compares against it.
    const uint32_t recno = p().areas.select(kAreaCarac).seek(sectionKey(kCompany, "BA")) ? p().area(kAreaCarac).recNo() : 0;

    // One part changed: the same record rewritten.
    ASSERT_TRUE(finish(through("+{Enter}{Enter}{Enter}{Enter}{Enter}9999{Enter} ")));
    ASSERT_EQ(payment().size(), 1u);
    EXPECT_EQ(payment()[0].substr(18, 4), "9999");
    ASSERT_TRUE(p().areas.select(kAreaCarac).seek(sectionKey(kCompany, "BA")));
    EXPECT_EQ(p().area(kAreaCarac).recNo(), recno);

    // Every part cleared: the record goes.
    ASSERT_TRUE(finish(through("+{CtrlY}{Enter}{CtrlY}{Enter}{CtrlY}{Enter}{CtrlY}{Enter}{CtrlY}{Enter}{CtrlY}{Enter}{CtrlY}{Enter} ")));
    EXPECT_TRUE(payment().empty());

    // A part typed and the screen abandoned with Esc, or discarded with "-":
    // nothing written.
    ASSERT_TRUE(finish(through("+21{Esc}")));
    ASSERT_TRUE(finish(through("+21{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}-")));
    EXPECT_TRUE(payment().empty());
}

TEST_F(Finishing, PreviousReturnNumberOfAComplementaryDeclaration) {
    ASSERT_TRUE(writeTextSection(p(), kCompany, "I3", {"       +"}));
    liquidated(-300'00);
    // A refund to a complementary declaration: the stored text has the renouncement flag at
    // character 37 and everything else blank.
    storePayment(std::string(22, ' ') + std::string(13, ' ') + " " + "+");
    // The IBAN left blank, the renouncement kept, the previous return typed.
    ASSERT_TRUE(finish(through("+{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}2001234567890 ")));
    ASSERT_EQ(payment().size(), 1u);
    EXPECT_EQ(xb::padRight(payment()[0], 37).substr(22), "2001234567890 +");
}

TEST_F(Finishing, AccountsSummaryShowsTotalsAndWhichDocumentsExist) {
    std::vector<int64_t> notes(70);
    notes[0] = 1'00;
    store("M2", {notes});
    liquidated(0);
    // Row 6 is expected to show 1,000.00, the sum of these two A_ACTI1 amounts (700.00 + 300.00).
    ws().A_ACTI1[1] = cents(700'00);
    ws().A_ACTI1[21] = cents(300'00);
    ws().A_ACTI2[5] = cents(50'00);
    ws().A_PASI1[10] = cents(-20'00);
    ws().A_PASI2[10] = cents(40'00);
    // The return finished and pending; the accounts summary, not finished.
    ASSERT_TRUE(finish("+- q-"));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_NE(snapshots[0][3].find("ACABAR CUENTAS ANUALES"), std::string::npos);
    EXPECT_EQ(seen(0, 6, 48, 12), amount(1000'00));
    EXPECT_EQ(seen(0, 7, 48, 12), amount(50'00));
    EXPECT_EQ(seen(0, 9, 48, 12), amount(-20'00));
    EXPECT_EQ(seen(0, 10, 48, 12), amount(40'00));
    // "SI" for the notes section M2 stored above; the other three documents have nothing stored.
    EXPECT_EQ(seen(0, 12, 48, 2), "SI");
    EXPECT_EQ(seen(0, 13, 48, 2), "NO");
    EXPECT_EQ(seen(0, 14, 48, 2), "NO");
    EXPECT_EQ(seen(0, 15, 48, 2), "NO");
    EXPECT_FALSE(finished);
    // Refusing the accounts puts CUENTA and MEMORIA back to blank and leaves ESTADO finished.
    EXPECT_EQ(states(), "- /  /  ");
}

}  // namespace
}  // namespace tav
