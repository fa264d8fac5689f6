// The certificate of the general meeting that approved the accounts: the
// model of certificate (C1 to C8, by kind of company, kind of meeting and
// audit), the meeting, its call and attendance where the model has them,
// the application of the result and the date of the certificate. Kept in
// sections "CE" (the meeting date) and "CJ" (the rest); see
// store/notes_sections.h for their layout.
#include <array>
#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "accounts/accounts_screens.h"
#include "core/entry_cycle.h"
#include "core/screen_kit.h"
#include "core/section_io.h"
#include "core/section_writer.h"
#include "rules/certificate.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "store/tables.h"

namespace tav {

using namespace xb::literals;

namespace {

struct Model {
    std::string_view row;     // its row in the table of models
    std::string_view header;  // shown above the form
};

const std::array<Model, 8>& models() {
    static const std::array<Model, 8> list = {{
        {" C1  S.A./S.L.  UNIVERSAL   NO", "Modelo C1 : S.A./S.L. Junta Universal Sin Auditoría"_cpv},
        {" C2  S.A./S.L.  UNIVERSAL   SI", "Modelo C2 : S.A./S.L. Junta Universal Con Auditoría"_cpv},
        {" C3  ANONIMA    CONVOCADA   NO", "Modelo C3 : Sociedad Anónima Junta Convocada Sin Auditoría"_cpv},
        {" C4  ANONIMA    CONVOCADA   SI", "Modelo C4 : Sociedad Anónima Junta Convocada Con Auditoría"_cpv},
        {" C5  LIMITADA   CONVOCADA   NO", "Modelo C5 : Sociedad Limitada Junta Convocada Sin Auditoría"_cpv},
        {" C6  LIMITADA   CONVOCADA   SI", "Modelo C6 : Sociedad Limitada Junta Convocada Con Auditoría"_cpv},
        {" C7  UNIPERSONAL            NO", "Modelo C7 : Sociedad Unipersonal              Sin Auditoría"_cpv},
        {" C8  UNIPERSONAL            SI", "Modelo C8 : Sociedad Unipersonal              Con Auditoría"_cpv},
    }};
    return list;
}

// The dates of the sections are always "dd-mm-yy".
const xb::DateFormat& sectionDates() {
    static const xb::DateFormat fmt;
    return fmt;
}

int64_t number(std::string_view stored) { return xb::val(stored).wholePart(); }

// What the screen edits, from the stored sections or the defaults.
struct CertificateForm {
    std::string model = " ";
    xb::Date meeting = rules::defaultMeetingDate();
    std::string place;
    xb::Date signedOn = rules::defaultMeetingDate();
    int64_t firstSheet = 0, lastSheet = 0;
    std::string newspaper = xb::spaces(15);
    xb::Date newspaperDate, gazetteDate;
    std::string call = "1";
    int64_t present = 0, presentShare = 0, represented = 0, representedShare = 0, approvedShare = 0;
    std::string result1, result2;  // the application of the result
    std::string line4, line5;      // the call (models 5, 6) or the minutes (3, 4)

    void take(const notes::Certificate& c) {
        model = c.model;
        place = c.place;
        signedOn = xb::ctod(c.signedOn, sectionDates());
        firstSheet = number(c.firstSheet);
        lastSheet = number(c.lastSheet);
        newspaper = c.newspaper;
        newspaperDate = xb::ctod(c.newspaperDate, sectionDates());
        gazetteDate = xb::ctod(c.gazetteDate, sectionDates());
        call = c.call;
        present = number(c.present);
        presentShare = number(c.presentShare);
        represented = number(c.represented);
        representedShare = number(c.representedShare);
        approvedShare = number(c.approvedShare);
    }

    notes::Certificate record() const {
        return {model,
                place,
                xb::dtoc(signedOn, sectionDates()),
                notes::threeCharNumber(firstSheet),
                notes::threeCharNumber(lastSheet),
                newspaper,
                xb::dtoc(newspaperDate, sectionDates()),
                xb::dtoc(gazetteDate, sectionDates()),
                call,
                notes::threeCharNumber(present),
                notes::threeCharNumber(presentShare),
                notes::threeCharNumber(represented),
                notes::threeCharNumber(representedShare),
                notes::threeCharNumber(approvedShare)};
    }

