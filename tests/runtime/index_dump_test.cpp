// Index dumps against the reference dumps: the reference indexes read by
// our code, and indexes that we build (what `xbtool index` runs) over
// copies of the reference tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "runtime/key_expr.h"
#include "runtime/table_index.h"
#include "tests/runtime/ntx_support.h"
#include "tools/dump.h"

namespace {

using xbtest::TestFolder;

struct IndexCase {
    const char* table;
    const char* index;
    const char* expression;  // for the rebuild
    const char* dump;
};
// Shown by its index, not by the bytes of its pointers.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.index; }

const IndexCase kCases[] = {
    {"SOCTEXTO", "SOCTEXTO.NDX", "CLAVE", "SOCTEXTO.dump.txt"},
    {"SOCEMPRE", "SOCEMPRE.NDX", "NUMERO", "SOCEMPRE.dump.txt"},
    {"SOCCARAC", "SOCCARAC.NDX", "str(EMPRESA)+APARTADO", "SOCCARAC.dump.txt"},
    {"SOCCARAC", "SOCCARAC3.NDX", "str(EMPRESA,3)+APARTADO", "SOCCARAC3.dump.txt"},
    {"SOCDATOS", "SOCDATOS.NDX", "str(EMPRESA)+APARTADO", "SOCDATOS.dump.txt"},
    {"SOCCARAC_MID", "SOCCARAC_MID.NDX", "str(EMPRESA)+APARTADO", "SOCCARAC_MID.dump.txt"},
    {"SOCCARAC_MID", "SOCCARAC_MIDB.NDX", "str(EMPRESA)+APARTADO", "SOCCARAC_MIDB.dump.txt"},
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string dump(const std::string& dir, const IndexCase& c) {
    std::ostringstream out;
    xbtool::dumpTable(out, dir, c.table);
    xbtool::dumpIndex(out, dir, c.table, c.index);
    return out.str();
}

void build(const std::string& dir, const std::string& table, const std::string& index, const std::string& expr) {
    xb::Table t = xb::Table::open(xbtool::tablePath(dir, table), xb::Share::Shared, true);
    xb::indexTable(t, dir + "/" + index, expr);
}

class IndexDump : public ::testing::TestWithParam<IndexCase> {};

TEST_P(IndexDump, ReferenceIndexDumpsAsTheReference) {
    const IndexCase& c = GetParam();
    EXPECT_EQ(dump(XB_FIXTURES, c), xbtest::readFile(xbtest::fixture(c.dump)));
}

// The lines in which two correct index writers may differ.
bool layoutDependent(const std::string& line, bool inIndex) {
    for (const char* prefix : {"ntx.raw.version", "ntx.raw.root", "ntx.raw.nextfree"})
        if (line.rfind(prefix, 0) == 0) return true;
    return inIndex && line.rfind("file.size", 0) == 0;
}

TEST_P(IndexDump, OurRebuildDumpsAsTheReference) {
    const IndexCase& c = GetParam();
    TestFolder dir;
    std::filesystem::copy_file(xbtest::fixture(std::string(c.table) + ".DBF"), dir.file(std::string(c.table) + ".DBF"));
    build(dir.path().string(), c.table, c.index, c.expression);
    std::vector<std::string> ours = lines(dump(dir.path().string(), c));
    // An index kept up to date record by record may order equal keys
    // differently from a rebuild; the rebuilt reference is what we match.
    std::string reference = c.dump;
    if (reference == "SOCCARAC_MID.dump.txt") reference = "SOCCARAC_MIDB.dump.txt";
    std::vector<std::string> theirs = lines(xbtest::readFile(xbtest::fixture(reference)));
    ASSERT_EQ(ours.size(), theirs.size());
    bool inIndex = false;
    for (size_t i = 0; i < ours.size(); ++i) {
        inIndex = inIndex || theirs[i].rfind("== INDEX", 0) == 0;
        if (theirs[i].rfind("== INDEX", 0) == 0 || theirs[i].rfind("runtime.ordname", 0) == 0) continue;  // file name
        if (layoutDependent(theirs[i], inIndex)) continue;
        EXPECT_EQ(ours[i], theirs[i]) << "line " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, IndexDump, ::testing::ValuesIn(kCases), [](const auto& instance) {
    std::string n = instance.param.index;
    return n.substr(0, n.find('.'));
});

TEST(IndexBuildTool, RefusesAnExpressionItCannotEvaluate) {
    TestFolder dir;
    std::filesystem::copy_file(xbtest::fixture("SOCTEXTO.DBF"), dir.file("SOCTEXTO.DBF"));
    EXPECT_THROW(build(dir.path().string(), "SOCTEXTO", "X.NDX", "UPPER(CLAVE)"), xb::KeyExprError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("X.NDX")));
}

}  // namespace
