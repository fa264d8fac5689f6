// The row-list register: a grid of up to ten visible rows over a list of
// rows, each row one text record of the characteristics table. The list is
// shown, confirmed, opened for editing on "+", and written back when it
// was accepted after an edit.
#include "runtime/cp850.h"
#include "runtime/keyboard.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "core/screen_kit.h"
#include "store/tables.h"
#include "core/nif.h"
#include "core/row_list.h"

namespace tav {

using namespace xb::literals;

namespace {

constexpr int kShareCol = 57;
constexpr int kLeftCol = 1, kRightCol = 78;
const int kMoveKeys[] = {xb::K_DOWN, xb::K_UP, xb::K_PGDN, xb::K_PGUP};

xb::Picture pictureOf(const ListColumn& c) { return xb::Picture(c.picture.empty() ? "@!" : c.picture); }

std::string cellText(const ListColumn& c, const ListRow& row, int index) {
    return c.numeric() ? xb::formatNumber(row.number[index], pictureOf(c)) : xb::formatText(row.text[index], pictureOf(c));
}

void bindCalculator(Program& p, bool bind) {
    if (p.amountKeys) p.amountKeys(p, bind);
}

// The answer sets that take any value: "  ", and the calculator hints of
// amounts ("+/") and percentages ("+").
bool acceptsAnything(std::string_view set) { return set == "  " || set == "+/" || set == "+"; }

// --- column checks ------------------------------------------------------

// "-" ends the list only as the first key typed in the first column, with
// the cursor where the field starts; typed after anything else, or after
// the cursor was moved into the text to mend it, it is a character of the
// text ("COMPRA-VENTA"), handed back to the field with the key unbound.
xb::KeyHandler endOfListKey(Program& p) {
    const xb::KeyHandler leave = F_SETKEY(p, '-');
    return [&p, leave](std::string_view readVar) {
        xb::Read* read = p.reads.current();
        const xb::Get* field = read ? read->activeGet() : nullptr;
        // The read keeps the screen's cursor on the field's edit position.
        const bool atStart = field && p.screen().cursorRow() == field->row() && p.screen().cursorCol() == field->col();
        if (read && read->activeUntouched() && atStart) {
            leave(readVar);
            return;
        }
        p.keyboard().unbind('-');
        p.keyboard().pushKey('-');
    };
}

// Entering the first column of a row: the moves of the grid are offered.
bool F_WHEVAR1(Program& p, std::string_view prompt) {
    p.screen().write(21, 4, "Movimiento Pantalla : [Flechas : Arr./Aba.] / [Av.Pág.] / [Re.Pág.]"_cp);
    p.message("En blanco borra. "_cp + std::string(prompt) + "[-] Salir");
    p.M_ULTIMA_T = 0;
    p.keyboard().bind('-', endOfListKey(p));
    for (int key : kMoveKeys) p.keyboard().bind(key, F_SETKEY(p, key));
    return true;
}

// Leaving the first column: a blank value or a move ends the row.
bool F_VALVAR1(RowList& list, xb::Get& get, const ListColumn& column) {
    Program& p = list.p;
    std::string value = get.value().text();
    if (!acceptsAnything(column.allowed) && !F_MENU(p, value, column.allowed)) {
        p.M_ULTIMA_T = 0;
        return false;
    }
    if (column.nif && !xb::isBlank(value)) {
        // The completed identifier goes back into the field, refused or not:
        // the operator sees it and a second Enter accepts it.
        const bool complete = F_NIF(p, value);
        get.assign(xb::Value(xb::padRight(xb::left(value, column.width), column.width)));
        if (!complete) {
            p.M_ULTIMA_T = 0;
            return false;
        }
    }
    if (xb::isBlank(value) || p.M_ULTIMA_T != 0) {
        if (xb::Read* read = p.reads.current()) read->terminate();
    }
    p.screen().write(21, kLeftCol, xb::spaces(kRightCol - kLeftCol + 1));
    for (int key : {int('+'), int('-'), int('.'), xb::K_DOWN, xb::K_UP, xb::K_PGDN, xb::K_PGUP})
        p.keyboard().unbind(key);
    return true;
}

bool F_WHEVAR(Program& p, std::string_view prompt) {
    p.message("");
    if (prompt == "+/") {
        bindCalculator(p, true);
        p.message("[+] Calculadora; [/] Conversor Euros");
    } else if (prompt == "+") {
        bindCalculator(p, true);
        p.message("[+] Calculadora ");
    } else {
        p.message(prompt);
    }
    p.M_ULTIMA_T = 0;
    return true;
}

bool F_VALVAR(Program& p, xb::Get& get, const ListColumn& column) {
    if (acceptsAnything(column.allowed)) {
        if (column.allowed != "  ") bindCalculator(p, false);
        // A number the record cannot hold would be stored as asterisks.
        if (column.numeric() && xb::str(get.value().number(), column.width, column.decimals).find('*') !=
                                    std::string::npos) {
            p.bell();
            p.M_ULTIMA_T = 0;
            return false;
        }
        return true;
    }
    if (F_MENU(p, get.value().text(), column.allowed)) return true;
    p.M_ULTIMA_T = 0;
    return false;
}

// --- moving in the grid -------------------------------------------------

void clearGridLine(RowList& list, int screenRow) { list.p.screen().restoreAt(screenRow, kLeftCol, list.M_LINPATRI); }

// Erases the current row: every column takes its empty value.
void F_ANULAPAT(RowList& list, int screenRow) {
    ListRow& row = list.row(list.M_NUM);
    const uint32_t record = row.record;
    row = list.empty;
    row.record = record;
    clearGridLine(list, screenRow);
    if (list.layout.code == "T1") F_VALTRAN1(list, 0, 0);
}

// A new empty row at the end of the list.
void F_MASPATRI(RowList& list) { list.rows.push_back(list.empty); }

void scrollGrid(RowList& list, int n) {
    list.p.screen().scroll(RowList::M_LIN + 1, kLeftCol, RowList::M_LIN + RowList::kGridLines, kRightCol, n);
}

// Reads the columns of the current row.
void readRow(RowList& list, int screenRow) {
    Program& p = list.p;
    ListRow& row = list.row(list.M_NUM);
    const ListLayout& layout = list.layout;
    const int index = list.M_NUM;
    if (layout.code == "T1") {
        const int share = list.columnOf(42);
        p.screen().write(screenRow, kShareCol, cellText(layout.columns[share], row, share));
    }
    xb::Read read = newRead(p);
    for (int c : layout.gridOrder()) {
        const ListColumn& column = layout.columns[c];
        const std::string name = "A_VAR" + std::to_string(c + 1);
        const std::string_view picture = column.picture.empty() ? std::string_view("@!") : column.picture;
        xb::Get::Check when, valid;
        if (c == 0) {
            when = [&p, &column](xb::Get&) { return F_WHEVAR1(p, column.prompt); };
            valid = [&list, &column](xb::Get& g) { return F_VALVAR1(list, g, column); };
        } else if (layout.appointment && column.from == 47) {
            when = [&list](xb::Get&) { return F_WHECARGO(list); };
            valid = [&list, &row](xb::Get& g) { return F_VALCARGO(list, row, g.value().text()); };
        } else if (layout.code == "T1" && column.from == 52) {
            when = [&p, &column](xb::Get&) { return F_WHEVAR(p, column.prompt); };
            valid = [&list, screenRow, index](xb::Get&) { return F_VALTRAN1(list, screenRow, index); };
        } else {
            when = [&p, &column](xb::Get&) { return F_WHEVAR(p, column.prompt); };
            valid = [&p, &column](xb::Get& g) { return F_VALVAR(p, g, column); };
        }
        if (column.numeric())
            F_GET(read, screenRow, column.screenCol, name, row.number[c], picture, when, valid);
        else
            F_GET(read, screenRow, column.screenCol, name, row.text[c], picture, when, valid);
    }
    read.run();
}

// The percentages of the shareholders list that belong to the whole list;
// they are kept with the row stored first.
ListRow& firstStoredRow(RowList& list) {
    for (ListRow& r : list.rows)
        if (!list.firstColumnEmpty(r)) return r;
    return list.rows.front();
}

bool listPercentages(RowList& list, bool edit) {
    Program& p = list.p;
    ListRow& first = firstStoredRow(list);
    xb::Read read = newRead(p);
    int row = 19;
    for (int c = 0; c < static_cast<int>(list.layout.columns.size()); ++c) {
        const ListColumn& column = list.layout.columns[c];
        if (!column.listLevel) continue;
        F_GET(read, row++, 72, "A_VAR" + std::to_string(c + 1), first.number[c], column.picture,
              [&p, &column](xb::Get&) { return F_WHEVAR(p, column.prompt); },
              [&p, &column](xb::Get& g) { return F_VALVAR(p, g, column); });
    }
    if (!edit) return true;
    p.MOPCION = " ";
    read.run();
    return p.MOPCION != "-";
}

}  // namespace

void showRow(RowList& list, int screenRow, const ListRow& row) {
    Program& p = list.p;
    clearGridLine(list, screenRow);
    const xb::ColourSlot slot = p.colour() ? xb::ColourSlot::Enhanced : xb::ColourSlot::Standard;
    for (size_t c = 0; c < list.layout.columns.size(); ++c) {
        const ListColumn& column = list.layout.columns[c];
        if (column.screenCol == 0) continue;
        p.screen().write(screenRow, column.screenCol, cellText(column, row, static_cast<int>(c)), slot);
    }
}

void F_SAYPATRI(RowList& list, int firstRow, int lastRow, int firstIndex) {
    for (int screenRow = firstRow, index = firstIndex; screenRow <= lastRow; ++screenRow, ++index) {
        clearGridLine(list, screenRow);
        if (index <= list.M_LEN() && !list.firstColumnEmpty(list.row(index)))
            showRow(list, screenRow, list.row(index));
    }
}

bool F_DATOSPAT(RowList& list) {
    Program& p = list.p;
    for (;;) {
        p.M_ULTIMA_T = 0;
        p.MOPCION = " ";
        p.keyboard().bind(xb::K_ESC, F_ESCAPE(p));
        const int screenRow = RowList::M_LIN + list.M_POS;
        clearGridLine(list, screenRow);
        readRow(list, screenRow);
        if (list.postTableOpen) {
            F_CIERCUAD(p);
            list.postTableOpen = false;
        }
        if (p.MOPCION == "-") return false;  // Esc

        if (list.firstColumnEmpty(list.row(list.M_NUM)))
            F_ANULAPAT(list, screenRow);
        else
            showRow(list, screenRow, list.row(list.M_NUM));

        switch (p.M_ULTIMA_T) {
            case '-': return true;
            case xb::K_UP:
                if (list.M_NUM > 1) {
                    --list.M_NUM;
                    --list.M_POS;
                }
                break;
            case xb::K_PGDN:
                list.M_NUM = list.M_NUM + 10 - list.M_POS < list.M_LEN() ? list.M_NUM + 10 - list.M_POS : list.M_LEN();
                list.M_POS = 1;
                F_SAYPATRI(list, 8, 17, list.M_NUM);
                break;
            case xb::K_PGUP:
                list.M_NUM = list.M_NUM - 8 - list.M_POS > 1 ? list.M_NUM - 8 - list.M_POS : 1;
                list.M_POS = 1;
                F_SAYPATRI(list, 8, 17, list.M_NUM);
                break;
            default:  // Down, or Enter through the last column
                ++list.M_NUM;
                ++list.M_POS;
        }
        if (list.M_POS > RowList::kGridLines) {
            scrollGrid(list, 1);
            list.M_POS = RowList::kGridLines;
        } else if (list.M_POS < 1) {
            scrollGrid(list, -1);
            list.M_POS = 1;
        }
        if (list.M_NUM > list.M_LEN()) F_MASPATRI(list);
    }
}

bool F_VALTRAN1(RowList& list, int screenRow, int index) {
    Program& p = list.p;
    const Amount base = p.ws.M_BASETRAN;
    const int share = list.columnOf(42), percent = list.columnOf(52);
    const xb::Decimal hundred(100, 0), zero(0, 0);
    const std::vector<PartnerStake> stakes = partnerStakes(list);
    const xb::Decimal total = totalPercent(stakes);
    if (index > 0) {
        const xb::Decimal own = list.row(index).number[percent];
        if (total > hundred || own < zero || own > hundred) {
            p.bell();
            return false;
        }
        if (screenRow > 1) {
            ListRow& r = list.row(index);
            r.number[share] = partnerShare(base, own).toDecimal();
            p.screen().write(screenRow, kShareCol, cellText(list.layout.columns[share], r, share));
        }
    }
    const xb::Decimal remainder = (hundred - total).rounded(4);
    p.screen().write(19, kShareCol, xb::formatNumber(unidentifiedShare(base, stakes), xb::Picture("99999,999.99")));
    p.screen().write(19, 70, xb::formatNumber(remainder, xb::Picture("999.9999")));
    bindCalculator(p, false);
    return true;
}

bool F_ENTRA(Program& p, std::string_view code, std::string_view titleKey, bool forceSave) {
    RowList list(p, listLayout(code));
    p.areas.select(kAreaCarac);
    F_TITULO(p, titleKey);
    list.M_LINPATRI = p.screen().save(RowList::M_LIN + 1, kLeftCol, RowList::M_LIN + 1, kRightCol);
    p.MPASA = "+";
    list.MAMBITO = xb::str(xb::Decimal(p.MNUMERO, 0), 3) + std::string(code);
    F_BUSCAPAT(list);
    F_SAYPATRI(list, 8, 17, 1);
    const bool percentages = code == "P2";
    for (;;) {
        if (p.MPASA == "-" && !F_DATOSPAT(list)) {
            p.keyboard().unbind(xb::K_ESC);
            return false;
        }
        // Esc abandons the register at the percentages and at the
        // confirmation too.
        p.keyboard().bind(xb::K_ESC, F_ESCAPE(p));
        const bool kept = (!percentages || listPercentages(list, p.MPASA == "-")) && F_CORRECTO(p, " +-");
        p.keyboard().unbind(xb::K_ESC);
        if (!kept) return false;
        if (p.MOPCION == "+") {
            list.M_NUM = 1;
            list.M_POS = 1;
            F_SAYPATRI(list, 8, 17, 1);
            p.MPASA = "-";
            continue;
        }
        if ((p.MPASA == "-" || forceSave) && !F_TRASPASA(list)) {
            // Not saved: the rows stay on the screen for another try.
            p.MPASA = "-";
            continue;
        }
        return true;
    }
}

}  // namespace tav
