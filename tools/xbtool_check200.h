#pragma once
// xbtool check200 FILE: the check of a model 200 submission file.
#include <iosfwd>
#include <string>

namespace xbtool {

// Prints one line per page record (identifier, sheet, length) and then
// each finding; true when the file is sound. Throws when it cannot be read.
bool check200(std::ostream& out, const std::string& path);

}  // namespace xbtool
