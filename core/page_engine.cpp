#include "core/page_engine.h"

#include "runtime/keyboard.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "store/tables.h"

namespace tav {

namespace {

enum class ListingMode { Screen, Printer, TextFile };

constexpr int kPageWindowWidth = 78;

ListingMode listingMode(const Program& p) {
    if (p.setting("MMEMLASER") != "+") return ListingMode::Screen;
    return p.setting("MMEMIMPWIN") == "+" ? ListingMode::TextFile : ListingMode::Printer;
}

// The fixed text of a listing line: after moving the texts table on by
// `skip` records, the line as the mode shows it. In a text file a given
// stretch [textCol, textCol + textLen) is written alone, so that the line
// never runs over the values to its right.
void writeFixedText(Program& p, ListingMode mode, int skip, int textCol, int textLen) {
    const bool stretch = textCol > 0;
    if (skip <= 0 && !(stretch && mode == ListingMode::TextFile)) return;
    xb::WorkArea& texts = p.area(kAreaTexto);
    if (skip > 0) texts.skip(skip);
    const std::string line = texts.text("TEXTO");
    const int row = static_cast<int>(p.MLIN);
    switch (mode) {
        case ListingMode::Screen:
            // The page window is columns 1-78: the frame stays whole.
            p.device.say(row, 1, xb::left(line, kPageWindowWidth));
            break;
        case ListingMode::Printer:
            p.device.say(row, 1, xb::trimRight(line));
            break;
        case ListingMode::TextFile:
            if (stretch)
                p.device.say(row, textCol, F_ALFAMIN(xb::substr(line, textCol, textLen)));
            else
                p.device.say(row, 1, F_ALFAMIN(line));
            break;
    }
}

void writeValue(Program& p, ListingMode mode, int col, const xb::Value& value) {
    const int row = static_cast<int>(p.MLIN);
    const bool textFile = mode == ListingMode::TextFile;
    if (value.isNumber()) {
        if (value.number().isZero()) return;
        p.device.say(row, pageAmountColumn(col, textFile), pageAmountText(value.number()));
        return;
    }
    if (value.isEmpty()) return;
    std::string shown = xb::transform(value, xb::Picture(), p.readOptions.dateFormat);
    if (textFile && value.isText()) shown = F_ALFAMIN(shown);
    p.device.say(row, col, shown);
}

bool visso(Program& p, int skip, int advance, int col, const xb::Value& value, int textCol, int textLen) {
    const ListingMode mode = listingMode(p);
    p.MLIN += advance;
    writeFixedText(p, mode, skip, textCol, textLen);
    writeValue(p, mode, col, value);
    return true;
}

}  // namespace

bool seekPageLines(Program& p, std::string_view key) {
    xb::WorkArea& texts = p.area(kAreaTexto);
    if (!texts.seek(std::string(key))) return false;
    texts.skip(-1);
    return true;
}

bool F_VISSO(Program& p, int skip, int advance, int col, const xb::Value& value) {
    return visso(p, skip, advance, col, value, 0, 0);
}

bool F_VISSO(Program& p, int skip, int advance, int col, const xb::Value& value, int textCol, int textLen) {
    return visso(p, skip, advance, col, value, textCol, textLen);
}

std::string F_CORTAR(Program& p) {
    p.MCORTAR = "NO";
    if (p.MOPCION != "2") return p.MCORTAR;
    xb::Screen& s = p.screen();
    const int below = s.cursorRow() + 1;
    if (below <= 21) s.box(below, 1, 21, 78, p.MBORRAR, ' ');
    if (p.keyboard().waitKey() == xb::K_END) {
        p.MCORTAR = "SI";
    } else {
        p.MLIN = 2;
    }
    return p.MCORTAR;
}

bool F_IMPSO(Program& p, const xb::Value& value, int width, bool include) {
    if (!include) return true;
    const std::string field = fileField(value, width, p.readOptions.dateFormat);
    p.device.say(0, static_cast<int>(p.MCOL), field);
    p.MCOL += static_cast<int64_t>(field.size());
    return true;
}

bool F_IMPSO(Program& p, int64_t number, int width, bool include) {
    return F_IMPSO(p, xb::Value(xb::Decimal::fromInt(number)), width, include);
}

PageDateFormat::PageDateFormat(Program& p, const xb::DateFormat& fmt)
    : p_(p), saved_(p.readOptions.dateFormat) {
    p_.readOptions.dateFormat = fmt;
}

PageDateFormat::~PageDateFormat() { p_.readOptions.dateFormat = saved_; }

}  // namespace tav
