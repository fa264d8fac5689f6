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
