// "== INDEX" and "== ORDER" sections of an index dump: the raw header
// fields, the index as the runtime sees it, then every key in index order
// with its record's deleted flag.
#include <cstdio>
#include <filesystem>

#include "runtime/dbf.h"
#include "runtime/key_expr.h"
#include "runtime/ntx.h"
#include "tools/dump.h"

namespace xbtool {

namespace {

// Writes v as 0x and at least two upper-case hex digits, so 7 shows as 0x07.
std::string hex2(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", v);
    return buf;
}

// Gives the xBase logical literal for a flag.
const char* logical(bool v) { return v ? ".T." : ".F."; }

// How the dump shows a key: numeric keys as the number they hold.
std::string shownKey(const xb::KeyExpression& expr, const std::string& key) {
    // A numeric key is stored in the index's internal form, so it is turned back into its number
    // and marked with a leading N to tell it from a character key.
    if (expr.isNumeric()) return "N" + quote(xb::numericKeyToText(key));
    return quote(key);
}

}  // namespace

// Opens both the table and the index shared and read-only. The table supplies the schema that the
// key expression compiles against and the deleted flags of the records.
void dumpIndex(std::ostream& out, const std::string& dir, const std::string& table, const std::string& indexFile) {
    xb::Table t = xb::Table::open(tablePath(dir, table), xb::Share::Shared, /*readOnly=*/true);
    const std::filesystem::path path = std::filesystem::path(dir) / indexFile;
    xb::NtxIndex index = xb::NtxIndex::open(path.string(), xb::Share::Shared, /*readOnly=*/true);
    const xb::NtxHeader& h = index.header();
    // The compiled expression decides whether keys print as numbers and what the key type on the
    // runtime.keytype line is.
    const xb::KeyExpression expr = xb::KeyExpression::compile(h.expression, t.schema());
    const auto size = std::filesystem::file_size(path);
    // Reads every entry at once, in index order, so its size is both runtime.ordkeycount and the
    // length of the walk below.
    std::vector<xb::NtxEntry> entries = index.entries();

    char signature[64];
    // Prints the 16-bit signature, then its low byte and its high byte; for example 0x0006 shows
    // bytes 06 00.
    std::snprintf(signature, sizeof signature, "0x%04X  (bytes %02X %02X)", h.signature, h.signature & 0xFFu,
                  static_cast<unsigned>(h.signature >> 8));
    out << "== INDEX " << path.filename().string() << "\n";
    // The division drops any partial block, so a 3100-byte file shows 3 blocks.
    out << "file.size " << size << "  (" << size / xb::kNtxBlockSize << " blocks of 1024)\n";
    out << "ntx.raw.signature " << signature << "\n";
    // The bracketed notes mark lines that can differ between files that are otherwise the same.
    out << "ntx.raw.version " << h.counter << "   [varies: update counter]\n";
    out << "ntx.raw.root " << h.root << "   [layout-dependent]\n";
    out << "ntx.raw.nextfree " << h.freePage << "   [layout-dependent]\n";
    out << "ntx.raw.itemsize " << h.itemSize << "\n";
    out << "ntx.raw.keysize " << h.keySize << "\n";
    out << "ntx.raw.keydec " << h.keyDecimals << "\n";
    out << "ntx.raw.maxitems " << h.maxKeys << "\n";
    out << "ntx.raw.halfpage " << h.halfPage << "\n";
    out << "ntx.raw.keyexpr " << quote(h.expression) << "\n";
    // Prints the four flag bytes unchanged in hex, including the two unnamed ones at 279 and 281.
    out << "ntx.raw.unique " << hex2(h.unique) << "  ntx.raw.byte279 " << hex2(h.byte279) << "  ntx.raw.descend "
        << hex2(h.descending) << "  ntx.raw.byte281 " << hex2(h.byte281) << "\n";
    out << "ntx.raw.forexpr " << quote(h.forExpression) << "\n";
    out << "ntx.raw.tagname " << quote(h.tagName) << "\n";
    out << "ntx.raw.custom " << hex2(h.custom) << "\n";
    out << "runtime.ordkey " << quote(h.expression) << "\n";
    out << "runtime.ordfor " << quote(h.forExpression) << "\n";
    // The order is named after the file, cut to 10 characters.
    out << "runtime.ordname " << quote(path.stem().string().substr(0, 10)) << "  runtime.ordbagext \".ntx\"\n";
    out << "runtime.keytype " << static_cast<char>(expr.type()) << "  runtime.keysize " << h.keySize
        << "  runtime.keydec " << h.keyDecimals << "\n";
    // The same bytes read as logicals, where any nonzero byte shows .T.
    out << "runtime.unique " << logical(h.unique) << "  runtime.descend " << logical(h.descending)
        << "  runtime.custom " << logical(h.custom) << "\n";
    out << "runtime.ordkeycount " << entries.size() << "\n";
    out << "== ORDER (index order: position, record number, deleted flag, key)\n";
    const uint32_t count = t.recordCount();
    size_t position = 0;
    for (const xb::NtxEntry& e : entries) {
        // A record number outside 1..recordCount shows ? and isDeleted is not called for it.
        // Otherwise * marks a deleted record and a blank marks a live one.
        const char* flag = e.recno < 1 || e.recno > count ? "?" : t.isDeleted(e.recno) ? "*" : " ";
        out << "ord " << ++position << " rec " << e.recno << " [" << flag << "] key=" << shownKey(expr, e.key)
            << "\n";
    }
    // Counts the entries actually walked, which is the same as entries.size().
    out << "order.walked " << position << "\n";
}

}  // namespace xbtool
