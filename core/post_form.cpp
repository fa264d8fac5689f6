// The post of an administrator: a table of posts to choose from while the
// post column is entered, and, once a post is chosen, the details of the
// appointment kept in the row's second record.
#include "runtime/cp850.h"
#include "runtime/keyboard.h"
#include "runtime/text.h"
#include "core/screen_kit.h"
#include "store/workspace.h"
#include "core/row_list.h"

namespace tav {

using namespace xb::literals;

namespace {

constexpr std::string_view kPostCodes = "1234567890 R";

// The entry of A_CARGO for a post code: "1".."9", "0" the tenth, " " the
// eleventh, "R" the twelfth.
const std::string& postName(char code) {
    const size_t at = kPostCodes.find(code);
    return fixedLists().A_CARGO[static_cast<int>(at) + 1];
}

// The parts of the appointment block that are edited; the rest is carried
// over as it stands.
struct Appointment {
    std::string date, duration, notary, province, address;
    std::string keptA, keptB;  // positions 26-36 and 54-78

    explicit Appointment(const std::string& block) {
        const std::string b = xb::padRight(block, 78);
        date = b.substr(0, 8);
        duration = b.substr(8, 2);
        notary = b.substr(10, 15);
        keptA = b.substr(25, 11);
        province = b.substr(36, 2);
        address = b.substr(38, 15);
        keptB = b.substr(53, 25);
    }
    std::string block() const { return date + duration + notary + keptA + province + address + keptB; }
};

// "¿VALE?" under the details; the answer is one of " +-", Esc gives "-".
std::string askOk(Program& p) {
    p.screen().write(21, 50, "¿VALE?  [ ] [+] Rev./[-] No"_cp);
    std::string answer = " ";
    do {
        xb::Read read = newRead(p);
        F_GET(read, 21, 59, "MOPCION", answer, "!", {},
              [&](xb::Get&) { return F_MENU(p, answer, " +-"); });
        if (read.run().escaped) return "-";
    } while (!F_MENU(p, answer, " +-"));
    return answer;
}

}  // namespace

bool F_WHECARGO(RowList& list) {
    Program& p = list.p;
    p.message("Cargo s/ Tabla");
    if (list.postTableOpen) return true;
    F_ABRECUAD(p, 5, 62, 22, 79, "TABLA DE CARGOS");
    int row = 8;
    for (char code : kPostCodes) p.screen().write(row++, 63, std::string(1, code) + " " + postName(code));
    list.postTableOpen = true;
    return true;
}

bool F_VALCARGO(RowList& list, ListRow& row, const std::string& post) {
    Program& p = list.p;
    if (post.size() != 1 || kPostCodes.find(post[0]) == std::string_view::npos) {
        p.bell();
        return false;
    }
    if (list.postTableOpen) {
        F_CIERCUAD(p);
        list.postTableOpen = false;
    }
    p.keyboard().unbind(xb::K_ESC);
    // Inside the box Esc leaves it: at "¿VALE?" as "-" does, and while the
    // details are edited it drops the edits.
    struct EscapeOn {
        bool& mode;
        const bool was = mode;
        explicit EscapeOn(bool& m) : mode(m) { mode = true; }
        ~EscapeOn() { mode = was; }
    } escapeOn(p.readOptions.escape);
    F_ABRECUAD(p, 7, 48, 22, 79, " DATOS DEL CARGO ");
    p.screen().write(11, 49, "Cargo   : " + postName(post[0]));

    Appointment a(row.appointment);
    bool edited = false;
    for (bool edit = false;; edit = true) {
        xb::Read read = newRead(p);
        struct Field {
            const char* label;
            std::string& value;
            std::string_view picture;
        };
        const Field fields[] = {{"Fecha    ", a.date, "@!"},
                                {"Duración "_cp.c_str(), a.duration, "@!"},
                                {"Notaría  "_cp.c_str(), a.notary, "@!"},
                                {"Domicilio", a.address, "@!"},
                                {"Provincia", a.province, "##"}};
        int r = 12;
        for (const Field& f : fields) {
            p.screen().write(r, 49, f.label);
            F_GET(read, r++, 59, "", f.value, f.picture);
        }
        if (edit) {
            if (read.run().escaped) {
                edited = false;
                break;
            }
            edited = true;
        }
        const std::string answer = askOk(p);
        if (answer == "-") edited = false;
        if (answer != "+") break;
    }
    if (edited) row.appointment = a.block();
    F_CIERCUAD(p);
    p.keyboard().bind(xb::K_ESC, F_ESCAPE(p));
    return true;
}

}  // namespace tav
