#pragma once
// The digital deposit of the annual accounts: what the registry's deposit
// program D2 takes for one company. The operator first opens, with D2, a
// deposit named with the company number in \D2_2017 at the root of the
// drive (the folder above the working folder); D2 leaves a DEPOSITO.XML
// there, which this run replaces with the accounts questionnaire. The run
// also writes the notes document and the certificate of the general meeting
// to text files in the working folder.
#include <string>

#include "core/program.h"

namespace tav {

// The run of "[S] Depósito Digital: Soporte" (MDEPODIGI "1") and "[T]
// Depósito Digital: Telemático" (MDEPODIGI "2") of the accounts run. Expects
// the company selected and reserved, its workspace loaded and MDEPODIGI
// set. Shows the notice and the print state, asks "¿ CONTINUAR ?", writes
// the three files when D2's deposit exists, and asks whether to mark the
// accounts printed. The company stays reserved: the reservation ends when
// the operator leaves the company.
void DEPOSDIG(Program& p);

// Replaces \D2_2017\nnn\DEPOSITO.XML of company MNUMERO (its record
// current in the companies table, its workspace loaded) with the accounts
// questionnaire. The file is put in place only when written whole; false
// when it could not be (the operator has been told).
bool CUEN_XML(Program& p);

// Writes the notes document (the certificate, worded for MDEPODIGI) to its
// text file and shows it in the viewer. Both leave MMEMLASER "+" and
// MOPCION "3".
void MEMO_TXT(Program& p);
void CERT_TXT(Program& p);

// The files of company `number` (three digits with leading zeros):
// "\D2_2017\nnn\DEPOSITO.XML", ".\MEMORIAS\MEM17nnn.TXT",
// ".\CERTIFIC\CER17nnn.TXT".
std::string depositXmlName(int number);
std::string notesTextName(int number);
std::string certificateTextName(int number);

}  // namespace tav
