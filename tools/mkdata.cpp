// mkdata SOURCE_DIR OUT_DIR: turns the readable sources in data/ into the
// files that ship with the program: the texts table SOCTEXTO.DBF, the empty
// data tables SOCEMPRE, SOCCARAC, SOCDATOS with their .RES copies, and the
// settings file SOCMEMOR.RES.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/cp850.h"
#include "runtime/date.h"
#include "runtime/dbf.h"
#include "runtime/memfile.h"
#include "runtime/number.h"
#include "runtime/text.h"
#include "runtime/variables.h"
#include "store/tables.h"

namespace fs = std::filesystem;

namespace {

// The message reads file:line: what, with line numbers counted from 1.
struct SourceError : std::runtime_error {
    SourceError(const fs::path& file, int line, const std::string& what)
        : std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + what) {}
};

// A trailing CR is dropped, so sources with CRLF line ends read the same as LF ones.
std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// UTF-8 source text to CP850, refusing characters the code page lacks.
std::string toCp850(const std::string& utf8, const fs::path& file, int line) {
    std::string cp = xb::fromUtf8(utf8);
    // The round trip is the test: a character that fromUtf8 cannot map does not come back the
    // same.
    if (xb::toUtf8(cp) != utf8) throw SourceError(file, line, "character outside code page 850");
    return cp;
}

// A quoted value: "text" with \\, \" and \xHH escapes, then an optional
// /WIDTH that pads it with blanks.
std::string quotedValue(const std::string& text, const fs::path& file, int line) {
    if (text.empty() || text[0] != '"') throw SourceError(file, line, "expected a quoted value");
    std::string utf8;
    size_t i = 1;
    // The loop stops at the first quote that has no backslash before it.
    for (; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] != '\\') {
            utf8 += text[i];
            continue;
        }
        // A backslash at the very end leaves i at the end of the text, which the check below
        // reports as unterminated.
        if (++i >= text.size()) break;
        // \x takes the next two characters as hex, so \x41 adds A. It is used only when a
        // character follows those two digits; otherwise the x is kept as a literal character.
        if (text[i] == 'x' && i + 2 < text.size()) {
            utf8 += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            utf8 += text[i];
        }
    }
    // Reaching the end without a closing quote is an error.
    if (i >= text.size()) throw SourceError(file, line, "unterminated quoted value");
    std::string value = toCp850(utf8, file, line);
    std::string rest = xb::trim(text.substr(i + 1));
    if (!rest.empty()) {
        if (rest[0] != '/') throw SourceError(file, line, "unexpected text after the value");
        // The number after / is the width passed to padRight; "AB" /5 asks for "AB" followed by
        // three blanks.
        value = xb::padRight(value, std::stoi(rest.substr(1)));
    }
    return value;
}

// Each line that is not blank and not a # comment reads NAME TYPE VALUE, with type C, N, D or L.
// All of them are saved together as SOCMEMOR.RES, so an error in any line means no file is
// written.
void writeSettings(const fs::path& source, const fs::path& out) {
    xb::Variables vars;
    auto lines = readLines(source);
    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n + 1);
        std::string line = xb::trim(lines[n]);
        if (line.empty() || line[0] == '#') continue;
        size_t nameEnd = line.find(' ');
        if (nameEnd == std::string::npos) throw SourceError(source, lineNo, "expected NAME TYPE VALUE");
        std::string name = line.substr(0, nameEnd);
        std::string rest = xb::trimLeft(line.substr(nameEnd));
        char type = rest.empty() ? '?' : rest[0];
        std::string value = xb::trim(rest.substr(1));
        switch (type) {
            case 'C': vars.set(name, xb::Value(quotedValue(value, source, lineNo))); break;
            case 'N': {
                auto number = xb::Decimal::parse(value);
                if (!number) throw SourceError(source, lineNo, "not a number: " + value);
                vars.set(name, xb::Value(*number));
                break;
            }
            case 'D': vars.set(name, xb::Value(xb::stod(value))); break;
            // Only the exact text .T. is true, and any other value is false.
            case 'L': vars.set(name, xb::Value(value == ".T.")); break;
            default: throw SourceError(source, lineNo, "unknown type");
        }
    }
    xb::MemFile::save((out / "SOCMEMOR.RES").string(), vars);
}

// Appends the records of one texts source file.
void appendTexts(const fs::path& source, xb::Table& table) {
    // The text's width limit is the length of the second schema field, the one setText(2) fills.
    const int width = table.schema()[1].length;
    std::string key;
    auto lines = readLines(source);
    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n + 1);
        const std::string& line = lines[n];
        // Lines that start with # are comments.
        if (line.rfind("#", 0) == 0) continue;
        // An @@ line sets the key used for every text line that follows, until the next @@ line.
        if (line.rfind("@@", 0) == 0) {
            std::string quoted = xb::trim(line.substr(2));
            key = quotedValue(quoted, source, lineNo);
            // Checked after the CP850 conversion and any /WIDTH padding.
            if (key.size() != 2) throw SourceError(source, lineNo, "a key has two characters");
            continue;
        }
        if (key.empty()) throw SourceError(source, lineNo, "text before the first @@ key");
        // A leading \# keeps a literal # and drops the backslash. Blank lines are not skipped, so
        // they become records with empty text.
        std::string text = toCp850(line.rfind("\\#", 0) == 0 ? line.substr(1) : line, source, lineNo);
        // The width is checked in CP850 bytes, not in UTF-8 bytes.
        if (static_cast<int>(text.size()) > width)
            throw SourceError(source, lineNo, "line longer than " + std::to_string(width));
        xb::Record record = table.blankRecord();
        record.setText(1, key);
        record.setText(2, text);
        // A return of 0 means the record was not appended.
        if (table.append(record) == 0) throw xb::FileError(table.path() + ": cannot append");
    }
}

// Every texts/*.txt source in name order; within a key the records keep
// the order of the files and lines.
void writeTexts(const fs::path& sources, const fs::path& out) {
    const tav::TableDef& def = tav::tableDef(tav::kAreaTexto);
    xb::Table table = xb::Table::create((out / def.file).string(), def.schema);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(sources))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    // Sorted by path, so the record order does not depend on the order in which the directory is
    // listed.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) appendTexts(file, table);
    table.close();
}

void writeEmptyTables(const fs::path& out) {
    for (const tav::TableDef& def : tav::permanentTables()) {
        // Tables whose spare name is empty are skipped. Each of the others gets an empty data file
        // and an empty copy under the spare name.
        if (!*def.spare) continue;
        xb::Table::create((out / def.file).string(), def.schema).close();
        xb::Table::create((out / def.spare).string(), def.schema).close();
    }
}

}  // namespace

// Exit status 2 means wrong usage, 1 means any failure, reported on stderr, and 0 means success.
// Settings, texts and empty tables are written in that order.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdata SOURCE_DIR OUT_DIR\n");
        return 2;
    }
    try {
        fs::path source = argv[1], out = argv[2];
        // Creates the output directory before anything is written into it.
        fs::create_directories(out);
        writeSettings(source / "settings.txt", out);
        writeTexts(source / "texts", out);
        writeEmptyTables(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdata: %s\n", e.what());
        return 1;
    }
    return 0;
}
