#pragma once
// The figures and fixed texts of the certificate of the general meeting
// that the certification screen proposes and the certificate page prints.
#include <string>
#include <string_view>

#include "runtime/date.h"
#include "runtime/number.h"

namespace tav::rules {

// The meeting and the signature of the certificate default to the last day
// the accounts may be approved: six months after the end of the year.
xb::Date defaultMeetingDate();

// Percentages of the capital go up to 100.
inline constexpr int64_t kMaxPercentage = 100;
inline bool percentageAccepted(int64_t percent) { return percent >= 0 && percent <= kMaxPercentage; }

// The two lines of the application of the result, each 60 characters.
struct ResultLines {
    std::string first, second;
};

// The lines proposed for the year's result, given the first line stored
// with the certificate (empty when there is none):
//   a loss    "LAS PERDIDAS DEL EJERCICIO POR IMPORTE DE " + the loss as a
//             positive amount in 11 characters with two decimals +
//             " EUROS,", then "SE COMPENSARAN CON LOS BENEFICIOS FUTUROS.";
//   zero      "NO HAY RESULTADOS POSITIVOS NI NEGATIVOS QUE APLICAR.", blank;
//   a profit  when the stored line is empty or one of the texts this
//             function proposes for a loss, a zero or an application in
//             the notes, the profit text and "SE APLICAN SEGUN LOS
//             TERMINOS DEL MODELO IDP2."; any other stored line gives
//             "EL RESULTADO SE APLICA SEGUN LOS TERMINOS DE LA MEMORIA."
//             and a blank line.
// Lines longer than 60 characters are cut, shorter ones padded.
ResultLines resultApplication(xb::Amount result, std::string_view storedFirst);

}  // namespace tav::rules
