#pragma once
// What a display shows for a CP850 byte, as UTF-8.
//
// Bytes 0x80-0xFF are the code page 850 characters (cp850.h). The control
// bytes 0x01-0x1F and 0x7F have no character of their own in a text cell;
// the PC screen shows them as its graphic symbols (smileys, card suits,
// arrows, ...), and so do we, so that no control byte ever reaches the
// terminal. Byte 0 shows as a blank.
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/cp850.h"

namespace xb {

// The Unicode code point shown for a screen byte.
char32_t glyphOf(unsigned char byte);
// Reads one UTF-8 character from `s` at `pos`. Returns the number of bytes
// it takes and sets `codePoint`; returns 0 when `s` ends inside the
// character (more bytes needed) and -1 when the bytes are not UTF-8 (one
// bad byte to skip).
int readUtf8(std::string_view s, size_t pos, char32_t& codePoint);

// Appends the UTF-8 form of what a cell holding `byte` shows.
inline void appendGlyph(std::string& out, char byte) {
    appendUtf8(out, glyphOf(static_cast<unsigned char>(byte)));
}

}  // namespace xb
