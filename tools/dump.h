#pragma once
// The dump formats of xbtool: the same text the reference dumps in
// tests/fixtures/xbase/*.dump.txt hold, so the two can be compared line by line.
#include <ostream>
#include <string>

namespace xbtool {

// "== TABLE" and "== RECORDS" sections of table DIR/TABLE(.DBF).
void dumpTable(std::ostream& out, const std::string& dir, const std::string& table);
// "== INDEX" and "== ORDER" sections of an index over that table.
void dumpIndex(std::ostream& out, const std::string& dir, const std::string& table,
               const std::string& indexFile);
// "== RAW" and "== RESTORED" sections of a .MEM file.
void dumpMem(std::ostream& out, const std::string& memPath);

// Path of table TABLE in DIR; ".DBF" is added when TABLE has no extension.
std::string tablePath(const std::string& dir, const std::string& table);

// Quoted value in the dump's escaping: printable ASCII kept, \ and " escaped,
// every other byte as \xHH.
std::string quote(const std::string& bytes);
// Bytes as upper-case hex pairs separated by blanks ("1A 00 FF").
std::string hexBytes(const std::string& bytes);

}  // namespace xbtool
