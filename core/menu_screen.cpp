#include "core/menu_screen.h"

#include "core/screen_kit.h"

namespace tav {

void drawCompanyMenuScreen(Program& p, std::string_view title) {
    p.screen().restore(p.MPANTAMENU);
    writeCompanyLine(p);
    F_CENTRA(p, 3, 1, 78, title);
}

}  // namespace tav
