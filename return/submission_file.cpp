/*
 * Writes the company's electronic submission file and runs the visualisation option that prepares
 * it. INTDIREC sets the page list MMENUCONT and the file name M_DISCO, then F_CREAFICH sends the
 * header, each page record that applies and the closing tag to the printer device aimed at a
 * temporary file, renames that file into place and reads it back through checkSubmission. put
 * advances MCOL by every text it writes. The page loop drives MPAGINA, MPAGCOMP and MPAGACTU for
 * the page writers. Afterwards the device goes back to the console and the company area is
 * selected again.
 */
#include "return/submission_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/cp850.h"
#include "runtime/os_file.h"
#include "runtime/paths.h"
#include "runtime/text.h"
#include "core/page_engine.h"
#include "core/screen_kit.h"
#include "core/section_writer.h"
#include "return/return_pages.h"
#include "return/submission_check.h"
#include "store/tables.h"

namespace tav {

using namespace xb::literals;

// The match includes the trailing blank, so "P" without its blank gets null.
const SubmissionList* submissionList(std::string_view answer) {
    for (const SubmissionList* list : {&kReturnFile, &kReturnWithChangesFile})
        if (list->answer == answer) return list;
    return nullptr;
}

std::string pageIdentifier(std::string_view code) {
    if (code == "D ") return "DID";
    // The bis pages: "4B" is page 14 bis, "6B" 16, "8B" 18, "2B" 20.
    if (code == "2B") return "20B";
    // Any other code ending in B gets a leading "1": "4B" becomes "14B".
    if (code.size() == 2 && code[1] == 'B') return std::string("1") + code[0] + "B";
    // "1 " trims to "1", pads to "01" and gains "0", giving "010"; "12" gives "120".
    const std::string number = xb::trim(code);
    return xb::padLeft(number, 2, '0') + "0";
}

// A flag counts only when it is exactly "+". M_REGDEDU is read at indexes 1 to 7. Any code not
// listed here applies, the fixed pages included.
bool pageApplies(const Workspace& ws, std::string_view code) {
    auto set = [](const std::string& flag) { return flag == "+"; };
    const auto& dedu = ws.M_REGDEDU;
    if (code == "15") return set(dedu[1]);
    if (code == "16") return set(dedu[2]);
    if (code == "6B") return set(dedu[3]);
    if (code == "17") return set(dedu[4]);
    if (code == "18") return set(dedu[5]);
    if (code == "8B") return set(dedu[6]);
    if (code == "2B") return set(dedu[7]);
    if (code == "21") return set(ws.M_REGGRUPO);
    // Page 22 also applies whenever page 20 bis (dedu[7]) does.
    if (code == "22") return ws.M_REGTRIBU == "4" || set(dedu[7]) || set(ws.M_RESERCAN);
    if (code == "23") return set(ws.M_REGFUSIO);
    if (code == "24") return ws.M_REGTRIBU == "3";
    if (code == "26") return set(ws.M_REGCONJU);
    return true;
}

std::string submissionFileName(int number) {
    // Company 5 gives "\AEAT\200\20017005.SOC".
    return std::string(kSubmissionFolder) + "\\20017" + xb::strZero(xb::Decimal::fromInt(number), 3) + ".SOC";
}

namespace {

// Fixed text of the file at the next column.
void put(Program& p, std::string_view text) {
    // The whole file is one row, so MCOL stays equal to the byte offset only if every write goes
    // through here.
    p.device.say(0, static_cast<int>(p.MCOL), text);
    p.MCOL += static_cast<int64_t>(text.size());
}

// 17 for the opening tag, then 5+70+4+4+9+213+6 = 311 for the AUX block, adding up to
// kHeaderLength (328).
void writeHeader(Program& p) {
    put(p, kOpeningTag);
    put(p, "<AUX>");
    put(p, xb::spaces(70));
    put(p, kProgramVersion);
    put(p, xb::spaces(4));
    const std::string nif = p.mem.has(kDeveloperNifSetting) ? p.setting(kDeveloperNifSetting) : kDefaultDeveloperNif;
    put(p, fileTextField(nif, 9));
    put(p, xb::spaces(213));
    put(p, "</AUX>");
}

// Every page of the list that the company has, each on as many sheets as
// its writer asks for.
void writePages(Program& p, const ReturnData& data) {
    const std::string list = p.MMENUCONT;
    // Stops at the last full pair, so a trailing odd character is ignored. A page that is skipped
    // leaves out its tags as well.
    for (size_t i = 0; i + 1 < list.size(); i += 2) {
        const std::string code = list.substr(i, 2);
        const PageWriter writer = pageWriter(code);
        if (writer == nullptr || !pageApplies(data.ws, code)) continue;
        p.MPAGINA = code;
        const std::string id = pageIdentifier(code);
        // The bound is reset for each page and read again on each pass, so a writer that raises
        // MPAGCOMP adds continuation sheets.
        p.MPAGCOMP = 1;
        for (p.MPAGACTU = 1; p.MPAGACTU <= p.MPAGCOMP; ++p.MPAGACTU) {
            put(p, "<T200" + id + "00>");
            // The sheet field: blank on the first sheet, "C" on every later one.
            F_IMPSO(p, xb::Value(p.MPAGACTU == 1 ? " " : "C"), 1);
            writer(p, data);
            F_IMPSO(p, xb::Value(""), kPageReservedTail);
            put(p, "</T200" + id + "00>");
        }
    }
}

void warn(Program& p, std::string_view text) {
    p.bell();
    p.message(text);
    p.keyboard().waitKey();
}

std::string fileBytes(const std::filesystem::path& path) {
    // Read as binary so the CR LF reaches the check untranslated.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool F_CREAFICH(Program& p) {
    const std::string shown = xb::trim(p.M_DISCO);
    std::filesystem::path file;
    try {
        if (!p.drive.exists(kSubmissionFolder)) {
            warn(p, "¡ NO EXISTE LA CARPETA "_cp + kSubmissionFolder + " ! FICHERO NO PREPARADO ... ");
            return false;
        }
        // resolve, like exists, can throw PathError for a bad name; both are caught below.
        file = p.drive.resolve(p.M_DISCO);
    } catch (const xb::PathError&) {
        warn(p, "¡ NOMBRE DE FICHERO NO VALIDO : " + shown + " ! ... ");
        return false;
    }

    // Written beside the file under another name and put in its place only
    // when complete, so that a failed run never leaves half a file where
    // the agency's software looks for it (nor destroys the last good one).
    const std::filesystem::path partial = file.string() + ".TMP";
    const ReturnData data = loadReturnData(p);
    bool created = false, written = false;
    try {
        p.device.setPrinterFile(partial.string());
        // Set only after the printer file is opened, so the cleanup below removes nothing it did
        // not create.
        created = true;
        p.device.setDevice(xb::Device::Target::Printer);
        p.areas.select(kAreaFree);
        p.device.setPrc(0, 0);
        p.MCOL = 0;
        writeHeader(p);
        writePages(p, data);
        put(p, kClosingTag);
        // Moving to the next row ends the single line.
        p.device.pos(1, 0);  // CR LF, and nothing after it
        p.device.closePrinter();
        // written becomes true only once the file is closed and renamed.
        std::filesystem::rename(partial, file);
        written = true;
    } catch (const std::exception&) {
        try {
            // The failure may have come before closePrinter ran, so it is tried again here.
            p.device.closePrinter();
        } catch (const std::exception&) {
            // Already reported below; the partial file goes either way.
        }
    }
    p.device.setDevice(xb::Device::Target::Console);
    p.areas.select(kAreaEmpre);
    if (!written) {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing.
        if (created) std::filesystem::remove(partial, ignored);
        warn(p, "¡ NO SE PUEDE GRABAR "_cp + shown + " ! FICHERO NO PREPARADO ... ");
        return false;
    }

    // The renamed file is read back, and only its first finding is shown; the file is kept.
    const SubmissionCheck check = checkSubmission(fileBytes(file));
    if (!check.sound()) {
        warn(p, "¡ FICHERO CON ERRORES ! "_cp + check.findings.front());
        return false;
    }
    return true;
}

void INTDIREC(Program& p) {
    const SubmissionList* list = submissionList(p.MPAGINA);
    if (list == nullptr) return;
    xb::Screen& s = p.screen();

    p.MPAGCOMP = 1;
    p.MPAGACTU = 1;
    s.restore(p.MPANTAMENU);
    writeCompanyLine(p);
    F_CENTRA(p, 3, 1, 78, list->title);
    p.MMENUCONT = std::string(list->pages);

    p.message("");
    const std::string number = xb::strZero(xb::Decimal::fromInt(p.MNUMERO), 3);
    s.write(6, 10, "Con esta opción se prepara el fichero para Internet"_cp);
    s.write(7, 10, "del Impuesto de Sociedades que se guardará en la"_cp);
    s.write(8, 10, "carpeta \\Aeat\\200 del disco origen del programa"_cp);
    s.write(9, 10, "con el nombre : 20017" + number + ".SOC.");
    s.write(11, 10, "Para todas las entidades sujetas al Impuesto sobre"_cp);
    s.write(12, 10, "Sociedades, es obligatoria la presentación por"_cp);
    s.write(13, 10, "Internet mediante el fichero generado con la opción"_cp);
    s.write(14, 10, "del programa \"P \" o la opción \"E \" si desea incluir"_cp);
    s.write(15, 10, "el Estado de Cambios en el Patrimonio Neto."_cp);

    p.MPAGINA = " ";
    const bool prepare = oneKeyPrompt(p, "¿ IMPRIMIR ?  [ ]  [-] Salir "_cp, 19, " -");
    // The one-key answer, read back from MOPCION, replaces MPAGINA, and MOPCION returns to "7".
    p.MPAGINA = p.MOPCION;
    p.MOPCION = "7";
    if (prepare) {
        p.message("");
        p.M_MODEL = "200";
        p.M_DISCO = submissionFileName(static_cast<int>(p.MNUMERO));
        p.message("PREPARANDO -> " + p.M_DISCO);
        F_CREAFICH(p);
    }

    // Asked whatever became of the file. Any answer but "+" stores "- "; ESTADO always gets two
    // characters.
    oneKeyPrompt(p, "¿ MARCAR COMO IMPRESA LA DECLARACION PROCESADA ? [ ] [+] Sí / [-] No"_cp, 54, "+-");
    const std::string state = p.MOPCION == "+" ? "+ " : "- ";
    p.MOPCION = "7";
    xb::WorkArea& empre = p.areas.select(kAreaEmpre);
    (void)writeRecord(p, kAreaEmpre, empre.recNo(),
                      [&](RecordImage& record) { record.put("ESTADO", xb::Value(state)); });
    p.MMENSAJE = "";
}

}  // namespace tav
