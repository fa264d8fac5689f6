// The digital deposit run: the notice, the checks of the figures, the
// questionnaire in D2's deposit folder, the notes and certificate text
// files, and the marking of the accounts as printed.
#include "accounts/deposit.h"

#include <filesystem>
#include <functional>
#include <fstream>

#include "accounts/accounts.h"
#include "accounts/accounts_screens.h"
#include "core/screen_kit.h"
#include "core/section_io.h"
#include "core/section_writer.h"
#include "rules/deposit_xml.h"
#include "runtime/cp850.h"
#include "runtime/number.h"
#include "runtime/os_file.h"
#include "runtime/text.h"
#include "runtime/viewer.h"
#include "store/tables.h"

namespace tav {

using namespace xb::literals;

namespace {

std::string threeDigits(int64_t number) { return xb::strZero(xb::Decimal::fromInt(number), 3); }

// Bell, `text` on the message line, and a key to go on.
void warn(Program& p, std::string_view text) {
    p.bell();
    p.message(text);
    p.keyboard().waitKey();
}

void emphasised(Program& p, int row, int col, std::string_view text) {
    p.titleColour();
    p.screen().write(row, col, text);
    p.normalColour();
}

// Steps 1 to 3: the title, what the run will do, and the print state.
void showNotice(Program& p, bool printed) {
    xb::Screen& s = p.screen();
    const std::string nnn = threeDigits(p.MNUMERO);
    const std::string indent(13, ' ');
    s.restore(p.MPANTAMENU);
    writeCompanyLine(p);
    F_CENTRA(p, 3, 1, 78,
             p.MDEPODIGI == "2" ? " 1.9.T.- DEPOSITO DIGITAL: TELEMATICO " : " 1.9.S.- DEPOSITO DIGITAL: SOPORTE ");
    emphasised(p, 7, 3, "¡ ATENCION ! Se pasará a la carpeta \\D2_2017\\"_cp + nnn);
    emphasised(p, 8, 3, indent + "el fichero conteniendo los datos DEPOSITO.XML");
    s.write(9, 3, indent + "Con anterioridad, deberá haber creado con el programa"_cp);
    s.write(10, 3, indent + "del Registro Mercantil, Depósito Digital D2_2017, un"_cp);
    s.write(11, 3, indent + "nuevo Depósito en el Directorio de tabajo \\D2_2017,"_cp);
    s.write(12, 3, indent + "del disco duro donde esté instalado Taviren-17, al"_cp);
    s.write(13, 3, indent + "que habrá denominado con el número de la empresa "_cp + nnn);
    s.write(15, 3, indent + "La Memoria, se guardará en \\TAVI17\\MEMORIAS con el"_cp);
    s.write(16, 3, indent + "MEM17" + nnn + ".TXT" + " y podrá ser adjuntada como Documento"_cp);
    s.write(17, 3, indent + "desde citado programa, pudiendo modificar o completar");
    s.write(18, 3, indent + "aquellos datos o texto que estime conveniente.");
    s.write(19, 3, indent + "Al finalizar la grabación podrá imprimir la "_cp);
    s.write(20, 3, indent + "Certificación de la Junta de Aprobación Cuentas."_cp);
    emphasised(p, 21, 3, "¡IMPORTANTE! asegúrese de tener creado el Depósito \\D2_2017\\"_cp + nnn);
    s.write(5, 43, "ESTADO DE IMPRESION : ");
    s.write(5, 65, printed ? "IMPRESA  " : "PENDIENTE");
}

// What the questionnaire is made of, from the company's record (current in
// the companies table), its sections, the workspace and the settings.
rules::DepositInputs gatherDepositInputs(Program& p) {
    rules::DepositInputs in;
    in.company = readCompanyRecord(p.area(kAreaEmpre));

    const int company = static_cast<int>(p.MNUMERO);
    TableSections sections(p);
    in.I2 = sections.texts(company, "I2");
    in.I3 = sections.texts(company, "I3");
    in.I4 = sections.texts(company, "I4");
    const auto m6 = sections.amounts(company, "M6");
    if (m6.size() >= 1) in.M6current = m6[0][1];
    if (m6.size() >= 2) in.M6previous = m6[1][1];
    in.ws = p.ws;

    rules::DepositPresenter& pr = in.presenter;
    pr.MMEMPRENOM = p.setting("MMEMPRENOM");
    pr.MMEMPRENIF = p.setting("MMEMPRENIF");
    pr.MMEMPREDIR = p.setting("MMEMPREDIR");
    pr.MMEMPRENUM = p.setting("MMEMPRENUM");
    pr.MMEMPREMUN = p.setting("MMEMPREMUN");
    pr.MMEMPRECOD = p.setting("MMEMPRECOD");
    pr.MMEMPRETEL = p.setting("MMEMPRETEL");
    pr.MMEMPRECOR = p.setting("MMEMPRECOR");
    p.areas.select(kAreaEmpre);
    return in;
}

// A text file of the deposit drawn by `page` through the printer device in
// the listing mode the settings choose, then shown in the viewer. A file
// that cannot be written is reported and the run goes on.
void writeDocumentFile(Program& p, const std::string& dosName, const std::function<void(Program&)>& page) {
    p.setSetting("MMEMLASER", "+");
    p.MOPCION = "3";
    p.MLIN = 0;
    p.MCOL = 0;
    std::string host;
    bool written = false;
    try {
        host = p.drive.resolve(dosName).string();
        p.device.setPrinterFile(host);
        p.device.setDevice(xb::Device::Target::Printer);
        p.device.setPrc(0, 0);
        page(p);
        p.device.setDevice(xb::Device::Target::Console);
        p.device.closePrinter();
        written = true;
    } catch (const std::exception&) {
        p.device.setDevice(xb::Device::Target::Console);
        try {
            p.device.closePrinter();
        } catch (const std::exception&) {
            // The operator is told below; the first error is the one that counts.
        }
    }
    p.areas.select(kAreaEmpre);
    if (!written) {
        warn(p, "¡ NO SE PUEDE GRABAR "_cp + dosName + " ! ... ");
        return;
    }
    xb::Viewer(p.con).open(p.setting("MMEMDIRWIN"), host);
}

}  // namespace

std::string depositXmlName(int number) { return "\\D2_2017\\" + threeDigits(number) + "\\DEPOSITO.XML"; }
std::string notesTextName(int number) { return ".\\MEMORIAS\\MEM17" + threeDigits(number) + ".TXT"; }
std::string certificateTextName(int number) { return ".\\CERTIFIC\\CER17" + threeDigits(number) + ".TXT"; }

bool CUEN_XML(Program& p) {
    const std::string dosName = depositXmlName(static_cast<int>(p.MNUMERO));
    const std::string bytes = rules::depositXml(gatherDepositInputs(p));
    // Written beside D2's file and put in its place only when complete, so
    // that a failed write leaves D2's deposit as it was.
    std::error_code ignored;
    std::filesystem::path file, partial;
    try {
        file = p.drive.resolve(dosName);
        partial = file.string() + ".TMP";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << bytes;
            out.flush();
            if (!out) throw std::runtime_error("write");
        }
        std::filesystem::rename(partial, file);
        return true;
    } catch (const std::exception&) {
        if (!partial.empty()) std::filesystem::remove(partial, ignored);
        warn(p, "¡ NO SE PUEDE GRABAR "_cp + dosName + " ! ... ");
        return false;
    }
}

