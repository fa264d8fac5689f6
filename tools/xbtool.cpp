// xbtool: look inside DBF, NTX and MEM files, and build an index.
//
//   xbtool dump DIR TABLE [INDEXFILE]   table (and index) dump
//   xbtool dump FILE.MEM                memory-file dump
//   xbtool index DIR TABLE INDEXFILE KEYEXPR
//   xbtool check200 FILE                check a model 200 submission file
//
// The dumps are in the format of the reference dumps, so that the two can be
// compared with diff. Errors go to stderr with exit status 1; wrong usage
// gives status 2. check200 exits with 1 when the file is not sound.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/dump.h"
#include "tools/xbtool_check200.h"
#include "tools/xbtool_index.h"

namespace {

int usage() {
    std::cerr << "usage: xbtool dump DIR TABLE [INDEXFILE]\n"
                 "       xbtool dump FILE.MEM\n"
                 "       xbtool index DIR TABLE INDEXFILE KEYEXPR\n"
                 "       xbtool check200 FILE\n";
    return 2;
}

bool endsWithMem(const std::string& s) {
    if (s.size() < 4) return false;
    std::string ext = s.substr(s.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == ".MEM";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "dump" && endsWithMem(args[1])) {
            xbtool::dumpMem(std::cout, args[1]);
        } else if ((args.size() == 3 || args.size() == 4) && args[0] == "dump") {
            xbtool::dumpTable(std::cout, args[1], args[2]);
            if (args.size() == 4) xbtool::dumpIndex(std::cout, args[1], args[2], args[3]);
        } else if (args.size() == 5 && args[0] == "index") {
            xbtool::buildIndex(args[1], args[2], args[3], args[4]);
        } else if (args.size() == 2 && args[0] == "check200") {
            const bool sound = xbtool::check200(std::cout, args[1]);
            std::cout.flush();
            return sound ? 0 : 1;
        } else {
            return usage();
        }
        std::cout.flush();
        return std::cout ? 0 : 1;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "xbtool: " << e.what() << "\n";
        return 1;
    }
}
