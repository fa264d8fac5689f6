#pragma once
// The page engine: every listing page the program shows or prints, and every
// field of the electronic submission file, is written through these calls.
// They keep no state of their own: the run that drives the pages sets the
// program's variables and the output device, and the page functions only
// say what goes where.
//
// Listing pages (return, accounts, informative lists)
// ----------------------------------------------------
// The run sets the output up:
//   screen   MMEMLASER "-" (any value but "+"), MOPCION "2", MLIN 2,
//            p.device on the console;
//   printer  MMEMLASER "+", MMEMIMPWIN not "+", MOPCION "3", MLIN 0,
//            p.device on the printer (setPrc(0, 0), page length);
//   text     MMEMLASER "+", MMEMIMPWIN "+", MOPCION "3", MLIN 0,
//            p.device on the printer redirected to the file.
// A page function then
//   1. positions the texts table just before its first fixed line:
//          seekPageLines(p, " 1");
//   2. writes line by line. F_VISSO(p, skip, advance, col, value) adds
//      `advance` to MLIN, shows the next fixed line when `skip` > 0, and
//      writes `value` at (MLIN, col):
//          F_VISSO(p, 1, 1, 1, {});             // next fixed line only
//          F_VISSO(p, 1, 1, 40, amount);         // next line with a figure
//          F_VISSO(p, 0, 0, 60, otherAmount);    // a second figure, same line
//          F_VISSO(p, 0, 1, 1, "free text");     // a line of its own
//          F_VISSO(p, 1, 1, 24, name, 1, 23);    // a line whose fixed text
//          F_VISSO(p, 0, 0, 69, date, 52, 16);   // runs on past the values
//      A value is an xb::Value: an xb::Amount or xb::Decimal (shown with
//      "99,999,999.99", or "999999,999.99" beyond that range), CP850 text,
//      an xb::Date (in the program's date format); `{}` is no value. Pass a
//      count or a percentage already formatted as text.
//      An amount of 0 and an empty value show nothing. Use the seven-argument
//      form where the fixed line has text to the right of a value: in a
//      text file it writes only the given stretch of the line, so the file
//      never moves left on a line (on screen and printer the line is shown
//      whole by the call that skips to it).
//   3. after each screenful (at most rows 3 to 21 on screen) asks the pager
//      and returns at once on "SI" (the operator pressed End):
//          if (F_CORTAR(p) == "SI") return;
//      When printing, F_CORTAR answers "NO" at once and the page runs on.
// The run writes the headings and page breaks between pages.
//
// Submission file
// ---------------
// The run redirects the printer device to the file, selects it, sets the
// printer position and MCOL to 0. A page writer then appends its fields in
// file order, each exactly its width:
//          F_IMPSO(p, amount);                  // 17 digits, cents, "N" if < 0
//          F_IMPSO(p, nif, 9);                   // text, F_ALFANUM, padded
//          F_IMPSO(p, count, 4);                 // whole number, zero-filled
//          F_IMPSO(p, 0, 51);                    // a run of unfilled boxes
//          F_IMPSO(p, flag ? "1" : "0", 1);      // a flag of the form
//          F_IMPSO(p, date);                     // 8, in the page's format
//          F_IMPSO(p, name, 18, pass == 1);      // written only when true
// A number without a width, or with width 17, is an amount: its cents are
// written. Dates follow the program's date format (p.readOptions.dateFormat); a page
// that needs another one holds a PageDateFormat for as long as it writes.
#include <string>
#include <string_view>

#include "core/page_format.h"
#include "core/program.h"

namespace tav {

// Positions the texts table on the record before the first line of the page
// whose key is `key`, so that the next F_VISSO with a skip of 1 shows that
// line. False (the table left at its end) when there is no such page.
bool seekPageLines(Program& p, std::string_view key);

// The listing renderer. Returns true always.
bool F_VISSO(Program& p, int skip, int advance, int col, const xb::Value& value);
bool F_VISSO(Program& p, int skip, int advance, int col, const xb::Value& value, int textCol,
             int textLen);

// The screen pager: on screen (MOPCION "2") blanks the page window below the
// cursor, waits for a key and answers "SI" for End, otherwise sets MLIN to
// 2 and answers "NO"; with any other MOPCION answers "NO" at once. The
// answer is kept in MCORTAR too.
std::string F_CORTAR(Program& p);

// The field writer: appends one field of the submission file at (0, MCOL)
// and advances MCOL by its width (see fileField for widths and layouts).
// With `include` false it writes nothing and leaves MCOL alone. Returns
// true always.
bool F_IMPSO(Program& p, const xb::Value& value, int width = kOwnWidth, bool include = true);
// A whole number (a count, a code, a run of zeros) in `width` digits.
bool F_IMPSO(Program& p, int64_t number, int width, bool include = true);

// Sets the program's date format for the dates of one page and puts the
// format in force before back when it goes out of scope.
class PageDateFormat {
public:
    PageDateFormat(Program& p, const xb::DateFormat& fmt);
    ~PageDateFormat();
    PageDateFormat(const PageDateFormat&) = delete;
    PageDateFormat& operator=(const PageDateFormat&) = delete;

private:
    Program& p_;
    xb::DateFormat saved_;
};

}  // namespace tav