void MEMO_TXT(Program& p) {
    writeDocumentFile(p, notesTextName(static_cast<int>(p.MNUMERO)), [](Program& q) { F_VISCUM1(q); });
}
void CERT_TXT(Program& p) { writeDocumentFile(p, certificateTextName(static_cast<int>(p.MNUMERO)), VISCUC); }

void DEPOSDIG(Program& p) {
    xb::WorkArea& empre = p.areas.select(kAreaEmpre);
    if (p.MREGISLIS > 0) empre.goTo(static_cast<uint32_t>(p.MREGISLIS));
    const bool printed = empre.text("CUENTA") == "+ " && empre.text("MEMORIA") == "+ ";
    showNotice(p, printed);

    // What the registry's program will refuse, said before anything is
    // written; the operator may still go on.
    const std::vector<rules::DepositMismatch> mismatches = rules::depositMismatches(p.ws);
    if (!mismatches.empty()) warn(p, rules::mismatchMessage(mismatches.front()));

    if (oneKeyPrompt(p, "¿ CONTINUAR ?  [ ]  [-] No"_cp, 20, " -")) {
        if (!p.drive.exists(depositXmlName(static_cast<int>(p.MNUMERO)))) {
            warn(p, "¡ NO ESTA CREADO EL DEPOSITO EN LA CARPETA \\D2_2017 !"_cp);
            return;
        }
        p.message("");
        if (CUEN_XML(p)) {
            MEMO_TXT(p);
            CERT_TXT(p);
        }
    }

    oneKeyPrompt(p, "¿ MARCAR COMO IMPRESA LA DECLARACION PROCESADA ? [ ] [+] Sí / [-] No"_cp, 54, "+-");
    const std::string state = p.MOPCION == "+" ? "+ " : "- ";
    xb::WorkArea& company = p.areas.select(kAreaEmpre);
    if (p.MREGISLIS > 0) company.goTo(static_cast<uint32_t>(p.MREGISLIS));
    // The company stays reserved: this workstation still has it open, and
    // only leaving it at the declaration menu lets the others in.
    (void)writeRecord(p, kAreaEmpre, company.recNo(), [&](RecordImage& record) {
        record.put("CUENTA", xb::Value(state));
        record.put("MEMORIA", xb::Value(state));
    });
    xb::Screen& s = p.screen();
    s.write(1, 0, xb::spaces(80));
    s.write(5, 1, xb::spaces(78));
}

}  // namespace tav
