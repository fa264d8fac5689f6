// Memory-variable file (.MEM): a sequence of variables, then one 0x1A.
//
//   each variable: a 32-byte header, then its data
//     0-10   name, upper case, NUL padded (at most 10 characters)
//     11     type letter with bit 7 set: 0xC3 C, 0xCE N, 0xC4 D, 0xCC L
//            (readers ignore bit 7, so plain letters read too)
//     12-15  zero
//     16-17  C: data length including the trailing NUL (LE16)
//            N: display width (10, or 10 + decimals + 1), decimals
//            D, L: 1, 0
//     18-31  zero
//   data: C the text and a NUL; N an IEEE-754 double (LE); D the Julian day
//   number as a double (0 for the empty date); L one byte, 1 or 0.
//
// Every length is checked against the file before it is used.
#include "runtime/memfile.h"

#include <bit>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "runtime/os_file.h"
#include "runtime/record.h"

namespace xb {

namespace {

constexpr size_t kHeader = 32;
constexpr unsigned char kEnd = 0x1A;

constexpr const char* kRestoreAdvice = "Restore the file from a backup copy";

[[noreturn]] void damaged(const std::string& path, int64_t offset, const std::string& what) {
    throw FileError(path + ": damaged memory file at offset " + std::to_string(offset) + ": " + what + ". " +
                    kRestoreAdvice);
}

double readDouble(const std::string& data) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(data[static_cast<size_t>(i)]);
    return std::bit_cast<double>(bits);
}

std::string writeDouble(double v) {
    uint64_t bits = std::bit_cast<uint64_t>(v);
    std::string out(8, '\0');
    for (size_t i = 0; i < 8; ++i) out[i] = static_cast<char>(bits >> (8 * i));
    return out;
}

std::string readAll(const OsFile& f) {
    int64_t size = f.size();
    std::string bytes(static_cast<size_t>(size), '\0');
    if (f.readAt(0, bytes.data(), bytes.size()) != bytes.size())
        throw FileError(f.path() + ": read cut short");
    return bytes;
}

}  // namespace

MemImage MemFile::parse(const std::string& bytes, const std::string& path) {
    // Even a file with no variables holds its end mark: an empty file was
    // cut short (a full disk, a copy that failed), not saved empty.
    if (bytes.empty())
        throw FileError(path + ": empty memory file (0 bytes): the values it held are lost. " + kRestoreAdvice);
    MemImage img;
    img.size = static_cast<int64_t>(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) {
        if (static_cast<unsigned char>(bytes[pos]) == kEnd) {
            img.endOffset = static_cast<int64_t>(pos);
            img.trailing = static_cast<int64_t>(bytes.size() - pos - 1);
            return img;
        }
        int64_t at = static_cast<int64_t>(pos);
        if (bytes.size() - pos < kHeader) damaged(path, at, "variable header cut short");
        const auto* h = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
        MemEntry e;
        e.offset = at;
        size_t n = 0;
        while (n < 11 && h[n] != 0) ++n;
        e.name.assign(reinterpret_cast<const char*>(h), n);
        if (e.name.empty()) damaged(path, at, "variable without a name");
        e.typeByte = h[11];
        e.byte16 = h[16];
        e.byte17 = h[17];
        size_t length = 0;
        switch (e.type()) {
        case 'C': length = static_cast<size_t>(e.byte16 | e.byte17 << 8); break;
        case 'N':
        case 'D': length = 8; break;
        case 'L': length = 1; break;
        default: {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", e.typeByte);
            damaged(path, at, "variable " + e.name + " has unknown type " + hex);
        }
        }
        if (e.type() == 'C' && length == 0) damaged(path, at, "text variable " + e.name + " of length 0");
        pos += kHeader;
        if (bytes.size() - pos < length)
            damaged(path, at, "data of " + e.name + " (" + std::to_string(length) + " bytes) runs past the end");
        e.data = bytes.substr(pos, length);
        pos += length;
        img.entries.push_back(std::move(e));
    }
    return img;  // no 0x1A: tolerated, reported by endOffset == -1
}

MemImage MemFile::read(const std::string& path) {
    OsFile f = OsFile::open(path, Share::Shared, /*readOnly=*/true);
    return parse(readAll(f), path);
}