    // The records of "CJ" the model writes, in order.
    std::vector<std::string> records() const {
        std::vector<std::string> r = {notes::certificateRecord(record()), result1, result2};
        const char m = model[0];
        if (notes::certificateRecords(m) >= 4) r.push_back(line4);
        if (notes::certificateRecords(m) >= 5) r.push_back(line5);
        return r;
    }
};

std::string storedLine(const std::vector<std::string>& records, int record) {
    const size_t i = static_cast<size_t>(record - 1);
    return xb::padRight(i < records.size() ? records[i] : "", notes::kCertificateLineWidth);
}

// The table of models in its window and the question; "-" (false) leaves.
bool chooseModel(Program& p) {
    F_ABRECUAD(p, 7, 38, 22, 79, " TABLA DE MODELOS ");
    xb::Screen& s = p.screen();
    s.write(10, 40, "TIPO SOCIEDAD   JUNTA       AUDITORIA");
    for (size_t m = 0; m < models().size(); ++m) s.write(11 + static_cast<int>(m), 40, models()[m].row);
    const bool chosen = oneKeyPrompt(p, "¿ MODELO ? [C ]   [-] Salir"_cp, 17, "12345678-");
    F_CIERCUAD(p);
    return chosen;
}

// The labels of the form and the fields of each, row by row, as the model
// asks them.
class Form {
public:
    Form(Program& p, CertificateForm& f) : p_(p), f_(f), model_(f.model[0]) {}

    void drawLabels() { layOut(nullptr); }
    void addFields(xb::Read& read) { layOut(&read); }

private:
    // Writes the label of a row (when drawing) and adds its fields (when
    // reading); rows follow each other from the first.
    void layOut(xb::Read* read) {
        row_ = model_ == '4' ? 6 : 7;
        read_ = read;
        line("La Junta se celebró el          en"_cp);
        field(24, "M_FECJUNT", f_.meeting);
        field(36, "M_LUGAR", f_.place, "@!");
        if (notes::publicCompanyCall(model_)) {
            line("Junta Ordinaria convocada mediante anuncios en :");
            line("a) Diario :                 en fecha");
            field(13, "M_DIAR", f_.newspaper, "@!");
            field(38, "M_FECDIAR", f_.newspaperDate);
            line("b) Boletín Ofic.Rgtro.Merc.     \""_cp);
            field(38, "M_FECBOLE", f_.gazetteDate);
        }
        if (notes::limitedCompanyCall(model_)) {
            line("Junta Ordinaria convocada mediante :");
            line("");
            field(5, "M_CONVOCA", f_.line4, "@!");
        }
        if (notes::publicCompanyCall(model_)) {
            line("La Junta se celebro en  ª convocatoria"_cp);
            field(24, "M_NUMCONV", f_.call, "9", [this] { return f_.call == "1" || f_.call == "2"; },
                  "¡ LA CONVOCATORIA ES LA 1ª O LA 2ª !"_cp);
        }
        if (notes::calledByNotice(model_)) {
            line("Con ___ socios presentes = ___% de capital");
            field(5, "M_SOCPRES", f_.present, "999");
            percentage(28, "M_PORPRES", f_.presentShare);
            line("Con ___ socios represen. = ___% de capital");
            field(5, "M_SOCREPR", f_.represented, "999");
            percentage(28, "M_PORREPR", f_.representedShare);
            line("Acuerdos adoptados por el  ___% de capital concurrente");
            percentage(28, "M_PORAPRO", f_.approvedShare);
        }
        if (notes::audited(model_)) {
            line("Informe de Auditores en hojas de la ___ a la ___");
            field(37, "M_INIAUDI", f_.firstSheet, "999");
            field(46, "M_FINAUDI", f_.lastSheet, "999");
        }
        line("Aplicar el resultado en los siguientes términos :"_cp);
        line("");
        field(5, "M_RESU1", f_.result1, "@!");
        line("");
        field(5, "M_RESU2", f_.result2, "@!");
        if (notes::publicCompanyCall(model_)) {
            line("El acta de la Junta fué aprobada :"_cp);
            line("");
            field(5, "M_ACTA1", f_.line4, "@!");
            line("");
            field(5, "M_ACTA2", f_.line5, "@!");
        }
        line("Certificación firmada en fecha :"_cp);
        field(34, "M_FECCERT", f_.signedOn);
    }

