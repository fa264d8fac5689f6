#include "return/visualisation_pages.h"

namespace tav {

VisualisationPage visualisationPage(std::string_view code) {
    static const struct {
        std::string_view code;
        VisualisationPage page;
    } kPages[] = {
        {"", nullptr},  // one line per page: {"1 ", VISSO1}, ...
    };
    for (const auto& entry : kPages)
        if (entry.page != nullptr && entry.code == code) return entry.page;
    return nullptr;
}

}  // namespace tav
