/*
 * Runs the file-maintenance menu: ENTRAMAN dispatches on the option's first character to index
 * restoration, deletion of one declaration, the settings form or the transfer. Index restoration
 * holds the four tables exclusive, clears every company's reservation marker and builds all four
 * indexes in a staging folder, which replaces the old index files together on commit. Deletion
 * picks a company through F_RENTA, removes its CARAC and DATOS records and then its company
 * record, and releases the company whether the deletion succeeds or fails.
 */
#include "utilities/maintenance.h"

#include <exception>

#include "core/company_prompt.h"
#include "core/locking.h"
#include "core/reservation.h"
#include "core/screen_kit.h"
#include "core/section_io.h"
#include "runtime/cp850.h"
#include "runtime/table_index.h"
#include "runtime/text.h"
#include "store/tables.h"
#include "utilities/exclusive_tables.h"
#include "utilities/staged_files.h"
#include "utilities/utilities.h"

namespace tav {

using namespace xb::literals;

namespace {

constexpr std::string_view kContinue = "¿ CONTINUAR ? [ ]  [+] Sí / [-] Salir"_cpv;
constexpr int kContinueField = 19;

// The key of the companies' sections as the rebuild writes it: it orders
// exactly as the key the tables ship with.
const char kSectionsKey[] = "str(EMPRESA,3)+APARTADO";

// Every live company free again: the markers of workstations that stopped
// with a company open.
void clearReservations(xb::Table& companies) {
    // One record buffer serves every read; deleted records and those whose marker is already blank
    // are skipped, so only reserved companies are written back.
    xb::Record r = companies.blankRecord();
    const int marker = r.requireField("CARACTER");
    for (uint32_t recno = 1; recno <= companies.recordCount(); ++recno) {
        companies.read(recno, r);
        if (r.deleted() || r.text(marker) == "  ") continue;
        r.setText(marker, "  ");
        companies.write(recno, r);
    }
}

void rebuildIndexes(Program& p, OwnTables& tables) {
    StagedFiles staged(p.drive);
    // Each index is written under the staging folder, so the old index files stay in place until
    // staged.commit renames them all.
    const auto rebuild = [&](Area area, const char* key) {
        xb::indexTable(tables[area], staged.path(tableDef(area).indexFile).string(), key);
    };
    rebuild(kAreaTexto, "CLAVE");
    clearReservations(tables[kAreaEmpre]);
    if (p.setting("MMEMDOS") == "-") tables[kAreaEmpre].commit();
    // The markers are cleared before the EMPRE index is built, so the index is built from the
    // table after those rewrites.
    rebuild(kAreaEmpre, "NUMERO");
    rebuild(kAreaCarac, kSectionsKey);
    rebuild(kAreaDatos, kSectionsKey);
    staged.commit();
}

// Every record of the company, then the company itself; its marker and
// its slot go after it.
void deleteCompany(Program& p) {
    // The company's records in CARAC and DATOS go first, each table flushed afterwards; the
    // company record itself is found by its record number MREGISLIS and deleted under the lock
    // lockWaiting takes.
    const int company = static_cast<int>(p.MNUMERO);
    deleteCompanyRecords(p, kAreaCarac, company);
    deleteCompanyRecords(p, kAreaDatos, company);
    flushAfterSave(p);
    xb::WorkArea& empre = p.areas.select(kAreaEmpre);
    empre.goTo(static_cast<uint32_t>(p.MREGISLIS));
    lockWaiting(p);
    empre.deleteRecord();
    empre.unlock();
    flushAfterSave(p);
}

}  // namespace

void writeLines(Program& p, int row, int col, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) p.screen().write(row++, col, line);
}

void restoreIndexes(Program& p) {
    F_CENTRA(p, 3, 1, 78, " 3.1.- RESTAURAR INDICES ");
    writeLines(p, 8, 17,
               {"¡ ATENCION ! con esta opción se restauran"_cpv, "             todos los ficheros Indice que",
                "             el programa necesita para un", "             correcto funcionamiento.", "",
                "IMPORTANTE : esta opción es conveniente"_cpv, "             realizarla siempre que se haya",
                "             salido del programa sin seguir", "             el orden de los menús."_cpv});
    // When the prompt returns false, nothing is touched and no tables are reopened.
    if (!oneKeyPrompt(p, kContinue, kContinueField, "+-")) return;
    p.message("PROCESANDO . . .");
    p.con.refresh();
    try {
        // A false result means another workstation holds a table and nothing changed; an exception
        // from the rebuild reaches the catch only after withTablesToOurselves has reopened the
        // shared tables.
        if (!withTablesToOurselves(p, [&](OwnTables& tables) { rebuildIndexes(p, tables); })) tellTablesInUse(p);
    } catch (const std::exception& e) {
        tellFailure(p, "¡ NO SE HAN RESTAURADO LOS INDICES ! "_cp, e);
    }
}

void deleteDeclaration(Program& p) {
    F_CENTRA(p, 3, 1, 78, " 3.2.- ELIMINAR UNA DECLARACION ");
    p.MNUMERO = 0;
    p.MNOMBRE = xb::spaces(35);
    p.MREGISLIS = 0;
    p.MMENSAJE = " ELIJA LA EMPRESA DE TRABAJO";
    // "+" asks for a new company, which has nothing to delete: the prompt
    // asks again.
    for (;;) {
        // "-" leaves and "+" starts over with MNUMERO zeroed; any other answer ends the loop with
        // the chosen company.
        const std::string answer = F_RENTA(p);
        if (answer == "-") return;
        if (answer != "+") break;
        p.MNUMERO = 0;
    }
    writeLines(p, 8, 17,
               {"¡ ATENCION ! con esta opción se elimina"_cpv, "             del fichero la Declaración"_cpv,
                "             que especifique."});
    // Whether confirmed or not, the chosen company is released afterwards; after a failure
    // releaseCompanyOnExit is used instead of releaseCompany.
    const bool confirmed = oneKeyPrompt(p, "¿ CONTINUAR ? [ ]  [+] Sí / [-] Salir "_cpv, kContinueField, "+-");
    try {
        if (confirmed) {
            p.message("PROCESANDO . . .");
            p.con.refresh();
            deleteCompany(p);
        }
        releaseCompany(p);
    } catch (const std::exception& e) {
        tellFailure(p, "¡ ERROR AL ELIMINAR ! "_cp, e);
        releaseCompanyOnExit(p);
    }
    // The choice is reset so that the next option starts with no company selected.
    p.MNUMERO = 0;
    p.MNOMBRE = xb::spaces(35);
    p.MREGISLIS = 0;
}

void ENTRAMAN(Program& p) {
    // An empty option maps to ' ', which falls to the default and does nothing.
    switch (p.MOPCION.empty() ? ' ' : p.MOPCION[0]) {
        case '1': restoreIndexes(p); break;
        case '2': deleteDeclaration(p); break;
        case '3': editSettings(p); break;
        case '4': transferScreen(p); break;
        default: break;
    }
    p.MMENSAJE = "";
}

}  // namespace tav
