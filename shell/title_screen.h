#pragma once
#include "core/program.h"

namespace tav {

// Draws the title screen: the product name in block letters inside a
// double frame, the two centred lines, the credit area and the
// distributor's line when there is one.
void TITULSOC(Program& p);

// Lets the operator edit the distributor's line on the title screen and
// saves the settings file.
void F_DISTRIBU(Program& p);

}  // namespace tav
