/*
 * Checks a finished submission file held as bytes and collects findings rather than stopping at
 * the first one. It checks the line framing and allowed bytes, then the opening tag and the
 * fixed-position AUX block. It then walks the page records one after another, sizing each from
 * kPageFields plus kPageTagsLength and checking its closing tag, its blank reserved tail and its
 * place in the page list. Problems that leave the next record's start unknown end the walk early.
 * Pages of exact length are then cross-checked for totals the form repeats.
 */
#include "return/submission_check.h"

#include <algorithm>

#include "return/submission_file.h"

namespace tav {

namespace {

// The fields of each page, in characters, as the page writers lay them
// out; a record adds its tags, sheet indicator and reserved blanks.
struct PageLength {
    std::string_view identifier;
    size_t fields;
};
constexpr PageLength kPageFields[] = {
    {"010", 663},  {"020", 1870}, {"030", 850},  {"040", 544},  {"050", 782},  {"060", 459},  {"070", 884},
    {"080", 629},  {"100", 2499}, {"110", 2278}, {"120", 1751}, {"130", 1207}, {"140", 667},  {"14B", 816},
    {"150", 2128}, {"160", 2140}, {"16B", 1904}, {"170", 3094}, {"180", 2635}, {"18B", 1938}, {"190", 1299},
    {"20B", 885},  {"210", 252},  {"220", 1734}, {"230", 790},  {"240", 2064}, {"260", 1334}, {"DID", 380},
};

// Width in characters of one amount field, used to take the first or last amount of a page's
// fields.
constexpr size_t kAmount = 17;

bool allowedByte(unsigned char ch) { return (ch >= 0x20 && ch <= 0x7E) || ch == 0xD1 || ch == 0xC7; }

// The place of a page in the longest page list, for the order check.
int listPlace(std::string_view identifier) {
    // The list is a run of two-character page codes, so the place is the code's index: the third
    // code gives place 2, and an identifier not in the list gives -1.
    const std::string_view pages = kReturnWithChangesFile.pages;
    for (size_t i = 0; i + 1 < pages.size(); i += 2)
        if (pageIdentifier(pages.substr(i, 2)) == identifier) return static_cast<int>(i / 2);
    return -1;
}

std::string position(size_t offset) { return std::to_string(offset + 1); }

}  // namespace

size_t pageRecordLength(std::string_view identifier) {
    for (const PageLength& page : kPageFields)
        if (page.identifier == identifier) return page.fields + kPageTagsLength;
    return 0;
}

SubmissionCheck checkSubmission(std::string_view bytes) {
    SubmissionCheck check;
    auto finding = [&](std::string text) { check.findings.push_back(std::move(text)); };
    const std::string_view opening = kOpeningTag, closing = kClosingTag;

    // One line, ended by one CR LF, nothing after it.
    const size_t crs = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
    const size_t lfs = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    // The file passes only with exactly one CR and one LF and with the file ending in them; a CR
    // LF inside the line plus one at the end gives two of each and fails.
    if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n" || crs != 1 || lfs != 1)
        finding("EL FICHERO DEBE SER UNA LINEA ACABADA EN UN SOLO CR LF");
    if (bytes.find('\x1A') != std::string_view::npos) finding("EL FICHERO LLEVA UN CARACTER DE FIN DE FICHERO");
    std::string_view line = bytes;
    if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n") line.remove_suffix(2);
    for (size_t i = 0; i < line.size(); ++i) {
        if (!allowedByte(static_cast<unsigned char>(line[i]))) {
            finding("CARACTER NO ADMITIDO EN LA POSICION " + position(i));
            // Only the first disallowed byte is reported, with its 1-based position.
            break;
        }
    }

    // Opening tag and AUX block.
    if (line.substr(0, opening.size()) != opening) finding("FALTA LA ETIQUETA DE APERTURA " + std::string(opening));
    if (line.size() < static_cast<size_t>(kHeaderLength) || line.substr(17, 5) != "<AUX>" ||
        line.substr(92, 4) != kProgramVersion || line.substr(322, 6) != "</AUX>")
        finding("BLOQUE <AUX> INCORRECTO");
    if (line.size() < closing.size() || line.substr(line.size() - closing.size()) != closing) {
        finding("FALTA LA ETIQUETA DE CIERRE " + std::string(closing));
        // Without the closing tag the end of the last page is unknown, so the walk over page
        // records is not attempted.
        return check;
    }
    if (line.size() < kHeaderLength + closing.size()) return check;

    // The page records, one after another.
    const size_t end = line.size() - closing.size();
    size_t at = kHeaderLength;
    int lastPlace = -1;
    while (at < end) {
        // A record opens with "<T200", a three-character identifier, "00>" and a sheet character,
        // so its fields start at offset 12.
        if (line.substr(at, 5) != "<T200" || line.substr(at + 8, 3) != "00>") {
            finding("REGISTRO DE PAGINA MAL ABIERTO EN LA POSICION " + position(at));
            return check;
        }
        PageRecordSeen page;
        page.identifier = std::string(line.substr(at + 5, 3));
        page.sheet = line[at + 11];
        page.offset = at;
        const size_t expected = pageRecordLength(page.identifier);
        if (expected == 0) {
            finding("PAGINA " + page.identifier + " DESCONOCIDA EN LA POSICION " + position(at));
            return check;
        }
        const std::string pageClosing = "</T200" + page.identifier + "00>";
        if (line.substr(at + expected - pageClosing.size(), pageClosing.size()) == pageClosing) {
            page.length = expected;
        } else {
            // When the closing tag is not where the expected length puts it, the record is
            // measured to its actual tag so the walk can go on to the next page.
            const size_t found = line.find(pageClosing, at + 12);
            if (found == std::string_view::npos) {
                finding("PAGINA " + page.identifier + " SIN ETIQUETA DE CIERRE");
                return check;
            }
            page.length = found + pageClosing.size() - at;
            finding("PAGINA " + page.identifier + " : LONGITUD " + std::to_string(page.length) + ", DEBE SER " +
                    std::to_string(expected));
        }
        // The reserved blanks sit just before the page's closing tag.
        const size_t tail = at + page.length - pageClosing.size() - kPageReservedTail;
        if (page.length >= kPageTagsLength &&
            line.substr(tail, kPageReservedTail).find_first_not_of(' ') != std::string_view::npos)
            finding("PAGINA " + page.identifier + " : ZONA RESERVADA NO EN BLANCO");
        // Order: the places of the page list, a continuation sheet only
        // after a sheet of the same page.
        const int place = listPlace(page.identifier);
        const bool continuation = page.sheet == 'C';
        // The sheet must be blank or 'C'. A 'C' must repeat the previous page's place, and any
        // other page must come later in the list: a page at place 3 after one at place 5 is out of
        // order.
        if ((page.sheet != ' ' && !continuation) || (continuation && place != lastPlace) ||
            (!continuation && place <= lastPlace))
            finding("PAGINA " + page.identifier + " FUERA DE ORDEN");
        lastPlace = place;
        check.pages.push_back(page);
        at += page.length;
    }

    // The figures the form repeats.
    auto fieldsOf = [&](std::string_view identifier) -> std::string_view {
        // Only records of exact length are used, so a fixed offset inside their fields points at
        // the intended box.
        for (const PageRecordSeen& page : check.pages)
            if (page.identifier == identifier && page.length == pageRecordLength(identifier))
                return line.substr(page.offset + 12, page.length - kPageTagsLength);
        return {};
    };
    auto lastAmount = [](std::string_view fields) { return fields.substr(fields.size() - kAmount); };
    const std::string_view assets = fieldsOf("040"), equity = fieldsOf("060"), results = fieldsOf("080"),
                           corrections = fieldsOf("120");
    // The amounts are compared as text, so both pages must format the total identically to match.
    if (!assets.empty() && !equity.empty() && lastAmount(assets) != lastAmount(equity))
        finding("TOTAL ACTIVO (PAG. 4) DISTINTO DE PATRIMONIO NETO Y PASIVO (PAG. 6)");
    if (!results.empty() && !corrections.empty() && lastAmount(results) != corrections.substr(0, kAmount))
        finding("RESULTADO DEL EJERCICIO (PAG. 8) DISTINTO DEL DE LA PAG. 12");
    return check;
}

}  // namespace tav
