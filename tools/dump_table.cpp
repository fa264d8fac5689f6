// "== TABLE" and "== RECORDS" sections of a table dump: the raw header
// bytes, then every record as stored, each field also read through Table
// and Record and compared with its raw bytes.
#include <cstdio>
#include <filesystem>

#include "runtime/dbf.h"
#include "tools/dump.h"
#include "tools/md5.h"

namespace xbtool {

namespace {

// Output longer than 255 characters is cut short by snprintf.
std::string format(const char* fmt, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

// Also true for an empty string.
bool allZero(const std::string& bytes) { return bytes.find_first_not_of('\0') == std::string::npos; }

// What Record makes of a field, in the field's stored form: a field whose
// bytes do not read back as themselves shows up as a MISMATCH.
std::string throughRuntime(const xb::Record& r, int fieldNo) {
    const xb::Field& f = r.field(fieldNo);
    std::string raw = r.raw(fieldNo);
    // The field is blank when it holds only spaces.
    bool blank = raw.find_first_not_of(' ') == std::string::npos;
    switch (f.type) {
    case 'N':
        if (blank) return raw;  // never written since APPEND BLANK: reads as 0, stays blank
        // Writes the scaled value back at the field's own length and decimals, so it can be
        // compared byte for byte with the stored text.
        return xb::formatScaled(r.scaled(fieldNo), f.decimals, f.length, f.decimals);
    // Any non-blank stored byte other than exactly T or F comes back as T or F, so it shows as a
    // MISMATCH.
    case 'L': return blank ? raw : std::string(r.logical(fieldNo) ? "T" : "F");
    // Other types return their raw bytes, so they can never mismatch.
    default: return raw;
    }
}

}  // namespace

// Adds .DBF only when the name has no extension, so SOCIOS becomes DIR/SOCIOS.DBF while x.dbf is
// kept as it is.
std::string tablePath(const std::string& dir, const std::string& table) {
    std::filesystem::path name(table);
    if (!name.has_extension()) name += ".DBF";
    return (std::filesystem::path(dir) / name).string();
}

// Opens the same file twice, shared and read-only. Table gives the runtime's reading of it, and
// OsFile gives the bytes as stored.
void dumpTable(std::ostream& out, const std::string& dir, const std::string& table) {
    std::string path = tablePath(dir, table);
    xb::Table t = xb::Table::open(path, xb::Share::Shared, /*readOnly=*/true);
    xb::OsFile file = xb::OsFile::open(path, xb::Share::Shared, /*readOnly=*/true);
    int64_t size = file.size();
    // The header length comes from the runtime, so the buffer covers the descriptors and the
    // terminator.
    std::string header(static_cast<size_t>(t.headerLength()), '\0');
    file.readAt(0, header.data(), header.size());
    auto byte = [&](int i) { return static_cast<unsigned char>(header[static_cast<size_t>(i)]); };

    out << "== TABLE " << std::filesystem::path(path).filename().string() << "\n";
    out << "file.size " << size << "\n";
    out << format("dbf.version 0x%02X\n", byte(0));
    out << "dbf.lastupdate.bytes " << hexBytes(header.substr(1, 3))
        << format("  (year-1900=%d month=%d day=%d)   [varies: date of last write]\n", byte(1), byte(2),
                  byte(3));
    // A 32-bit little-endian count from bytes 4 to 7. Byte 7 is widened to uint32_t before the
    // shift by 24, so the top bit cannot overflow an int.
    uint32_t headerCount = static_cast<uint32_t>(byte(4) | byte(5) << 8 | byte(6) << 16) |
                           static_cast<uint32_t>(byte(7)) << 24;
    out << "dbf.reccount " << headerCount << "\n";
    out << "dbf.headerlen " << (byte(8) | byte(9) << 8) << "\n";
    out << "dbf.recordlen " << (byte(10) | byte(11) << 8) << "\n";
    out << "dbf.bytes12-31 " << hexBytes(header.substr(12, 20)) << "\n";
    for (int i = 0; i < t.fieldCount(); ++i) {
        const xb::Field& f = t.schema()[static_cast<size_t>(i)];
        // Descriptor i starts at 32+32*i. Byte 11 is its type, byte 16 its length and byte 17 its
        // decimals.
        std::string d = header.substr(32 + 32 * static_cast<size_t>(i), 32);
        out << format("field %2d %-10s %c %3d %2d  recoffset=%d", i + 1, f.name.c_str(), d[11],
                      static_cast<unsigned char>(d[16]), static_cast<unsigned char>(d[17]), f.offset);
        // The reserved byte ranges are printed only when they hold something other than zeros.
        if (!allZero(d.substr(12, 4))) out << "  bytes12-15=" << hexBytes(d.substr(12, 4));
        if (!allZero(d.substr(18, 14))) out << "  bytes18-31=" << hexBytes(d.substr(18, 14));
        out << "\n";
    }
    // The terminator follows the last descriptor; 3 fields put it at offset 128.
    int terminator = 32 + 32 * t.fieldCount();
    out << "dbf.fieldcount " << t.fieldCount() << "\n";
    out << format("dbf.header.terminator 0x%02X at offset %d\n", byte(terminator), terminator);
    std::string after = header.substr(static_cast<size_t>(terminator) + 1);
    out << "dbf.header.after-terminator " << (after.empty() ? "none" : hexBytes(after)) << "\n";

    uint32_t count = t.recordCount();
    // The data ends after recordCount records; a 130-byte header and 2 records of 50 bytes give
    // 230.
    int64_t dataEnd = t.headerLength() + static_cast<int64_t>(count) * t.recordLength();
    if (size > dataEnd) {
        // At most the first 16 extra bytes are shown, with " ..." added when there are more.
        std::string tail(static_cast<size_t>(std::min<int64_t>(size - dataEnd, 16)), '\0');
        file.readAt(dataEnd, tail.data(), tail.size());
        out << "dbf.after-records " << (size - dataEnd) << " byte(s) at offset " << dataEnd << ": "
            << hexBytes(tail) << (size - dataEnd > 16 ? " ..." : "") << "\n";
    } else {
        out << "dbf.after-records none\n";
    }
    out << "runtime.lastrec " << count << "  runtime.header " << t.headerLength() << "  runtime.recsize "
        << t.recordLength() << "  runtime.lupdate " << t.lastUpdate() << "   [varies]\n";

    out << "== RECORDS (physical order)\n";
    xbtool::Md5 md5;
    // One Record is reused for every read.
    xb::Record r = t.blankRecord();
    std::string raw(static_cast<size_t>(t.recordLength()), '\0');
    uint32_t deleted = 0, mismatches = 0;
    for (uint32_t recno = 1; recno <= count; ++recno) {
        // Record n starts at headerLength+(n-1)*recordLength, so record 3 with a 130-byte header
        // and 50-byte records starts at 230.
        file.readAt(t.headerLength() + static_cast<int64_t>(recno - 1) * t.recordLength(), raw.data(),
                    raw.size());
        // Only records 1..count go into the checksum, in physical order, so header bytes and bytes
        // after the records are left out.
        md5.update(raw);
        t.read(recno, r);
        // The first byte of a record is its deletion flag, and * means deleted.
        if (raw[0] == '*') ++deleted;
        out << "rec " << recno << " [" << raw[0] << "]";
        std::string problems;
        for (int i = 1; i <= t.fieldCount(); ++i) {
            const xb::Field& f = r.field(i);
            std::string stored = raw.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.length));
            out << " " << f.name << "=" << quote(stored);
            std::string seen = throughRuntime(r, i);
            // Mismatches are collected and printed on their own lines after the record's line.
            if (seen != stored) {
                ++mismatches;
                problems += "MISMATCH rec " + std::to_string(recno) + " " + f.name + " raw=" + quote(stored) +
                            " runtime=" + quote(seen) + "\n";
            }
        }
        out << "\n" << problems;
    }
    out << "records.total " << count << "  records.deleted " << deleted << "  records.runtime-mismatches "
        << mismatches << "\n";
    // The data area is count*recordLength bytes, the same span the MD5 covered.
    out << "records.md5 " << md5.hexDigest() << "  (MD5 of the " << (dataEnd - t.headerLength())
        << "-byte data area, header excluded)\n";
}

}  // namespace xbtool
