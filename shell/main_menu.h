#pragma once
#include <string_view>

#include "core/program.h"

namespace tav {

// The closing message of the program (CP850).
extern const std::string_view kFarewell;

// The main menu and its two sub-menus, until the operator confirms leaving.
void mainMenu(Program& p);

}  // namespace tav
