#pragma once
// The four options of "[3] Mantenimiento de Ficheros", each drawn over the
// menu background and returning to that menu.
#include <exception>
#include <initializer_list>
#include <string_view>

#include "core/program.h"
#include "core/screen_kit.h"

namespace tav {

// "[1] Restaurar Indices": the four indexes rebuilt and every reservation
// cleared, with the tables held by this workstation alone.
void restoreIndexes(Program& p);
// "[2] Eliminar una Declaración": one company and all its records.
void deleteDeclaration(Program& p);
// "[3] Configuraciones": the screen and viewer settings.
void editSettings(Program& p);
// "[4] Traspaso desde 2016": last year's declarations carried over.
void transferScreen(Program& p);

// Writes lines (UTF-8 source text) one per row from `row` on at `col`.
void writeLines(Program& p, int row, int col, std::initializer_list<std::string_view> lines);

}  // namespace tav
