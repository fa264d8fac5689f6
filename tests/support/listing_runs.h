#pragma once
// The set-ups a listing run makes before it calls its pages, for tests of
// listing pages: on screen (the pager waits for keys) or printed into a
// text file (the pager never waits), and the lines of that file.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "runtime/cp850.h"
#include "runtime/text.h"
#include "core/program.h"

namespace tav::testing {

inline void screenListing(Program& p) {
    p.setSetting("MMEMLASER", "-");
    p.MOPCION = "2";
    p.MLIN = 2;
    p.device.setDevice(xb::Device::Target::Console);
}

inline void textFileListing(Program& p, const std::filesystem::path& file) {
    p.setSetting("MMEMLASER", "+");
    p.setSetting("MMEMIMPWIN", "+");
    p.MOPCION = "3";
    p.MLIN = 0;
    p.device.setPrinterFile(file.string());
    p.device.setDevice(xb::Device::Target::Printer);
    p.device.setPrc(0, 0);
}

inline void endListing(Program& p) {
    p.device.closePrinter();
    p.device.setDevice(xb::Device::Target::Console);
}

// The lines of a listing file as UTF-8 (the file holds Latin-1 letters),
// without their line ends; the first line is the empty one before the
// first line advance.
inline std::vector<std::string> listingFileLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = bytes.find("\r\n", start);
        std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string utf8;
        for (unsigned char ch : line) {
            if (ch < 0x80) {
                utf8 += static_cast<char>(ch);
            } else {  // Latin-1 to UTF-8
                utf8 += static_cast<char>(0xC0 | (ch >> 6));
                utf8 += static_cast<char>(0x80 | (ch & 0x3F));
            }
        }
        lines.push_back(utf8);
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

// The figures of a shown line of a statement, by the column each starts
// at: an amount is written right-aligned in a field of 13 columns, so a
// figure is a word that ends at column 57 or later (the labels of figure
// lines end well before it).
inline std::map<int, std::string> figuresOf(const std::string& utf8) {
    const std::string line = xb::padRight(xb::fromUtf8(utf8), 80);
    std::map<int, std::string> figures;
    for (size_t i = 44; i < line.size();) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        const size_t end = line.find(' ', i);
        const size_t stop = end == std::string::npos ? line.size() : end;
        if (stop >= 57) figures[static_cast<int>(stop) - 13] = line.substr(i, stop - i);
        i = stop;
    }
    return figures;
}
inline std::string figureAt(const std::string& utf8, int col) {
    const auto figures = figuresOf(utf8);
    const auto found = figures.find(col);
    return found == figures.end() ? "" : found->second;
}

}  // namespace tav::testing
