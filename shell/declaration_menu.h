#pragma once
// The declaration menu of the selected company: nine options through which
// every entry screen, the finishing step and the output runs are reached.
#include <array>
#include <string_view>

#include "runtime/workarea.h"
#include "core/program.h"

namespace tav {

struct DeclarationOption {
    char key;                // the answer at "¿ OPCION ?"
    int row;                 // menu line, written at column 17
    std::string_view text;   // CP850
    void (*action)(Program&);
    // Whether the company's states allow the option (no check when null),
    // read from its record; otherwise `refusal` is shown.
    bool (*open)(const xb::WorkArea& company);
    std::string_view refusal;
};

// Option 7: finishing the declaration; the menu goes on whatever the answer.
void F_ACABAR(Program& p);

// The options in menu order, "1" to "9".
const std::array<DeclarationOption, 9>& declarationOptions();

// Runs the declaration menu of the company chosen at the company prompt,
// or first the creation of a new company when MNUMERO is 999, until the
// operator leaves it with "-"; leaving clears the reservation marker and
// releases every lock.
void F_SOCENTRA(Program& p);

}  // namespace tav
