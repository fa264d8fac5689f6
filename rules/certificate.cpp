/*
 * Supplies the certificate's default meeting date and the two lines on the application of the
 * result. Each line is padded or cut to the certificate line width by line().
 */
#include "rules/certificate.h"

#include "rules/tax_year.h"
#include "runtime/text.h"
#include "store/notes_sections.h"

namespace tav::rules {

namespace {

std::string line(std::string_view text) { return xb::padRight(text, notes::kCertificateLineWidth); }

// The amount as the result lines show it: STR(amount, 11, 2).
std::string amountText(xb::Amount a) { return xb::str(a, 11, 2); }

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

// June 30 of the year after the fiscal year.
xb::Date defaultMeetingDate() { return xb::Date::fromYmd(kFiscalYear + 1, 6, 30); }

ResultLines resultApplication(xb::Amount result, std::string_view storedFirst) {
    if (result.sign() < 0)
        return {line("LAS PERDIDAS DEL EJERCICIO POR IMPORTE DE " + amountText(-result) + " EUROS,"),
                line("SE COMPENSARAN CON LOS BENEFICIOS FUTUROS.")};
    if (result.isZero()) return {line("NO HAY RESULTADOS POSITIVOS NI NEGATIVOS QUE APLICAR."), line("")};
    // A profit replaces the stored first line only when it is empty or one of the texts this
    // function proposes itself. Any other stored wording yields the line referring to the notes.
    if (xb::isBlank(storedFirst) || startsWith(storedFirst, "LAS PERDIDAS") ||
        startsWith(storedFirst, "NO HAY RESULTADOS") || startsWith(storedFirst, "EL RESULTADO"))
        return {line("LAS BENEFICIOS DEL EJERCICIO POR IMPORTE DE " + amountText(result) + " EUROS,"),
                line("SE APLICAN SEGUN LOS TERMINOS DEL MODELO IDP2.")};
    return {line("EL RESULTADO SE APLICA SEGUN LOS TERMINOS DE LA MEMORIA."), line("")};
}

}  // namespace tav::rules
