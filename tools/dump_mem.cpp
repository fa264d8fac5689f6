// "== RAW" and "== RESTORED" sections of a memory-file dump: every variable
// as stored, then the MMEM* variables as restore() reads them.
#include <cstdio>
#include <filesystem>

#include "runtime/memfile.h"
#include "tools/dump.h"

namespace xbtool {

namespace {

// Pads the name with blanks to 10 characters and leaves longer names unchanged, so MMEMA gets five
// blanks.
std::string padName(const std::string& name) {
    return name.size() >= 10 ? name : name + std::string(10 - name.size(), ' ');
}

}  // namespace

// Reads the file twice. MemFile::read shows each entry as stored, then restore loads it into a
// fresh Variables, as the runtime would.
void dumpMem(std::ostream& out, const std::string& memPath) {
    xb::MemImage img = xb::MemFile::read(memPath);
    out << "file " << std::filesystem::path(memPath).filename().string() << "  size " << img.size << "\n";
    out << "== RAW (file order: offset, name, type byte, bytes 16/17, data length, data)\n";
    for (const xb::MemEntry& e : img.entries) {
        char head[96];
        std::snprintf(head, sizeof head, "raw @%lld %s type=0x%02X(%c) b16=%d b17=%d datalen=%zu data=",
                      static_cast<long long>(e.offset), padName(e.name).c_str(), e.typeByte, e.type(), e.byte16,
                      e.byte17, e.data.size());
        // Character data is quoted and data of any other type is shown as hex bytes.
        out << head << (e.type() == 'C' ? quote(e.data) : hexBytes(e.data)) << "\n";
    }
    // A negative endOffset means the file has no 0x1A end byte.
    if (img.endOffset >= 0)
        out << "raw.end @" << img.endOffset << " byte 0x1A  trailing bytes after it: " << img.trailing << "\n";
    else
        out << "raw.end none (no 0x1A)\n";
    out << "raw.variables " << img.entries.size() << "\n";

    // Starts empty, so after the additive restore the variables present are only the ones the file
    // supplied. restored.privates counts all of them and restored.mmem only the MMEM* names.
    xb::Variables vars;
    xb::MemFile::restore(memPath, vars);
    out << "== RESTORED (additive __MVRESTORE; MMEM* variables in name order)\n";
    std::vector<std::string> names = vars.names("MMEM*");
    for (const std::string& name : names) {
        const xb::Value& v = vars.get(name);
        out << "var " << padName(name) << " " << v.type() << " ";
        switch (v.type()) {
        case 'C': out << "len=" << v.text().size() << " " << quote(v.text()); break;
        case 'N': {
            xb::Decimal d = v.number();
            // The str() width is 10, plus the scale and one for the decimal point when there are
            // decimals; scale 2 gives width 13.
            int width = 10 + (d.scale() > 0 ? d.scale() + 1 : 0);
            out << d.toString() << "  str()=\"" << xb::str(d, width, d.scale()) << "\"";
            break;
        }
        case 'D':
            if (v.date().empty())
                out << "(empty date)";
            else
                out << xb::dtos(v.date());
            // Shown for empty dates as well.
            out << "  julian=" << v.date().julian();
            break;
        case 'L': out << (v.logical() ? ".T." : ".F."); break;
        }
        out << "\n";
    }
    out << "restored.mmem " << names.size() << "  restored.privates " << vars.size() << "\n";
    out << "RESULT: OK\n";
}

}  // namespace xbtool
