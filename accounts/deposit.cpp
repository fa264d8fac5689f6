#include "accounts/deposit.h"

#include "runtime/number.h"

namespace tav {

namespace {

std::string threeDigits(int number) { return xb::strZero(xb::Decimal::fromInt(number), 3); }

}  // namespace

std::string depositXmlName(int number) { return "\\D2_2017\\" + threeDigits(number) + "\\DEPOSITO.XML"; }
std::string notesTextName(int number) { return ".\\MEMORIAS\\MEM17" + threeDigits(number) + ".TXT"; }
std::string certificateTextName(int number) { return ".\\CERTIFIC\\CER17" + threeDigits(number) + ".TXT"; }

// The run itself is being built on this branch; until then the option
// returns at once.
void DEPOSDIG(Program&) {}
void MEMO_TXT(Program&) {}
void CERT_TXT(Program&) {}

}  // namespace tav
