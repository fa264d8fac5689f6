#include "return/visualisation_pages.h"

#include "return/visualisation_statements.h"

namespace tav {

VisualisationPage visualisationPage(std::string_view code) {
    static const struct {
        std::string_view code;
        VisualisationPage page;
    } kPages[] = {
        {"", nullptr},  // one line per page: {"1 ", VISSO1}, ...
        {"3 ", VISSO3},
        {"7 ", VISSO7},
        {"10", VISSO10},
    };
    for (const auto& entry : kPages)
        if (entry.page != nullptr && entry.code == code) return entry.page;
    return nullptr;
}

}  // namespace tav
