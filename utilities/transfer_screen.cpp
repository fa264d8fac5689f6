// "[4] Traspaso desde 2016": the operator names last year's folder at the
// root of the drive, sees which files will be read and confirms; the
// transfer itself is in transfer.h.
#include <string>

#include "core/screen_kit.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "utilities/exclusive_tables.h"
#include "utilities/maintenance.h"
#include "utilities/transfer.h"

namespace tav {

using namespace xb::literals;

namespace {

constexpr int kTextCol = 17;
constexpr int kFolderWidth = 8;

// Two bells and a refusal on the message line; waits for a key.
void refuse(Program& p, const std::string& text) {
    p.bell();
    p.bell();
    p.message(text);
    p.keyboard().waitKey();
}

// The folder typed at "¿ DIRECTORIO ?"; blank when the operator leaves.
std::string askFolder(Program& p) {
    std::string folder = xb::padRight(p.setting("MMEMDIRANT"), kFolderWidth);
    p.bell();
    p.message("¿ DIRECTORIO ? [        ]  [        ] Salir"_cp);
    xb::Read read = newRead(p);
    F_GET(read, 23, 20, "MDIRANT", folder, "!!!!!!!!");
    read.run();
    return xb::trimRight(folder);
}

// A failure's own text names files by their host path: shown from the
// root of the drive, the DOS way.
std::string fromRoot(const Program& p, std::string reason) {
    const std::string root = p.drive.root().string();
    for (size_t at; (at = reason.find(root)) != std::string::npos;) reason.replace(at, root.size(), "");
    for (char& c : reason)
        if (c == '/') c = '\\';
    return xb::fromUtf8(reason);
}

}  // namespace

void transferScreen(Program& p) {
    F_CENTRA(p, 3, 1, 78, " 3.4.- RECUPERAR DATOS DE 2016 ");
    writeLines(p, 8, kTextCol,
               {"¡ ATENCION ! con esta opción se borrarán"_cpv, "             todas las Declaraciones ya",
                "             introducidas de 2017 y se", "             añadirán los datos desde el"_cpv,
                "             ejercicio de 2016.", "", "IMPORTANTE : Indique el directorio donde",
                "             se encuentren los ficheros", "             del programa \"TAVIREN-16\"."});
    const std::string typed = askFolder(p);
    p.message("");
    if (typed.empty()) return;

    const std::optional<LastYearFolder> folder = lastYearFolder(p, typed);
    if (!folder) {
        refuse(p, "¡ DIRECTORIO NO VALIDO: \\"_cp + typed + " ! Indique un directorio de la raíz"_cp);
        return;
    }
    for (const char* file : lastYearTables())
        if (!p.drive.exists(folder->dosPath(file))) {
            refuse(p, "¡ NO ESTAN LOS FICHEROS EN EL DIRECTORIO \\"_cp + folder->name + "!");
            return;
        }

    const std::string blank = xb::spaces(62);
    for (int row = 14; row <= 18; ++row) p.screen().write(row, kTextCol, blank);
    writeLines(p, 14, kTextCol, {"IMPORTANTE : Los datos se recuperarán de"_cpv, "             los ficheros de 2016 :"});
    int row = 16;
    for (const char* file : lastYearTables())
        p.screen().write(row++, kTextCol, "             \"" + folder->dosPath(file) + "\"");
    if (!oneKeyPrompt(p, "¿ CONTINUAR ? [ ]  [+] Sí / [-] Salir"_cpv, 19, "+-")) return;

    p.message("PROCESANDO . . .");
    p.con.refresh();
    const TransferOutcome outcome = transferLastYear(p, *folder);
    switch (outcome.result) {
        case TransferResult::Done: p.message(""); break;
        case TransferResult::TablesInUse: tellTablesInUse(p); break;
        case TransferResult::Failed:
            p.screen().write(20, kTextCol, xb::padRight(xb::left(fromRoot(p, outcome.reason), 62), 62));
            refuse(p, "¡ TRASPASO NO REALIZADO ! LOS DATOS DE 2017 NO HAN CAMBIADO ... "_cp);
            break;
    }
}

}  // namespace tav
