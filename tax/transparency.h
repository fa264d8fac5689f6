#pragma once
// Fiscal transparency: option 4 of the other-tax-data menu for an entity of
// the transparency regime (economic-interest grouping, joint venture and
// the like), which imputes its base to its partners. The liquidation of
// such an entity opens the partners list through this header too.
#include "core/program.h"

namespace tav {

// The option: the base to impute, the amounts screen "T2", then the
// partners list "T1". False when either screen was abandoned.
bool F_SOCTRANS(Program& p);

// The amounts the entity declares for its partners (section "T2", page
// "TF"), entered without checks; written only when edited. False when
// abandoned.
bool F_TRANS2(Program& p);

// M_BASETRAN: the tax base the adjustments stored ("A6"), as the entity's
// transparency type imputes it (rules/transparency.h).
void setTransparencyBase(Program& p);

// The partners list "T1" on the page that follows "TF", with deleted
// records in sight so that its save reuses them; the shares shown follow
// M_BASETRAN, and saving it recomputes M_RESITRAN, M_NORETRAN and
// M_NOIDTRAN. `forceSave` writes the list even when it was not edited (the
// liquidation stores the shares of the current base so). False when
// abandoned.
bool openTransparencyPartners(Program& p, bool forceSave);

}  // namespace tav
