// The lines of the application of the result that the certificate
// proposes, by the sign of the result and what was stored before.
#include <gtest/gtest.h>

#include "rules/certificate.h"
#include "runtime/text.h"

namespace tav::rules {
namespace {

TEST(ResultApplication, LinesBySignOfTheResultAndTheStoredLine) {
    // The profit text runs two characters past the 60 of a line: its end
    // is cut as the line is.
    const std::string profit = "LAS BENEFICIOS DEL EJERCICIO POR IMPORTE DE     2500.00 EURO";
    const std::string notes = "EL RESULTADO SE APLICA SEGUN LOS TERMINOS DE LA MEMORIA.";
    struct Case {
        int64_t cents;
        std::string stored, first, second;
    } cases[] = {
        {-1234'50, "", "LAS PERDIDAS DEL EJERCICIO POR IMPORTE DE     1234.50 EUROS,",
         "SE COMPENSARAN CON LOS BENEFICIOS FUTUROS."},
        {-1234'50, "A RESERVAS VOLUNTARIAS", "LAS PERDIDAS DEL EJERCICIO POR IMPORTE DE     1234.50 EUROS,",
         "SE COMPENSARAN CON LOS BENEFICIOS FUTUROS."},
        {0, "LAS PERDIDAS DEL EJERCICIO", "NO HAY RESULTADOS POSITIVOS NI NEGATIVOS QUE APLICAR.", ""},
        {2500'00, "", profit, "SE APLICAN SEGUN LOS TERMINOS DEL MODELO IDP2."},
        {2500'00, "LAS PERDIDAS DEL EJERCICIO POR IMPORTE DE 1.00", profit, "SE APLICAN SEGUN LOS TERMINOS DEL MODELO IDP2."},
        {2500'00, "NO HAY RESULTADOS POSITIVOS", profit, "SE APLICAN SEGUN LOS TERMINOS DEL MODELO IDP2."},
        {2500'00, notes, profit, "SE APLICAN SEGUN LOS TERMINOS DEL MODELO IDP2."},
        // The automatic profit text is not one of those: the notes take over.
        {2500'00, profit, notes, ""},
        {2500'00, "A RESERVAS VOLUNTARIAS", notes, ""},
    };
    for (const Case& c : cases) {
        const ResultLines lines = resultApplication(xb::Amount::fromCents(c.cents), c.stored);
        EXPECT_EQ(lines.first, xb::padRight(c.first, 60)) << c.cents << " / " << c.stored;
        EXPECT_EQ(lines.second, xb::padRight(c.second, 60)) << c.cents << " / " << c.stored;
    }
}

TEST(ResultApplication, PercentagesGoUpToAHundred) {
    EXPECT_TRUE(percentageAccepted(0));
    EXPECT_TRUE(percentageAccepted(100));
    EXPECT_FALSE(percentageAccepted(101));
    EXPECT_EQ(xb::dtoc(defaultMeetingDate(), xb::DateFormat()), "30-06-18");
}

}  // namespace
}  // namespace tav::rules
