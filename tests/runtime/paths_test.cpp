/*
 * Tests DosDrive, which maps DOS-style paths (drive letters, backslashes, "." and "..") onto a
 * host folder whose parent acts as the drive root. The fixture builds a temporary tree whose names
 * differ in case from the DOS spellings. So the tests show that lookup matches existing entries
 * regardless of case, that new components keep their DOS spelling, and that any path reaching
 * above the root throws PathError.
 */
#include "runtime/paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "runtime/cp850.h"

namespace {

namespace fs = std::filesystem;
using namespace xb::literals;

// A drive root with a working folder TAVI17 and a few files whose names
// differ in case from the names the program uses.
class DosDriveTest : public ::testing::Test {
protected:
    // mkdtemp fills in the XXXXXX in place, so tmpl then names the created folder. The ASSERT
    // stops the test before root_ is ever used empty.
    void SetUp() override {
        char tmpl[] = "/tmp/dosdrive-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        work_ = root_ / "TAVI17";
        fs::create_directories(work_ / "memorias");
        fs::create_directories(root_ / "tavi16");
        fs::create_directories(root_ / "año");
        touch(work_ / "socempre.dbf");
        touch(root_ / "tavi16" / "SocEmpre.dbf");
        // These case twins can only coexist on a case-sensitive host file system, and the
        // tie-breaking cases below depend on both being present.
        touch(work_ / "Datos.txt");
        touch(work_ / "DATOS.TXT");
        touch(work_ / "informe.txt");
        touch(work_ / "Informe.TXT");
    }
    void TearDown() override { fs::remove_all(root_); }
    static void touch(const fs::path& p) { std::ofstream(p) << "x"; }

