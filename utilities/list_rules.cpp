/*
 * Decides, for each of the four informative lists, whether a company appears and which
 * nine-character text stands in each of its three state columns. listedStates walks the tax
 * return, accounts and notes fields in that order and matches each against the state code its list
 * names. listTitle and listWord supply the screen title and the word used when a list comes out
 * empty.
 */
#include "utilities/list_rules.h"

namespace tav {

namespace {

// All four texts are nine characters long, so the three columns line up whatever each one shows.
const std::string kNone = "         ";
const std::string kUnfinished = "INACABADA";
const std::string kPending = "PTE.IMPR.";
const std::string kPrinted = "IMPRESA  ";

// A blank state is always unfinished; "L " counts only when liquidatedToo is set, so unfinished("L
// ", false) is false but unfinished("L ", true) is true.
bool unfinished(const std::string& state, bool liquidatedToo) {
    return state == "  " || (liquidatedToo && state == "L ");
}

// The text a state field shows in the list of every declarant.
const std::string& stateText(const std::string& state) {
    if (unfinished(state, true)) return kUnfinished;
    if (state == "- ") return kPending;
    if (state == "+ ") return kPrinted;
    return kNone;
}

}  // namespace

std::optional<ListKind> listKind(std::string_view option) {
    // Only a single character from '1' to '4' is accepted, so "12" or "" give nullopt; the cast
    // relies on Unfinished being 1, matching '1' - '0'.
    if (option.size() != 1 || option[0] < '1' || option[0] > '4') return std::nullopt;
    return static_cast<ListKind>(option[0] - '0');
}

std::optional<ListedStates> listedStates(ListKind kind, const DeclarationStates& states) {
    // Index 0 is the tax return, which is why the Unfinished case passes i == 0 as liquidatedToo.
    const std::array<const std::string*, 3> fields = {&states.estado, &states.cuenta, &states.memoria};
    ListedStates line;
    bool any = false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& state = *fields[i];
        bool named = false;
        const std::string* text = &kNone;
        switch (kind) {
            case ListKind::Unfinished:
                // Only the tax return is ever liquidated.
                named = unfinished(state, i == 0);
                text = &kUnfinished;
                break;
            case ListKind::PendingPrint:
                named = state == "- ";
                text = &kPending;
                break;
            case ListKind::Printed:
                named = state == "+ ";
                text = &kPrinted;
                break;
            case ListKind::All:
                // The list of every declarant takes each company and counts nothing: counted stays
                // all false from its value-initialised array.
                line.texts[i] = stateText(state);
                continue;
        }
        line.texts[i] = named ? *text : kNone;
        line.counted[i] = named;
        any = any || named;
    }
    // The other lists take a company only if at least one state matched: Printed over "- ", "+ ",
    // "  " gives blanks, "IMPRESA  ", blanks and counted {false, true, false}.
    if (kind != ListKind::All && !any) return std::nullopt;
    return line;
}

std::string_view listTitle(ListKind kind) {
    switch (kind) {
        case ListKind::Unfinished: return " 2.1.- LISTADO DE DECLARACIONES INACABADAS ";
        case ListKind::PendingPrint: return " 2.2.- LISTADO DE DECLARACIONES PENDIENTES DE IMPRIMIR ";
        case ListKind::Printed: return " 2.3.- LISTADO DE DECLARACIONES IMPRESAS ";
        case ListKind::All: return " 2.4.- LISTADO TOTAL DE DECLARANTES ";
    }
    return "";
}

std::string_view listWord(ListKind kind) {
    switch (kind) {
        case ListKind::Unfinished: return "INACABADAS";
        case ListKind::PendingPrint: return "PENDIENTES DE IMPRIMIR";
        case ListKind::Printed: return "IMPRESAS";
        case ListKind::All: return "";
    }
    return "";
}

}  // namespace tav
