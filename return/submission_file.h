#pragma once
// The electronic submission file of the return: \AEAT\200\20017nnn.SOC at
// the root of the drive (the folder above the working folder), which the tax
// agency's presentation software reads. One line of single-byte
// characters ended by CR LF, no end-of-file byte:
//
//   <T200020170A0000>                      opening tag (17)
//   <AUX> 70 blanks "2.00" 4 blanks        the program's block (311): the
//     developer's NIF (9) 213 blanks       version and the NIF under which
//     </AUX>                               its developer is registered
//   page records, in the order of the page list, each
//     "<T200" id "00>" sheet fields 200 blanks "</T200" id "00>"
//     with id "010", "14B", "DID"..., sheet blank or "C" for a
//     continuation sheet, and the page's fields (return/return_pages.h)
//   </T200020170A0000>                     closing tag (18)
//   CR LF
//
// Pages that depend on the company's regime are left out, tags included,
// when it does not have them.
#include <string>
#include <string_view>

#include "core/program.h"
#include "store/workspace.h"

namespace tav {

// The two page lists the visualisation run offers: "P " the return, "E "
// the return with the statement of changes in equity.
struct SubmissionList {
    std::string_view answer;
    std::string_view title;
    std::string_view pages;  // two-character page codes, in file order
};
inline constexpr SubmissionList kReturnFile = {
    "P ", " 1.7.P.- PREPARAR FICHERO INTERNET : I. SOCIEDADES ",
    "1 2 3 4 5 6 7 8 1213144B15166B17188B192B2122232426D "};
inline constexpr SubmissionList kReturnWithChangesFile = {
    "E ", " 1.7.E.- PREPARAR FICHERO INTERNET : I. SOCIEDADES+EC ",
    "1 2 3 4 5 6 7 8 10111213144B15166B17188B192B2122232426D "};
// The list of an answer; null for any other.
const SubmissionList* submissionList(std::string_view answer);

inline constexpr char kOpeningTag[] = "<T200020170A0000>";
inline constexpr char kClosingTag[] = "</T200020170A0000>";
inline constexpr char kProgramVersion[] = "2.00";
// The setting that holds the developer's NIF for the AUX block (a start-up
// setting, saved in the settings file), and its value when a program state
// has no such setting at all.
inline constexpr char kDeveloperNifSetting[] = "MMEMDESNIF";
inline constexpr char kDefaultDeveloperNif[] = "";
inline constexpr int kHeaderLength = 328;    // opening tag and AUX block
inline constexpr int kPageTagsLength = 224;  // a page record beyond its fields
inline constexpr int kPageReservedTail = 200;

// The identifier of a page in the file: "010" for "1 ", "120" for "12",
// "14B", "16B", "18B", "20B" for the bis pages, "DID" for "D ".
std::string pageIdentifier(std::string_view code);
// Whether a company with this workspace has page `code`.
bool pageApplies(const Workspace& ws, std::string_view code);
// The file of company `number`: "\AEAT\200\20017" + 3 digits + ".SOC".
std::string submissionFileName(int number);
inline constexpr char kSubmissionFolder[] = "\\AEAT\\200";

// Option "P " or "E " of the visualisation run (MPAGINA): explains the
// file, asks "¿ IMPRIMIR ?", writes the file on a blank answer and then
// asks whether the declaration counts as printed, setting ESTADO under the
// record's lock. Expects the company's record current and its workspace
// loaded; leaves MOPCION "7".
void INTDIREC(Program& p);

// Writes the file M_DISCO from the page list MMENUCONT for company MNUMERO
// and checks what it wrote. False when the file could not be written (no
// partial file is left behind) or what it holds is not sound (the file
// stays, for a look with "xbtool check200"); the operator has then been
// told why on the message line.
bool F_CREAFICH(Program& p);

}  // namespace tav