    // The next row, with its label at column 1.
    void line(std::string_view label) {
        current_ = row_++;
        if (!read_) p_.screen().write(current_, 1, label);
    }

    // A field at `col` of the current row; a value `check` refuses rings
    // and says `refusal` on the message line.
    template <typename T>
    void field(int col, const char* name, T& var, std::string_view picture = {}, std::function<bool()> check = {},
               std::string refusal = {}) {
        if (!read_) return;
        xb::Get::Check valid;
        if (check)
            valid = [this, check, refusal](xb::Get&) {
                if (check()) {
                    p_.message("");
                    return true;
                }
                p_.bell();
                p_.message(refusal);
                return false;
            };
        F_GET(*read_, current_, col, name, var, picture, {}, std::move(valid));
    }

    // A percentage of the capital: never above 100.
    void percentage(int col, const char* name, int64_t& var) {
        field(col, name, var, "999", [&var] { return rules::percentageAccepted(var); },
              "¡ EL PORCENTAJE NO PUEDE PASAR DE 100 !"_cp);
    }

    Program& p_;
    CertificateForm& f_;
    char model_;
    int row_ = 0, current_ = 0;
    xb::Read* read_ = nullptr;
};

}  // namespace

bool F_CUECERTI(Program& p) {
    const int company = static_cast<int>(p.MNUMERO);
    TableSections sections(p);
    const std::vector<std::string> meeting = sections.texts(company, std::string(notes::kMeetingCode));
    const std::vector<std::string> stored = sections.texts(company, std::string(notes::kCertificateCode));

    // 1. The defaults, then what is stored.
    CertificateForm f;
    xb::WorkArea& empre = p.area(kAreaEmpre);
    if (p.MREGISLIS > 0) empre.goTo(static_cast<uint32_t>(p.MREGISLIS));
    f.place = xb::left(xb::padRight(empre.text("MUNIC"), 15), 15);
    if (!meeting.empty()) f.meeting = xb::ctod(notes::meetingDate(meeting.front()), sectionDates());
    if (!stored.empty()) f.take(notes::readCertificate(stored.front()));
    const std::string storedModel = f.model;

    // 2. The model.
    accountsTitle(p, " 1.6.3.- CERTIFICACION DE JUNTA ");
    clearBody(p, 5);
    if (!chooseModel(p)) return false;
    f.model = p.MOPCION;
    const char model = f.model[0];

    // 3. The application of the result and the lines of the model.
    const rules::ResultLines result =
        rules::resultApplication(p.ws.A_PASI1[10], stored.empty() ? "" : storedLine(stored, notes::kResultLinesRecord));
    f.result1 = result.first;
    f.result2 = result.second;
    f.line4 = storedLine(stored, notes::kModelLinesRecord);
    f.line5 = notes::publicCompanyCall(model) ? storedLine(stored, notes::kModelLinesRecord + 1)
                                              : xb::spaces(notes::kCertificateLineWidth);

    // 4. The form of the model.
    Form form(p, f);
    bool saved = false;
    EntryScreen screen;
    screen.editAtOnce = stored.empty();
    screen.changed = f.model != storedModel;
    screen.draw = [&] {
        clearBody(p, 5);
        p.titleColour();
        p.screen().write(5, 1, models()[static_cast<size_t>(model - '1')].header);
        p.normalColour();
        p.message("");  // the model's question is answered
        form.drawLabels();
    };
    screen.groups = {[&](xb::Read& read) { form.addFields(read); }};
    // 5. The meeting date to "CE", the rest to "CJ".
    screen.save = [&] {
        const std::string date = xb::dtoc(f.meeting, sectionDates());
        const std::string ce = notes::meetingRecord(meeting.empty() ? "" : meeting.front(), date);
        if (!writeSection(p, company, notes::kMeetingCode, 1, [&](RecordImage& r, int) { r.put("TEXTO", xb::Value(ce)); }))
            return false;
        const std::vector<std::string> records = f.records();
        if (!writeSection(p, company, notes::kCertificateCode, static_cast<int>(records.size()),
                          [&](RecordImage& r, int n) { r.put("TEXTO", xb::Value(records[static_cast<size_t>(n - 1)])); }))
            return false;
        saved = true;
        return true;
    };
    runEntryScreen(p, screen);
    return saved;
}

}  // namespace tav
