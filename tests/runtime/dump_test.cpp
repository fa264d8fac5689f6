// xbtool's dumps against the reference dumps: the fixtures themselves, and
// tables and memory files written by our runtime.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "runtime/dbf.h"
#include "runtime/memfile.h"
#include "tests/runtime/test_folder.h"
#include "tools/dump.h"
#include "tools/md5.h"

namespace {

using xbtest::TestFolder;

std::string fixtureDir() { return XB_FIXTURES; }
std::string fixture(const std::string& name) { return fixtureDir() + "/" + name; }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Lines that two correct writers may legitimately differ in.
bool mayDiffer(const std::string& line) {
    for (const char* prefix : {"dbf.lastupdate.bytes", "runtime.lastrec"})
        if (line.rfind(prefix, 0) == 0) return true;
    return false;
}

// The reference dump's table part (everything before "== INDEX").
std::vector<std::string> referenceTablePart(const std::string& dumpName) {
    std::vector<std::string> all = lines(xbtest::readFile(fixture(dumpName)));
    std::vector<std::string> out;
    for (const std::string& l : all) {
        if (l.rfind("== INDEX", 0) == 0) break;
        out.push_back(l);
    }
    return out;
}

void expectSameDump(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        if (mayDiffer(expected[i])) {
            EXPECT_EQ(actual[i].substr(0, 15), expected[i].substr(0, 15)) << "line " << i + 1;
            continue;
        }
        EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
    }
}

struct TableCase {
    const char* table;
    const char* dump;
};
// Tests are named, and the value printed, by the table: never by the bytes
// of the pointers, which change from run to run.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.table; }

class TableDump : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableDump, FixtureDumpEqualsReference) {
    std::ostringstream out;
    xbtool::dumpTable(out, fixtureDir(), GetParam().table);
    expectSameDump(referenceTablePart(GetParam().dump), lines(out.str()));
}

// A copy written record by record by our runtime dumps like the original.
TEST_P(TableDump, TableWrittenByUsDumpsLikeReference) {
    TestFolder dir;
    std::string name = std::string(GetParam().table) + ".DBF";
    xb::Table ref = xb::Table::open(fixture(name), xb::Share::Shared, true);
    EXPECT_EQ(ref.copyTo(dir.file(name), {}, /*includeDeleted=*/true), ref.recordCount());
    std::ostringstream out;
    xbtool::dumpTable(out, dir.path().string(), GetParam().table);
    expectSameDump(referenceTablePart(GetParam().dump), lines(out.str()));
}

// Appended record by record in shared mode: the file then ends without the
// end-of-file byte, which is all that may differ.
TEST_P(TableDump, TableAppendedSharedDumpsLikeReference) {
    TestFolder dir;
    std::string name = std::string(GetParam().table) + ".DBF";
    xb::Table ref = xb::Table::open(fixture(name), xb::Share::Shared, true);
    xb::Table::create(dir.file(name), ref.schema()).close();
    {
        xb::Table shared = xb::Table::open(dir.file(name), xb::Share::Shared);
        xb::Record r = ref.blankRecord();
        for (uint32_t recno = 1; recno <= ref.recordCount(); ++recno) {
            ref.read(recno, r);
            ASSERT_EQ(shared.append(xb::Record(shared.layout(), r.bytes())), recno);
        }
    }
    std::ostringstream out;
    xbtool::dumpTable(out, dir.path().string(), GetParam().table);
    std::vector<std::string> expected = referenceTablePart(GetParam().dump);
    std::vector<std::string> actual = lines(out.str());
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].rfind("dbf.after-records", 0) == 0) {
            EXPECT_EQ(actual[i], "dbf.after-records none");
        } else if (expected[i].rfind("file.size", 0) == 0) {
            EXPECT_EQ(actual[i], "file.size " + std::to_string(std::stoll(expected[i].substr(10)) - 1));
        } else if (!mayDiffer(expected[i])) {
            EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TableDump,
                         ::testing::Values(TableCase{"SOCTEXTO", "SOCTEXTO.dump.txt"},
                                           TableCase{"SOCEMPRE", "SOCEMPRE.dump.txt"},
                                           TableCase{"SOCCARAC", "SOCCARAC.dump.txt"},
                                           TableCase{"SOCDATOS", "SOCDATOS.dump.txt"},
                                           TableCase{"SOCCARAC_MID", "SOCCARAC_MID.dump.txt"}),
                         [](const auto& instance) { return std::string(instance.param.table); });

class MemDump : public ::testing::TestWithParam<const char*> {};

TEST_P(MemDump, FixtureDumpEqualsReference) {
    std::string name = GetParam();
    std::ostringstream out;
    xbtool::dumpMem(out, fixture(name + ".MEM"));
    EXPECT_EQ(lines(out.str()), lines(xbtest::readFile(fixture(name + ".dump.txt"))));
}

// Restored and saved again by us: every variable stored byte for byte as the
// reference stores it (the order of variables in a file is free), and the
// restored view identical.
TEST_P(MemDump, SavedByUsStoresEveryVariableLikeReference) {
    TestFolder dir;
    std::string name = GetParam();
    xb::Variables vars;
    vars.set("OTRAVAR", xb::Value("not saved"));
    xb::MemFile::restore(fixture(name + ".MEM"), vars);
    std::string ours = dir.file(name + ".MEM");
    xb::MemFile::save(ours, vars, "MMEM*");

    auto entries = [](const xb::MemImage& img) {
        std::map<std::string, std::string> byName;
        for (const xb::MemEntry& e : img.entries)
            byName[e.name] = std::string(1, static_cast<char>(e.typeByte)) + static_cast<char>(e.byte16) +
                             static_cast<char>(e.byte17) + e.data;
        return byName;
    };
    xb::MemImage ref = xb::MemFile::read(fixture(name + ".MEM"));
    xb::MemImage img = xb::MemFile::read(ours);
    EXPECT_EQ(entries(img), entries(ref));
    EXPECT_EQ(img.size, ref.size);
    EXPECT_EQ(img.endOffset, ref.endOffset);
    EXPECT_EQ(img.trailing, 0);

    std::ostringstream a, b;
    xbtool::dumpMem(a, ours);
    xbtool::dumpMem(b, fixture(name + ".MEM"));
    auto restoredPart = [](const std::string& text) {
        return text.substr(text.find("== RESTORED"));
    };
    EXPECT_EQ(restoredPart(a.str()), restoredPart(b.str()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MemDump, ::testing::Values("SOCMEMOR", "SOCMEMLG"));

TEST(Dump, QuoteEscapes) {
    EXPECT_EQ(xbtool::quote(std::string("a\\b\"c\x00\x7F\xA4 ~", 10)), "\"a\\\\b\\\"c\\x00\\x7F\\xA4 ~\"");
}

TEST(Dump, DamagedTableIsReportedNotDumped) {
    TestFolder dir;
    xbtest::writeFile(dir.file("BAD.DBF"), std::string(40, '\x03'));
    std::ostringstream out;
    EXPECT_THROW(xbtool::dumpTable(out, dir.path().string(), "BAD"), xb::FileError);
}

TEST(Md5, KnownDigests) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},  // padding boundaries
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
    };
    for (const auto& [input, digest] : cases) {
        EXPECT_EQ(xbtool::md5Hex(input), digest) << input;
    }
    // One update or many small ones give the same digest.
    for (size_t n : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 1000u}) {
        std::string s(n, 'q');
        xbtool::Md5 split;
        for (char c : s) split.update(std::string_view(&c, 1));
        EXPECT_EQ(split.hexDigest(), xbtool::md5Hex(s)) << n;
    }
}

}  // namespace
