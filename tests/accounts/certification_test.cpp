// The certificate of the general meeting: the models, the fields each one
// asks, the application of the result and the records written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/dbf.h"
#include "tests/accounts/accounts_fixture.h"

namespace tav {
namespace {

using ::testing::StartsWith;

// Adds a "w" key to the shared fixture that notes which field holds the cursor, so tests can tell
// a refused entry from an accepted one.
class Certification : public testing::AccountsEntry {
protected:
    void SetUp() override {
        AccountsEntry::SetUp();
        // "w" notes the field that has the cursor.
        p().keyboard().bind('w', [this](std::string_view) {
            xb::Read* read = p().reads.current();
            // Empty when no read is running or it has no active GET.
            activeField = read && read->activeGet() ? read->activeGet()->name() : "";
        });
    }

    // A stored certificate of `model` with place, dates and counts.
    void storeCertificate(char model, const std::string& result1, int records = 3) {
        // The first record holds the model character, the place in 15 columns, the signing date,
        // the auditors' sheets, the newspaper in 15 columns, its date and the gazette's, the call
        // and the attendance figures.
        std::vector<std::string> r = {std::string(1, model) + "LA LAGUNA      15-07-18  1 12EL DIA         01-06-1802-06-182 10 60  3 30 75",
                                      result1, "SEGUNDA LINEA"};
        // Records from the 4th on get "LINEA n", so a test can see that records past those the
        // model writes are kept.
        for (int n = 4; n <= records; ++n) r.push_back("LINEA " + std::to_string(n));
        storeTexts("CJ", r);
    }

