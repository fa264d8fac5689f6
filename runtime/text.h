#pragma once
// Text helpers with xBase semantics on CP850 byte strings.
//
// Positions are 1-based as in the xBase functions they mirror; a position or
// length out of range gives a shorter or empty result, never an exception.
// Widths count bytes (one CP850 character is one byte).
#include <string>
#include <string_view>

namespace xb {

// PADR / PADL / PADC: pad with `fill` on the right / left / both sides
// (extra byte on the right) to `width`. A text longer than `width` keeps its
// leftmost `width` bytes in all three, as in xBase. width <= 0 gives "".
std::string padRight(std::string_view s, int width, char fill = ' ');
std::string padLeft(std::string_view s, int width, char fill = ' ');
std::string padCentre(std::string_view s, int width, char fill = ' ');

// RTRIM / LTRIM / ALLTRIM: blanks only (byte 32).
std::string trimRight(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trim(std::string_view s);

// UPPER / LOWER: ASCII letters and the CP850 letters that have a case pair
// (á->Á, ñ->Ñ, ç->Ç, ü->Ü ...). Other bytes are unchanged.
std::string upper(std::string_view s);
std::string lower(std::string_view s);
char upperChar(char c);
char lowerChar(char c);

// REPLICATE: `s` repeated `count` times ("" for count <= 0).
std::string replicate(std::string_view s, int count);
// SPACE
std::string spaces(int count);

// LEFT / RIGHT: at most `count` bytes from the start / end ("" for count <= 0).
std::string left(std::string_view s, int count);
std::string right(std::string_view s, int count);

// SUBSTR: from 1-based `start`, at most `count` bytes (to the end when
// count is omitted). A negative start counts from the end (-1 is the last
// byte); start 0 is taken as 1; a start past the end gives "".
std::string substr(std::string_view s, int start);
std::string substr(std::string_view s, int start, int count);

// AT: 1-based position of the first `needle` in `s`, 0 when absent or empty.
int at(std::string_view needle, std::string_view s);

// EMPTY() for text: only blanks, tabs, CR and LF.
bool isBlank(std::string_view s);

}  // namespace xb