    fs::path root_, work_;
};

TEST_F(DosDriveTest, MapsDosPathsOntoTheDrive) {
    const xb::DosDrive drive(work_);
    EXPECT_EQ(drive.workingFolder(), work_);
    EXPECT_EQ(drive.root(), root_);
    struct Case { std::string dos; fs::path host; };
    // Drive letters are ignored. A leading separator starts at the root, anything else starts at
    // the working folder, and trailing spaces on components are dropped. Among case variants the
    // exact spelling wins, otherwise the first in byte order, so "datos.txt" finds "DATOS.TXT"
    // because 'A' sorts before 'a'. The _cp strings are CP850 and map to the host names.
    const Case cases[] = {
        {"SOCEMPRE.DBF", work_ / "socempre.dbf"},
        {"socempre.DBF", work_ / "socempre.dbf"},
        {".\\SOCEMPRE.DBF", work_ / "socempre.dbf"},
        {"C:SOCEMPRE.DBF", work_ / "socempre.dbf"},
        {"\\TAVI16\\SOCEMPRE.DBF", root_ / "tavi16" / "SocEmpre.dbf"},
        {"C:\\TAVI16\\SOCEMPRE.DBF", root_ / "tavi16" / "SocEmpre.dbf"},
        {"d:\\Tavi16\\socempre.dbf", root_ / "tavi16" / "SocEmpre.dbf"},
        {"..\\TAVI16\\SOCMEMOR.MEM", root_ / "tavi16" / "SOCMEMOR.MEM"},
        {"\\AEAT\\200\\20017012.SOC", root_ / "AEAT" / "200" / "20017012.SOC"},
        {".\\MEMORIAS\\MEM17012.TXT", work_ / "memorias" / "MEM17012.TXT"},
        {".\\CERTIFIC\\CER17012.TXT", work_ / "CERTIFIC" / "CER17012.TXT"},
        {"/AEAT/200/", root_ / "AEAT" / "200"},
        {"\\AEAT\\..\\TAVI16\\.\\\\SOCEMPRE.DBF", root_ / "tavi16" / "SocEmpre.dbf"},
        {"\\", root_},
        {".", work_},
        {"..", root_},
        {"\\TAVI17\\SOCEMPRE.DBF", work_ / "socempre.dbf"},
        {"\\TAVI16  \\SOCMEMOR.MEM", root_ / "tavi16" / "SOCMEMOR.MEM"},
        {"\\        \\TAVI16\\SOCEMPRE.DBF  ", root_ / "tavi16" / "SocEmpre.dbf"},
        {".. \\TAVI16", root_ / "tavi16"},
        {"DATOS.TXT", work_ / "DATOS.TXT"},   // the exact name wins
        {"Datos.txt", work_ / "Datos.txt"},
        {"datos.txt", work_ / "DATOS.TXT"},   // else the first in byte order
        {"INFORME.TXT", work_ / "Informe.TXT"},
        {"\\AÑO\\X.TXT"_cp, root_ / "año" / "X.TXT"},
        {"\\NUEVO\\Ñ.TXT"_cp, root_ / "NUEVO" / "Ñ.TXT"},
    };
    for (const Case& c : cases) EXPECT_EQ(drive.resolve(c.dos), c.host) << c.dos;
    EXPECT_TRUE(drive.exists("\\tavi16\\SOCEMPRE.DBF"));
    EXPECT_FALSE(drive.exists("\\AEAT\\200\\20017012.SOC"));
}

TEST_F(DosDriveTest, NothingLeadsOutsideTheDriveRoot) {
    const xb::DosDrive drive(work_);
    // A ".." that would pass the root is refused even if later components come back inside, as are
    // empty strings and embedded NUL bytes. exists throws too instead of returning false.
    const std::string refused[] = {
        "..\\..\\etc\\passwd", "\\..\\x",        "C:\\..\\x",           ".\\..\\..\\x",
        "A\\..\\..\\..\\x",    "/../x",          "..\\TAVI17\\..\\..",  "",
        std::string("SOC\0.DBF", 8),              std::string("\0", 1),
    };
    for (const std::string& dos : refused) {
        EXPECT_THROW(drive.resolve(dos), xb::PathError) << dos;
        EXPECT_THROW(drive.exists(dos), xb::PathError) << dos;
    }
    try {
        drive.resolve("..\\..\\etc\\passwd");
        FAIL();
    } catch (const xb::PathError& e) {
        // The exception text must contain the DOS path as given.
        EXPECT_NE(std::string(e.what()).find("..\\..\\etc\\passwd"), std::string::npos);
    }
}

TEST_F(DosDriveTest, MakesMissingFoldersReusingExistingOnes) {
    const xb::DosDrive drive(work_ / "");  // a trailing separator is harmless
    EXPECT_EQ(drive.workingFolder(), work_);
    // makeFolders creates missing levels and returns the host path; "\\d2_2017" reuses the
    // existing D2_2017 instead of creating a second folder.
    EXPECT_EQ(drive.makeFolders("\\D2_2017\\012"), root_ / "D2_2017" / "012");
    EXPECT_TRUE(fs::is_directory(root_ / "D2_2017" / "012"));
    EXPECT_EQ(drive.makeFolders("\\d2_2017\\013"), root_ / "D2_2017" / "013");
    EXPECT_EQ(drive.makeFolders(".\\MEMORIAS"), work_ / "memorias");
    EXPECT_TRUE(drive.exists("\\D2_2017\\012"));
    EXPECT_THROW(drive.makeFolders("..\\..\\x"), xb::PathError);
}

TEST(DosDrive, RelativeWorkingFolderAndHostRoot) {
    // A relative working folder is resolved against the current directory; with "/" as the working
    // folder the root is "/" itself, so ".." is refused.
    const xb::DosDrive relative("some/where/TAVI17");
    EXPECT_EQ(relative.workingFolder(), fs::current_path() / "some" / "where" / "TAVI17");
    EXPECT_EQ(relative.root(), fs::current_path() / "some" / "where");

    const xb::DosDrive top("/");
    EXPECT_EQ(top.root(), fs::path("/"));
    EXPECT_THROW(top.resolve(".."), xb::PathError);
}

}  // namespace
