#pragma once
// xb::MemFile: memory-variable files (.MEM), the settings file format of the
// xBase runtimes. The byte layout is described at the top of memfile.cpp.
//
// restore() is additive: it sets the variables the file holds and never
// removes one it does not hold. save() writes every variable whose name
// matches a mask such as "MMEM*". Opening follows the share check of the
// other xBase files: restoring takes a shared flock, saving an exclusive one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"
#include "runtime/variables.h"

namespace xb {

// One variable exactly as stored.
struct MemEntry {
    int64_t offset = 0;     // of its 32-byte header in the file
    std::string name;       // as stored (up to 10 characters)
    unsigned char typeByte = 0;  // the letter with bit 7 set in files we write
    unsigned char byte16 = 0;    // C: length low byte; N: display width
    unsigned char byte17 = 0;    // C: length high byte; N: decimals
    std::string data;       // C: text plus NUL; N, D: 8-byte double; L: one byte

    char type() const { return static_cast<char>(typeByte & 0x7F); }
};

// A whole file as stored.
struct MemImage {
    std::vector<MemEntry> entries;
    int64_t size = 0;
    int64_t endOffset = -1;  // where the 0x1A is; -1 when the file has none
    int64_t trailing = 0;    // bytes after the 0x1A
};

class MemFile {
public:
    // Reads and checks the whole file. Throws FileError naming the file,
    // what is wrong (empty, cut short, bad type, length past the end, ...)
    // and what to do.
    static MemImage read(const std::string& path);
    // Parses bytes already in memory; `path` only names them in errors.
    static MemImage parse(const std::string& bytes, const std::string& path);

    // Sets every variable of the file in `into` (additively).
    static void restore(const std::string& path, Variables& into);
    // Writes the variables of `from` whose names match `mask`, creating the
    // file or replacing it whole (a failed save leaves the old file as it
    // was). Throws DataError for a value that cannot be stored (a name over
    // 10 characters, text of 65535 bytes or more), FileError when the file
    // is in use or cannot be written.
    static void save(const std::string& path, const Variables& from, std::string_view mask = "*");

    // The value an entry holds: C text (without the NUL), N Decimal with the
    // decimals of byte 17, D date from the Julian day number, L logical.
    static Value decode(const MemEntry& entry, const std::string& path);
    // The entry for a variable (offset left 0).
    static MemEntry encode(std::string_view name, const Value& value);
    // The file bytes of a list of entries, 0x1A included.
    static std::string serialize(const std::vector<MemEntry>& entries);
};

}  // namespace xb