Value MemFile::decode(const MemEntry& e, const std::string& path) {
    switch (e.type()) {
    case 'C': return Value(e.data.substr(0, e.data.size() - 1));  // without the NUL
    case 'L': return Value(e.data[0] != 0);
    case 'N': {
        double v = readDouble(e.data);
        int decimals = std::min<int>(e.byte17, Decimal::kMaxScale);
        try {
            return Value(Decimal::fromDouble(v, decimals));
        } catch (const std::exception&) {
            damaged(path, e.offset, "number " + e.name + " is not a finite number in range");
        }
    }
    case 'D': {
        double v = readDouble(e.data);
        if (!(v >= 0 && v < 5373484.0) || v != std::floor(v))
            damaged(path, e.offset, "date " + e.name + " is not a day number");
        return Value(Date::fromJulian(static_cast<int32_t>(v)));
    }
    }
    damaged(path, e.offset, "variable " + e.name + " has an unknown type");
}

MemEntry MemFile::encode(std::string_view name, const Value& value) {
    MemEntry e;
    e.name = std::string(name);
    for (char& c : e.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (e.name.empty() || e.name.size() > 10)
        throw DataError("variable name \"" + e.name + "\" does not fit a memory file (1 to 10 characters)");
    e.typeByte = static_cast<unsigned char>(value.type() | 0x80);
    switch (value.type()) {
    case 'C': {
        const std::string& text = value.text();
        if (text.size() >= 0xFFFF) throw DataError(e.name + ": text too long for a memory file");
        e.data = text + '\0';
        e.byte16 = static_cast<unsigned char>(e.data.size());
        e.byte17 = static_cast<unsigned char>(e.data.size() >> 8);
        break;
    }
    case 'N': {
        Decimal d = value.number();
        e.data = writeDouble(d.toDouble());
        e.byte16 = static_cast<unsigned char>(d.scale() > 0 ? 10 + d.scale() + 1 : 10);
        e.byte17 = static_cast<unsigned char>(d.scale());
        break;
    }
    case 'D':
        e.data = writeDouble(static_cast<double>(value.date().julian()));
        e.byte16 = 1;
        break;
    case 'L':
        e.data = std::string(1, value.logical() ? '\1' : '\0');
        e.byte16 = 1;
        break;
    }
    return e;
}

std::string MemFile::serialize(const std::vector<MemEntry>& entries) {
    std::string out;
    for (const MemEntry& e : entries) {
        char h[kHeader] = {};
        std::memcpy(h, e.name.data(), std::min<size_t>(e.name.size(), 10));
        h[11] = static_cast<char>(e.typeByte);
        h[16] = static_cast<char>(e.byte16);
        h[17] = static_cast<char>(e.byte17);
        out.append(h, kHeader);
        out += e.data;
    }
    out += static_cast<char>(kEnd);
    return out;
}

void MemFile::restore(const std::string& path, Variables& into) {
    MemImage img = read(path);
    // Decode everything first: a damaged file changes no variable.
    std::vector<std::pair<std::string, Value>> values;
    for (const MemEntry& e : img.entries) values.emplace_back(e.name, decode(e, path));
    for (auto& [name, value] : values) into.set(name, std::move(value));
}

void MemFile::save(const std::string& path, const Variables& from, std::string_view mask) {
    std::vector<MemEntry> entries;
    for (const std::string& name : from.names(mask)) entries.push_back(encode(name, from.get(name)));
    std::string bytes = serialize(entries);
    // The old file stays whole until the new one is complete on disk: it is
    // written beside it and renamed over it, under the old file's exclusive
    // lock (which also refuses the save while another process restores).
    OsFile old;
    if (::access(path.c_str(), F_OK) == 0) old = OsFile::open(path, Share::Exclusive);
    std::string temp = path + ".new";
    try {
        OsFile f = OsFile::create(temp);
        f.writeAt(0, bytes.data(), bytes.size());
        f.sync();
    } catch (...) {
        std::remove(temp.c_str());
        throw;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        throw FileError(path + ": cannot replace the file: " + std::strerror(errno));
    }
}

}  // namespace xb
