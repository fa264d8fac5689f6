// "[2] Listados Informativos": one line per declarant of a range of company
// numbers, with the states of its tax return, accounts and notes, on the
// printer or in LISSOCIE.TXT shown in the viewer.
#include <exception>
#include <vector>

#include "core/listing_run.h"
#include "core/page_engine.h"
#include "core/screen_kit.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "store/tables.h"
#include "utilities/list_rules.h"
#include "utilities/maintenance.h"
#include "utilities/utilities.h"

namespace tav {

using namespace xb::literals;

namespace {

const char kListFile[] = "LISSOCIE.TXT";
constexpr int kLowest = 0, kHighest = 999;
// The heading takes the lines up to 6; a page holds the capacity less them.
constexpr int64_t kHeadingLines = 6;
constexpr int64_t kMarginLines = 12;

struct Listed {
    int64_t number;
    std::string name;
    ListedStates states;
};

// One run of a list: where it goes and how far it has got.
struct ListRun {
    ListKind kind;
    bool toFile;
    int64_t capacity;  // lines a page holds
    int64_t lines;     // lines used on the page
    int64_t page = 0;
};

std::string companyName(Program& p, int64_t number) {
    xb::WorkArea& empre = p.areas.select(kAreaEmpre);
    return empre.seek(xb::Decimal(number, 0)) ? empre.text("NOMBRE") : std::string();
}

// The name of a limit of the range, or what the limit stands for.
void showLimit(Program& p, int row, int64_t number, int64_t open, std::string_view openText,
               std::string_view unknown) {
    std::string text = number == open ? std::string(openText) : companyName(p, number);
    if (text.empty()) text = std::string(unknown);
    p.screen().write(row, 35, xb::padRight(text, 35));
}

int64_t readLimit(Program& p, int row, int64_t value) {
    xb::Read read = newRead(p);
    F_GET(read, row, 29, "MLIMITE", value, "999", {},
          [&value](xb::Get&) { return value >= kLowest && value <= kHighest; });
    read.run();
    return value;
}

// The range of company numbers; false when the operator leaves.
bool askRange(Program& p, int64_t& lower, int64_t& upper) {
    for (;;) {
        p.screen().write(8, 10, "Desde la Empresa : ");
        lower = readLimit(p, 8, lower);
        showLimit(p, 8, lower, kLowest, "DESDE LA EMPRESA INICIAL", "LIMITE INFERIOR");
        p.screen().write(9, 10, "Hasta  \"    \"    : ");
        upper = readLimit(p, 9, upper);
        if (lower > upper) {
            p.bell();
            p.screen().write(10, 10, "¡ LIMITES NO VALIDOS !"_cp);
            continue;
        }
        p.screen().write(10, 10, xb::spaces(22));
        showLimit(p, 9, upper, kHighest, "HASTA LA EMPRESA FINAL", "LIMITE SUPERIOR");
        if (!oneKeyPrompt(p, "¿ CORRECTO ?  [ ]  [+] Revisar / [-] Salir  ¡ PREPARE LA IMPRESORA !"_cpv, 19,
                          " +-"))
            return false;
        if (p.MOPCION != "+") return true;
    }
}

std::vector<Listed> select(Program& p, ListKind kind, int64_t lower, int64_t upper) {
    std::vector<Listed> listed;
    xb::WorkArea& empre = p.areas.select(kAreaEmpre);
    empre.seek(xb::Decimal(lower, 0), true);
    for (; !empre.eof(); empre.skip()) {
        const int64_t number = empre.decimal("NUMERO").wholePart();
        if (number > upper) break;
        const auto states =
            listedStates(kind, {empre.text("ESTADO"), empre.text("CUENTA"), empre.text("MEMORIA")});
        if (states) listed.push_back({number, empre.text("NOMBRE"), *states});
    }
    return listed;
}

void say(Program& p, int64_t advance, int col, const std::string& text) {
    F_VISSO(p, 0, static_cast<int>(advance), col, xb::Value(text));
}

void heading(Program& p, const ListRun& run) {
    p.MLIN = 0;
    say(p, 1, 5, "Fecha : " + xb::dtoc(p.MFECHA, p.readOptions.dateFormat));
    say(p, 2, 13, xb::trim(listTitle(run.kind).substr(7)));
    say(p, 2, 5, "NUMERO  NOMBRE ");
    say(p, 0, 50, "I.SOCIED. BAL./PER. MEM./I.G.");
    say(p, 1, 5, std::string(74, '-'));
}

// Prints one company's line, starting a page when the page is full: on
// the printer every page has the heading, in the text file only the first.
void LISTAUTI(Program& p, ListRun& run, const Listed& company) {
    if (run.lines >= run.capacity) {
        if (!run.toFile && run.page > 0) p.device.eject();
        ++run.page;
        run.lines = kHeadingLines;
        if (!run.toFile || run.page == 1) heading(p, run);
    }
    const auto& texts = company.states.texts;
    say(p, 1, 8, xb::str(company.number, 3));
    say(p, 0, 13, company.name);
    say(p, 0, 50, texts[0] + " " + texts[1] + " " + texts[2]);
    ++run.lines;
}

// The lines of the list and its totals.
void print(Program& p, ListRun& run, const std::vector<Listed>& listed) {
    std::array<int64_t, 3> counts{};
    for (const Listed& company : listed) {
        for (size_t i = 0; i < counts.size(); ++i) counts[i] += company.states.counted[i];
        LISTAUTI(p, run, company);
    }
    say(p, 1, 8, xb::str(static_cast<int64_t>(listed.size()), 3));
    say(p, 0, 13, "DECLARACIONES LISTADAS");
    for (size_t i = 0; i < counts.size(); ++i) say(p, 0, 56 + 10 * static_cast<int>(i), xb::str(counts[i], 3));
}

void run(Program& p, ListKind kind, const std::vector<Listed>& listed) {
    if (!waitForPrinter(p, "¡ IMPRESORA NO PREPARADA !  [-] Salir / Otra tecla continua"_cp)) return;
    p.message("PROCESANDO . . .");
    p.con.refresh();
    const int64_t capacity = p.MLONG - kMarginLines;
    PrintedRun output(p, kListFile);
    // The printer takes a carriage return after the page length.
    if (!output.toFile()) {
        p.device.out("\r");
        p.device.setPrc(0, 0);
    }
    ListRun state{kind, output.toFile(), capacity, capacity + 1};
    print(p, state, listed);
    if (!output.toFile()) p.device.eject();
    p.message("");
    output.finish(PrintedRun::LastPage::AsIs);
}

}  // namespace

void ENTRALIS(Program& p) {
    const std::optional<ListKind> kind = listKind(p.MOPCION);
    if (!kind) return;
    F_CENTRA(p, 3, 1, 78, listTitle(*kind));
    int64_t lower = kLowest, upper = kHighest;
    if (!askRange(p, lower, upper)) return;

    const std::vector<Listed> listed = select(p, *kind, lower, upper);
    if (listed.empty()) {
        p.bell();
        p.message("¡ NO HAY DECLARACIONES "_cp + std::string(listWord(*kind)) + " ! ");
        p.keyboard().waitKey();
        return;
    }
    try {
        run(p, *kind, listed);
    } catch (const std::exception& e) {
        tellFailure(p, "¡ LISTADO NO TERMINADO ! "_cp, e);
    }
}

}  // namespace tav
