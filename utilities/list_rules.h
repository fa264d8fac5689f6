#pragma once
// The informative lists of declarations: which companies each list takes
// and what it says of the three states of each. Pure functions over the
// state fields of a company (ESTADO, CUENTA, MEMORIA: "  " unfinished, "L "
// liquidated, "- " finished and pending printing, "+ " printed).
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tav {

enum class ListKind {
    Unfinished = 1,  // "[1] De Declaraciones Inacabadas"
    PendingPrint,    // "[2] De Declaraciones Pendientes de Imprimir"
    Printed,         // "[3] De Declaraciones Impresas"
    All,             // "[4] Total de Declarantes"
};

// The list of a menu answer "1" to "4"; nullopt for any other.
std::optional<ListKind> listKind(std::string_view option);

struct DeclarationStates {
    std::string estado, cuenta, memoria;  // tax return, accounts, notes
};

// What a list says of one company: the texts of the tax return, the
// accounts and the notes (9 characters each, blanks when the list does not
// name that state) and which of them count in the column totals.
struct ListedStates {
    std::array<std::string, 3> texts;
    std::array<bool, 3> counted{};
};

// The company's line in the list, or nullopt when the list does not take
// the company.
std::optional<ListedStates> listedStates(ListKind kind, const DeclarationStates& states);

// The title of the list's screen, centred on row 3.
std::string_view listTitle(ListKind kind);
// The word that names what the list holds ("INACABADAS"; empty for the
// list of every declarant).
std::string_view listWord(ListKind kind);

}  // namespace tav
