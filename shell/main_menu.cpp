#include "shell/main_menu.h"

#include "core/company_prompt.h"
#include "shell/declaration_menu.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "core/screen_kit.h"
#include "shell/title_screen.h"
#include "store/tables.h"
#include "utilities/utilities.h"

namespace tav {

using namespace xb::literals;

const std::string_view kFarewell = "Salida de TAVIREN-17. Gracias por su utilización"_cpv;

namespace {

struct MenuLine {
    int row;
    std::string_view text;
};

// Restores the menu background, centres the title and writes the options.
void drawMenu(Program& p, std::string_view title, std::initializer_list<MenuLine> lines) {
    p.screen().restore(p.MPANTAMENU);
    F_CENTRA(p, 3, 1, 78, title);
    for (const MenuLine& line : lines) p.screen().write(line.row, 17, line.text);
}

void prepareDeclarations(Program& p) {
    p.MNUMERO = 0;
    for (;;) {
        p.MOPCION = "1";
        p.MNOMBRE = xb::spaces(35);
        p.MREGISLIS = 0;
        p.MMENSAJE = "(+) Alta ";
        drawMenu(p, " 1.- PREPARAR DECLARACIONES ", {});
        if (F_RENTA(p) == "-") return;
        F_SOCENTRA(p);
    }
}

void informativeLists(Program& p) {
    p.areas.select(kAreaEmpre);
    for (;;) {
        p.MMENSAJE = "";
        drawMenu(p, " 2.- LISTADOS INFORMATIVOS ",
                 {{8, "[1] De Declaraciones Inacabadas"},
                  {10, "[2] De Declaraciones Pendientes de Imprimir"},
                  {12, "[3] De Declaraciones Impresas"},
                  {14, "[4] Total de Declarantes"}});
        if (!F_OPCION(p, "1234-")) return;
        p.screen().restore(p.MPANTAMENU);
        ENTRALIS(p);
    }
}

void fileMaintenance(Program& p) {
    for (;;) {
        drawMenu(p, " 3.- MANTENIMIENTO DE FICHEROS ",
                 {{8, "[1] Restaurar Indices"},
                  {10, "[2] Eliminar una Declaración"_cpv},
                  {12, "[3] Configuraciones"},
                  {14, "[4] Traspaso desde 2016"}});
        if (!F_OPCION(p, "1234-")) return;
        p.screen().restore(p.MPANTAMENU);
        ENTRAMAN(p);
    }
}

// "¿ SEGURO ?" over the title screen; true when the operator leaves.
bool confirmLeaving(Program& p) {
    p.readOptions.confirm = false;
    TITULSOC(p);
    drawTitleBand(p);
    F_CENTRA(p, 3, 1, 78, " SALIR DEL PROGRAMA ");
    if (!oneKeyPrompt(p, "¿ SEGURO ?    [ ]  [+] Sí / [-] Volver al Menú"_cp, 19, "+-")) return false;
    p.bell();
    p.message(kFarewell);
    return true;
}

}  // namespace

void mainMenu(Program& p) {
    for (;;) {
        drawMenu(p, " MENU DE TAVIREN-17 ",
                 {{8, "[1] Preparar Declaraciones"},
                  {10, "[2] Listados Informativos"},
                  {12, "[3] Mantenimiento de Ficheros"}});
        F_OPCION(p, "123-");
        switch (p.MOPCION[0]) {
            case '1': prepareDeclarations(p); break;
            case '2': informativeLists(p); break;
            case '3': fileMaintenance(p); break;
            default:
                if (confirmLeaving(p)) return;
        }
    }
}

}  // namespace tav
