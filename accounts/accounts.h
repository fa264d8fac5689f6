#pragma once
// The annual accounts: option 6 of the declaration menu enters the notes
// tables, the management report, the certificate of the general meeting and
// the presenter of the deposit; option 9 shows and files the accounts.
#include <string_view>

#include "core/program.h"
#include "store/notes_sections.h"

namespace tav {

// Option 6: the menu of the accounts data; returns when the operator
// leaves it with "-".
void ENTRACUE(Program& p);
// Option 9: the accounts on screen, printer or file, and the digital deposit.
void VISUACUE(Program& p);

// The documents of the accounts, as listing pages (core/page_engine.h) on
// screen, on the printer or in a text file; the run sets MLIN, MOPCION
// and MMEMLASER first. Each stops at the pager's "SI" (End on screen).
//
// The notes: the texts "ME" with the company's data and the standard
// tables; false when the operator ended it.
bool F_VISCUM1(Program& p);
// The standard tables of the notes, each from its own texts and amounts
// (the distribution of the result from the workspace); false when the
// operator ended it.
bool F_V_MP3(Program& p);
bool F_V_MP5(Program& p);
bool F_V_MP6(Program& p);
bool F_V_MP7(Program& p);
bool F_V_MP10(Program& p);
bool F_V_MP11(Program& p);
bool F_V_MP12(Program& p);
bool F_V_MP13(Program& p);
bool F_V_MP15(Program& p);
// The management report, the certificate of the general meeting (worded
// for the filing mode MDEPODIGI) and the list of administrators.
void VISCUI(Program& p);
void VISCUC(Program& p);
void VISCUR(Program& p);

// The two columns of a notes table while its screens are edited: AMEMO1 the
// current year (record 1), AMEMO2 the previous year (record 2).
struct NotesColumns {
    std::string_view code;  // "M1" to "M6"
    notes::Column AMEMO1, AMEMO2;
    bool stored = false;  // whether the section has records
};
// The columns of table `code` of the selected company as stored (zeros for
// a missing record).
NotesColumns loadNotesColumns(Program& p, std::string_view code);

// Every screen of notes table `code` ("M1" to "M6"), stopping at the first
// one abandoned; writes both records once, at the end, when any screen was
// accepted with edits. True when it saved.
bool F_CUEMEMOR(Program& p, std::string_view code);
// Screen `screen` (1-based) of the table in `memo`; false when it was
// abandoned (Esc, or "-" at the confirmation), which ends the table.
bool F_MEMO1(Program& p, NotesColumns& memo, int screen);

// The management report; true when it saved.
bool F_CUEINFOR(Program& p);
// The certificate of the general meeting; true when it saved.
bool F_CUECERTI(Program& p);
// The presenter of the deposit, kept in the settings file.
void F_CUEPRESE(Program& p);

}  // namespace tav
