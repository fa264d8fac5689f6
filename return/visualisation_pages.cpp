/*
 * Maps a menu code to the visualisation page that shows it by searching a fixed table in order.
 */
#include "return/visualisation_pages.h"

#include "return/visualisation_deductions.h"
#include "return/visualisation_identification.h"
#include "return/visualisation_liquidation.h"
#include "return/visualisation_special_regimes.h"
#include "return/visualisation_special_situations.h"
#include "return/visualisation_statements.h"

namespace tav {

VisualisationPage visualisationPage(std::string_view code) {
    static const struct {
        std::string_view code;
        VisualisationPage page;
    } kPages[] = {
        {"1 ", VISSO1},
        {"2 ", VISSO2},
        {"3 ", VISSO3},
        {"7 ", VISSO7},
        {"10", VISSO10},
        {"12", VISSO12},  // pages 12 to 14: VISSO12 goes on with VISSO14
        {"15", VISSO15},
        {"16", VISSO16},
        {"17", VISSO17},
        {"21", VISSO21},
        {"22", VISSO22},
        {"23", VISSO23},
        {"24", VISSO24},
        {"26", VISSO26},
    };
    // The match is exact, so a one-digit code needs its trailing blank: "1" finds nothing, while
    // "1 " finds VISSO1.
    for (const auto& entry : kPages)
        if (entry.code == code) return entry.page;
    // Null when no entry matches, for example "4 ", so the caller has to test the result before
    // calling it.
    return nullptr;
}

}  // namespace tav
