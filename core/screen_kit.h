#pragma once
// The screen and prompt kit every screen of the program is built from:
// framed windows on a stack, centred titles, the one-key prompts on the
// message line, entry screens drawn from the texts table, hints and the
// hot-key handlers of the reads.
//
// Screen geometry: rows 0-24, columns 0-79. Row 1 names the selected
// company, rows 2-4 are the title band (title centred on row 3), rows 5-21
// the body and row 23 the message line.
#include <exception>
#include <string>
#include <string_view>

#include "runtime/get.h"
#include "runtime/keyboard.h"
#include "runtime/read.h"
#include "core/program.h"

namespace tav {

// Opens a framed window with a title band and a footer band and pushes what
// was under it on the window stack.
bool F_ABRECUAD(Program& p, int top, int left, int bottom, int right, std::string_view title);
// Closes the window on top of the stack; does nothing when it is empty.
bool F_CIERCUAD(Program& p);
// Writes text centred between two columns in the title colour.
bool F_CENTRA(Program& p, int row, int left, int right, std::string_view text);

// Whether `value` is one of the answers in `allowed`, cut into pieces of
// the value's length; rings the bell when it is not.
bool F_MENU(Program& p, std::string_view value, std::string_view allowed);
// The one-key prompts on the message line; false when the answer is "-".
// The answer stays in MOPCION.
bool F_OPCION(Program& p, std::string_view allowed);
// What both prompts do: confirm mode off, bell, `text` on the message line,
// a one-character field at row 23, `fieldCol` (picture "#") that takes only
// an allowed answer, then confirm mode back as the settings say.
bool oneKeyPrompt(Program& p, std::string_view text, int fieldCol, std::string_view allowed);
bool F_CORRECTO(Program& p, std::string_view allowed);

// The frames of rows 22-24 and 2-24 that every screen starts from.
void drawMainFrames(Program& p);
// The title band of rows 2-4 and the main frames, drawn in the title colour.
void drawTitleBand(Program& p);
// Clears the screen, draws the title band and the frames and keeps the
// result as MPANTAMENU, the background of every menu and entry screen.
void drawMenuBackground(Program& p);

// Rings the bell and tells on the message line what failed (`text`) and
// why (the error's text), then waits for a key.
void tellFailure(Program& p, std::string_view text, const std::exception& e);

// Row 1: "Empresa    : ", MNUMERO and MNOMBRE of the selected company, over
// whatever the row showed before.
void writeCompanyLine(Program& p);

// Draws an entry screen from the texts table: its title on row 3 and its 17
// lines on rows 5-21. "NO" draws the screen that follows the last one drawn.
bool F_TITULO(Program& p, std::string_view key);

// Adds an entry field for a variable to a read and shows it. `hint` runs
// when the field is entered, `check` when it is left.
template <typename T>
xb::Get& F_GET(xb::Read& read, int row, int col, std::string name, T& var,
               std::string_view picture, xb::Get::Check hint = {}, xb::Get::Check check = {}) {
    xb::Get& get = read.add(xb::Get(row, col, std::move(name), var, picture));
    if (hint) get.when(std::move(hint));
    if (check) get.valid(std::move(check));
    return get;
}

// The hint of an entry field: kind 0 blanks the message line, kind 1 shows
// the hint, kind 3 shows it as a required field. Always true.
bool F_WHEN(Program& p, int kind, std::string_view hint);
// A check that always accepts.
inline bool F_NADA() { return true; }

// Hot-key handlers, each made for the key it is bound to.
//  F_SETMENU: "+", "-", "." answer the number prompts with 999, -1, 0 (or
//    the character itself in a text field) and end the read; PgDn and PgUp
//    only ring the bell.
//  F_ESCAPE: the Esc of entry screens: abandons the screen.
//  F_SETVALID: remembers the key and ends the read.
//  F_SETKEY: remembers the key and accepts the current field.
xb::KeyHandler F_SETMENU(Program& p, int key);
xb::KeyHandler F_ESCAPE(Program& p);
xb::KeyHandler F_SETVALID(Program& p, int key);
xb::KeyHandler F_SETKEY(Program& p, int key);

// A read over the program's console and options.
inline xb::Read newRead(Program& p) { return xb::Read(p.con, p.readOptions, &p.reads); }

}  // namespace tav
