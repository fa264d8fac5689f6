#include "return/visualisation_pages.h"

#include "return/visualisation_deductions.h"
#include "return/visualisation_special_regimes.h"

namespace tav {

VisualisationPage visualisationPage(std::string_view code) {
    static const struct {
        std::string_view code;
        VisualisationPage page;
    } kPages[] = {
        {"", nullptr},  // one line per page: {"1 ", VISSO1}, ...
        {"15", VISSO15},
        {"16", VISSO16},
        {"17", VISSO17},
        {"22", VISSO22},
        {"24", VISSO24},
        {"26", VISSO26},
    };
    for (const auto& entry : kPages)
        if (entry.page != nullptr && entry.code == code) return entry.page;
    return nullptr;
}

}  // namespace tav