    std::string activeField;
};

// The loss line for A_PASI1[10] = -1234.50: the amount appears without its sign.
constexpr const char* kLoss = "LAS PERDIDAS DEL EJERCICIO POR IMPORTE DE     1234.50 EUROS,";

TEST_F(Certification, NewC4CertificateIsAskedInFullAndStoredInBothSections) {
    p().ws.A_PASI1[10] = cents(-1234'50);
    // The first "q" snaps the model table; the last one snaps the finished form before the space
    // confirms it.
    const std::string keys = "q4"                    // the model table, then C4
                             "{Enter}{Enter}"        // meeting date and place as proposed
                             "EL DIA{Enter}010618"   // newspaper and its date
                             "020618" "2"            // gazette date, second call
                             "10{Enter}60{Enter}3{Enter}30{Enter}75{Enter}"  // attendance
                             "1{Enter}12{Enter}"     // auditors' report sheets
                             "{Enter}{Enter}"        // the result lines as proposed
                             "POR UNANIMIDAD{Enter}{Enter}"  // the minutes
                             "150718"                // signed on
                             "q ";
    ASSERT_TRUE(run(keys, [&] { EXPECT_TRUE(F_CUECERTI(p())); }));
    ASSERT_EQ(snapshots.size(), 2u);
    // The table of models in its window.
    EXPECT_NE(seenRow(0, 8).find("TABLA DE MODELOS"), std::string::npos);
    EXPECT_EQ(seen(0, 10, 40, 37), "TIPO SOCIEDAD   JUNTA       AUDITORIA");
    EXPECT_EQ(seen(0, 14, 40, 30), " C4  ANONIMA    CONVOCADA   SI");
    EXPECT_EQ(seenRow(0, 23), "    ¿ MODELO ? [C ]   [-] Salir");
    // The form of model 4, from row 6.
    EXPECT_EQ(seen(1, 5, 1, 58), "Modelo C4 : Sociedad Anónima Junta Convocada Con Auditoría");
    EXPECT_EQ(seenRow(1, 6), " La Junta se celebró el 30-06-18 en SANTA CRUZ DE L");
    EXPECT_EQ(seenRow(1, 9), " b) Boletín Ofic.Rgtro.Merc.     \"    02-06-18");
    EXPECT_EQ(seenRow(1, 10), " La Junta se celebro en 2ª convocatoria");
    EXPECT_EQ(seenRow(1, 11), " Con  10 socios presentes =  60% de capital");
    EXPECT_EQ(seenRow(1, 14), " Informe de Auditores en hojas de la   1 a la  12");
    EXPECT_EQ(seen(1, 16, 5, 60), kLoss);
    EXPECT_EQ(seenRow(1, 21), " Certificación firmada en fecha : 15-07-18");

    // The meeting record holds the proposed date 30-06-18 after 17 blanks; the raw check shows
    // that columns 26 to 78 are blanks too.
    EXPECT_EQ(storedTexts("CE"), (std::vector<std::string>{std::string(17, ' ') + "30-06-18"}));
    EXPECT_EQ(rawTexts("CE").at(0).substr(25, 53), std::string(53, ' '));
    const auto cj = storedTexts("CJ");
    ASSERT_EQ(cj.size(), 5u);
    // The place is MUNIC from the fixture cut to 15 columns, "SANTA CRUZ DE L", and the signing
    // date follows it directly.
    EXPECT_EQ(cj[0], "4SANTA CRUZ DE L15-07-18  1 12EL DIA         01-06-1802-06-182 10 60  3 30 75");
    EXPECT_EQ(cj[1], kLoss);
    EXPECT_EQ(cj[2], "SE COMPENSARAN CON LOS BENEFICIOS FUTUROS.");
    EXPECT_EQ(cj[3], "POR UNANIMIDAD");
    EXPECT_EQ(cj[4], "");
    // Saving leaves MEMORIA blank; where nothing is written it keeps "+ ".
    EXPECT_EQ(state("MEMORIA"), "  ");
}

TEST_F(Certification, PercentageAboveAHundredIsRefused) {
    // C5: meeting date, place, the call line, partners present, then 101.
    const int bells = h.keys().bellCount();
    // Model C5, four fields accepted as proposed, then 101. "q" snaps the refusal, "w" notes the
    // field and Esc abandons, so nothing is stored.
    ASSERT_TRUE(run("5{Enter}{Enter}{Enter}{Enter}101qw{Esc}", [&] { EXPECT_FALSE(F_CUECERTI(p())); }));
    EXPECT_EQ(activeField, "M_PORPRES") << "the cursor stays in the field";
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(seenRow(0, 23), "    ¡ EL PORCENTAJE NO PUEDE PASAR DE 100 !");
    EXPECT_GT(h.keys().bellCount(), bells + 1);  // the prompt's bell, then the refusal
    EXPECT_TRUE(storedTexts("CJ").empty());
    // 100 is accepted.
    ASSERT_TRUE(run("5{Enter}{Enter}{Enter}{Enter}100w{Esc}", [&] { F_CUECERTI(p()); }));
    // The cursor has moved on to the next field, so 100 passed the check.
    EXPECT_EQ(activeField, "M_SOCREPR");
}

TEST_F(Certification, StoredAutomaticProfitTextGivesWayToTheNotesText) {
    // A positive result; the stored result line is the automatic profit text.
    p().ws.A_PASI1[10] = cents(2500'00);
    storeCertificate('1', "LAS BENEFICIOS DEL EJERCICIO POR IMPORTE DE     2500.00 EURO");
    // "-" leaves without saving, so the notes text shown in its place lives only on screen.
    ASSERT_TRUE(run("1q-", [&] { EXPECT_FALSE(F_CUECERTI(p())); }));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(seenRow(0, 8), " Aplicar el resultado en los siguientes términos :");
    EXPECT_EQ(seenRow(0, 9), "     EL RESULTADO SE APLICA SEGUN LOS TERMINOS DE LA MEMORIA.");
    EXPECT_EQ(seenRow(0, 10), "");
    EXPECT_THAT(seenRow(0, 23), StartsWith("    ¿ CORRECTO ?")) << "a stored certificate is shown first";
    EXPECT_EQ(storedTexts("CJ")[1], "LAS BENEFICIOS DEL EJERCICIO POR IMPORTE DE     2500.00 EURO") << "discarded";
}

TEST_F(Certification, ChangingOnlyTheModelSavesIt) {
    storeCertificate('1', "A RESERVAS");
    // "2" switches the model and the space accepts. The first record changes only in its model
    // character, the result line is rewritten and the meeting record is written.
    ASSERT_TRUE(run("2 ", [&] { EXPECT_TRUE(F_CUECERTI(p())); }));
    const auto cj = storedTexts("CJ");
    ASSERT_EQ(cj.size(), 3u);
    EXPECT_EQ(cj[0], "2LA LAGUNA      15-07-18  1 12EL DIA         01-06-1802-06-182 10 60  3 30 75");
    EXPECT_EQ(cj[1], "NO HAY RESULTADOS POSITIVOS NI NEGATIVOS QUE APLICAR.");
    EXPECT_EQ(storedTexts("CE"), (std::vector<std::string>{std::string(17, ' ') + "30-06-18"}));
    EXPECT_EQ(state("MEMORIA"), "  ");
}

TEST_F(Certification, SameModelAcceptedAsShownWritesNothing) {
    storeCertificate('1', "A RESERVAS");
    // Returns false and writes nothing, so CE stays empty and MEMORIA keeps the "+ " that
    // storeTexts set.
    ASSERT_TRUE(run("1 ", [&] { EXPECT_FALSE(F_CUECERTI(p())); }));
    EXPECT_EQ(storedTexts("CJ")[1], "A RESERVAS");
    EXPECT_TRUE(storedTexts("CE").empty());
    EXPECT_EQ(state("MEMORIA"), "+ ");
}

TEST_F(Certification, RecordsBeyondTheModelAreKeptAndTheMeetingRecordCarried) {
    // Five records under model 4, and a meeting record with its own date at column 18.
    storeCertificate('4', "A RESERVAS", 5);
    storeTexts("CE", {"DATOS PREVIOS    01-07-18   RESTO"});
    // C1 now: the stored meeting date shown, accepted after opening.
    ASSERT_TRUE(run("1+{PgDn}q ", [&] { EXPECT_TRUE(F_CUECERTI(p())); }));
    // The date shown comes from the stored meeting record, not the 30-06-18 proposed when none is
    // stored.
    EXPECT_EQ(seenRow(0, 7), " La Junta se celebró el 01-07-18 en LA LAGUNA");
    const auto cj = storedTexts("CJ");
    ASSERT_EQ(cj.size(), 5u);
    EXPECT_EQ(cj[0][0], '1');
    EXPECT_EQ(cj[3], "LINEA 4");
    EXPECT_EQ(cj[4], "LINEA 5");
    // The meeting record is left as stored, including the text around the date.
    EXPECT_EQ(storedTexts("CE"), (std::vector<std::string>{"DATOS PREVIOS    01-07-18   RESTO"}));
}

TEST_F(Certification, MinusAtTheModelLeavesWithoutSaving) {
    ASSERT_TRUE(run("-", [&] { EXPECT_FALSE(F_CUECERTI(p())); }));
    EXPECT_TRUE(storedTexts("CJ").empty());
    EXPECT_TRUE(storedTexts("CE").empty());
    // An empty A_VENTANA shows that the window of the model table was closed on leaving.
    EXPECT_TRUE(p().A_VENTANA.empty()) << "the window of models is closed";
}

}  // namespace
}  // namespace tav
