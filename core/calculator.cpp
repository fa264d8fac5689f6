#include "core/calculator.h"

#include <string>
#include <string_view>

#include "runtime/cp850.h"
#include "runtime/get.h"
#include "runtime/picture.h"
#include "runtime/read.h"
#include "runtime/text.h"
#include "core/screen_kit.h"

namespace tav {

using namespace xb::literals;

// --- the arithmetic ---------------------------------------------------------

namespace {

// A GCC and Clang extension, named as one so that -Wpedantic accepts it.
__extension__ typedef __int128 Wide;

// An exact intermediate value num / den (den > 0). Amounts are cents, so
// every value here has a small denominator and a single operation cannot
// leave the 128-bit range.
struct Exact {
    Wide num;
    Wide den;
};

Exact exact(xb::Amount a) { return {a.cents(), 100}; }

std::optional<Exact> apply(Exact a, char op, Exact b) {
    switch (op) {
        case '+': return Exact{a.num * b.den + b.num * a.den, a.den * b.den};
        case '-': return Exact{a.num * b.den - b.num * a.den, a.den * b.den};
        case '*': return Exact{a.num * b.num, a.den * b.den};
        case '/':
            if (b.num == 0) return std::nullopt;
            if (b.num < 0) return Exact{-a.num * b.den, a.den * -b.num};
            return Exact{a.num * b.den, a.den * b.num};
        default: return std::nullopt;
    }
}

// Rounded half away from zero to cents; nullopt when it does not fit.
std::optional<xb::Amount> toCents(Exact v) {
    constexpr Wide kWideMax = ~(Wide(1) << 127);
    const bool negative = v.num < 0;
    const Wide magnitude = negative ? -v.num : v.num;
    if (magnitude > kWideMax / 100) return std::nullopt;
    const Wide scaled = magnitude * 100;
    Wide cents = scaled / v.den;
    if (2 * (scaled % v.den) >= v.den) ++cents;
    if (cents > INT64_MAX) return std::nullopt;
    const auto whole = static_cast<int64_t>(cents);
    return xb::Amount::fromCents(negative ? -whole : whole);
}

}  // namespace

bool withinCalculatorLimits(xb::Amount total) {
    return total >= kCalculatorLowest && total <= kCalculatorHighest;
}

std::optional<xb::Amount> calculate(xb::Amount total, char op, xb::Amount operand) {
    const auto v = apply(exact(total), op, exact(operand));
    if (!v) return std::nullopt;
    return toCents(*v);
}

std::optional<xb::Amount> percentage(xb::Amount total, char op, xb::Amount operand) {
    auto v = apply(exact(total), op, exact(operand));
    if (!v) return std::nullopt;
    v->den *= 100;
    return toCents(*v);
}

std::optional<xb::Amount> pesetasToEuros(xb::Amount pesetas) {
    // pesetas / 166.386 = cents * 1000 / (100 * 166386)
    return toCents(Exact{Wide(pesetas.cents()) * 1000, Wide(100) * 166386});
}

// --- the windows --------------------------------------------------------------

namespace {

constexpr int kCtrlW = 23;  // ends a read as PgDn does

// The keys that leave with the result. Ctrl-W ends a read as PgDn does, so
// it is taken as PgDn rather than as an operator nobody can evaluate.
bool leavesWithResult(int key) {
    return key == xb::K_ENTER || key == xb::K_PGDN || key == xb::K_PGUP || key == kCtrlW;
}

// The numeric field the handler was called from (READVAR names it);
// nullptr when the field being edited is not a number.
xb::Get* numericField(Program& p) {
    xb::Read* read = p.reads.current();
    xb::Get* field = read ? read->activeGet() : nullptr;
    return field && field->type() == 'N' ? field : nullptr;
}

// Reads the operand in the window; returns the key that ended the read.
int readOperand(Program& p, int row, xb::Amount& operand, std::string_view picture) {
    xb::Read read = newRead(p);
    F_GET(read, row, 2, "MOPERANDO", operand, picture);
    return read.run().lastKey;
}

// A result out of range or a division by zero: bell and "E" beside the
// window's figures; the caller starts afresh.
void showError(Program& p, int row) {
    p.bell();
    p.screen().write(row, 17, "E");
}

// What both windows do when they close: the entry screen's read goes on
// with its own keys (and without the calculator's operator keys).
void leaveWindow(Program& p, bool operatorKeys) {
    F_CIERCUAD(p);
    if (p.setting("MMEMCONFIR") == "-") p.readOptions.confirm = false;
    xb::Keyboard& keys = p.keyboard();
    keys.bind(xb::K_ESC, F_ESCAPE(p));
    bindCalculatorKeys(p, true);
    if (operatorKeys)
        for (int key : {'-', '*', '%'}) keys.unbind(key);
}

void drawCalculator(Program& p) {
    xb::Screen& s = p.screen();
    F_ABRECUAD(p, 13, 0, 24, 18, "");
    p.titleColour();
    s.write(14, 3, " CALCULADORA ");
    s.write(22, 1, xb::spaces(17));
    s.write(18, 1, "═════════════════"_cp);
    s.write(19, 2, "[%] [/] [*] [-]");
    s.write(20, 2, "[7] [8] [9]");
    s.write(21, 2, "[4] [5] [6] [+]");
    s.write(22, 2, "[1] [2] [3]");
    s.write(23, 2, "[  0  ] [.] [=]");
    p.normalColour();
}

void runCalculator(Program& p, xb::Get& field) {
    xb::Keyboard& keys = p.keyboard();
    xb::Screen& s = p.screen();
    keys.unbind('+');
    xb::Amount MOPERANDO = field.value().amount();
    char MOPERADOR = '+';
    xb::Amount MTOTAL_CAL;

    drawCalculator(p);
    p.readOptions.confirm = true;
    for (int key : {xb::K_ESC, int('+'), int('-'), int('*'), int('/'), int('%')})
        keys.bind(key, F_SETVALID(p, key));

    const xb::Picture figures("999,999,999.99");
    auto startAfresh = [&] {
        MTOTAL_CAL = {};
        MOPERANDO = {};
        MOPERADOR = '+';
        showError(p, 16);
    };
    for (;;) {
        s.write(16, 2, xb::formatNumber(MTOTAL_CAL, figures));
        s.write(16, 16, std::string(1, MOPERADOR));
        const int key = readOperand(p, 17, MOPERANDO, "999,999,999.99");
        s.write(16, 17, " ");

        if (key == xb::K_ESC) break;

        if (MOPERADOR == '/' && MOPERANDO.isZero()) {
            startAfresh();
            continue;
        }

        if (key == '%') {
            if (MOPERADOR == '%') {
                MTOTAL_CAL = {};
                MOPERADOR = '+';
            }
            const auto part = percentage(MTOTAL_CAL, MOPERADOR, MOPERANDO);
            if (!part) {
                startAfresh();
                continue;
            }
            MOPERANDO = *part;
            // "200 * 15 %" keeps 200 as the total so that "+" gives 230.
            if (MOPERADOR != '*') MTOTAL_CAL = {};
            MOPERADOR = '%';
            continue;
        }

        if (MOPERADOR == '%') {
            if (key == '+' || key == '-') {
                const auto withPart = calculate(MTOTAL_CAL, static_cast<char>(key), MOPERANDO);
                if (!withPart) {
                    startAfresh();
                    continue;
                }
                MOPERANDO = *withPart;
                MTOTAL_CAL = {};
                MOPERADOR = '+';
                continue;
            }
            MTOTAL_CAL = {};
            MOPERADOR = '+';
        }

        const auto total = calculate(MTOTAL_CAL, MOPERADOR, MOPERANDO);
        MOPERANDO = {};
        MOPERADOR = static_cast<char>(key);
        if (!total || !withinCalculatorLimits(*total)) {
            startAfresh();
            continue;
        }
        MTOTAL_CAL = *total;
        if (leavesWithResult(key)) {
            field.assign(MTOTAL_CAL);
            break;
        }
    }
    leaveWindow(p, true);
}

void drawConverter(Program& p) {
    xb::Screen& s = p.screen();
    F_ABRECUAD(p, 15, 0, 24, 18, "");
    p.titleColour();
    s.write(16, 4, " CONVERSOR ");
    s.write(18, 3, "Ptas -> Euros");
    s.write(22, 1, xb::spaces(17));
    p.normalColour();
}

void runConverter(Program& p, xb::Get& field) {
    xb::Keyboard& keys = p.keyboard();
    keys.unbind('/');
    keys.unbind('+');
    xb::Amount MOPERANDO = field.value().amount();
    xb::Amount MTOTAL_CAL;

    drawConverter(p);
    p.readOptions.confirm = true;
    keys.bind(xb::K_ESC, F_SETVALID(p, xb::K_ESC));

    for (;;) {
        const int key = readOperand(p, 20, MOPERANDO, "999,999,999,999");
        if (key == xb::K_ESC) break;
        const auto euros = pesetasToEuros(MOPERANDO);
        MOPERANDO = {};
        if (!euros || !withinCalculatorLimits(*euros)) {
            MTOTAL_CAL = {};
            showError(p, 20);
            continue;
        }
        MTOTAL_CAL = *euros;
        if (leavesWithResult(key)) {
            field.assign(MTOTAL_CAL);
            break;
        }
    }
    leaveWindow(p, false);
}

}  // namespace

xb::KeyHandler F_CALCULA(Program& p) {
    return [&p](std::string_view) {
        if (xb::Get* field = numericField(p)) runCalculator(p, *field);
    };
}

xb::KeyHandler F_CALCEUR(Program& p) {
    return [&p](std::string_view) {
        if (xb::Get* field = numericField(p)) runConverter(p, *field);
    };
}

void bindCalculatorKeys(Program& p, bool bind) {
    xb::Keyboard& keys = p.keyboard();
    if (bind) {
        keys.bind('+', F_CALCULA(p));
        keys.bind('/', F_CALCEUR(p));
    } else {
        keys.unbind('+');
        keys.unbind('/');
    }
}

}  // namespace tav
