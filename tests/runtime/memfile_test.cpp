// Memory files and the variables store: values, additive restore, masks,
// damaged files and the share check.
#include "runtime/memfile.h"

#include <gtest/gtest.h>

#include "runtime/os_file.h"
#include "runtime/record.h"
#include "tests/runtime/test_folder.h"

namespace {

using xb::Date;
using xb::Decimal;
using xb::MemFile;
using xb::Value;
using xb::Variables;
using xbtest::TestFolder;

// Joins the XB_FIXTURES directory with a fixture file name.
std::string fixture(const std::string& name) { return std::string(XB_FIXTURES) + "/" + name; }

TEST(MemFile, RestoresFixtureValues) {
    Variables v;
    MemFile::restore(fixture("SOCMEMOR.MEM"), v);
    // The fixture holds 17 variables, and names are looked up in any case.
    EXPECT_EQ(v.size(), 17u);
    // Character values keep their trailing blanks.
    EXPECT_EQ(v.get("mmemdirwin").text(), "C:\\WINDOWS\\NOTEPAD" + std::string(21, ' '));
    EXPECT_EQ(v.get("MMEMAVISO").text(), "\x07");
    EXPECT_EQ(v.get("MMEMDISTRI").text(), "");
    EXPECT_EQ(v.get("MMEMPAGINA").number(), Decimal(66, 0));
    EXPECT_EQ(v.get("MMEMFECHA").date(), Date::fromYmd(2017, 12, 31));
    EXPECT_TRUE(v.get("MMEMLOGIC").logical());
    EXPECT_FALSE(v.has("OTRAVAR"));

    Variables lg;
    MemFile::restore(fixture("SOCMEMLG.MEM"), lg);
    EXPECT_EQ(lg.get("MMEMLARGO").text().size(), 300u);
    // Code page 850 bytes come back unchanged.
    EXPECT_EQ(lg.get("MMEMLARGO").text().substr(99, 3), "\xA4\xA5\xA0");
    EXPECT_EQ(lg.get("MMEMDECIM").number(), Decimal(12345, 2));
    // The number keeps the scale of its stored decimals.
    EXPECT_EQ(lg.get("MMEMDECIM").number().scale(), 2);
    EXPECT_EQ(lg.get("MMEMNEGAT").number(), Decimal(-42, 0));
    EXPECT_EQ(lg.get("MMEMCALC").number(), Decimal(250, 2));
    EXPECT_TRUE(lg.get("MMEMFVACIA").date().empty());
    EXPECT_FALSE(lg.get("MMEMFALSO").logical());
}

TEST(MemFile, RestoreIsAdditive) {
    Variables v;
    // Restore only adds or replaces, so variables not in the file survive.
    v.set("MMEMKEEP", Value("kept"));
    v.set("MMEMDOS", Value("-"));
    MemFile::restore(fixture("SOCMEMOR.MEM"), v);
    EXPECT_EQ(v.get("MMEMKEEP").text(), "kept");  // not in the file: still there
    EXPECT_EQ(v.get("MMEMDOS").text(), "+");      // in the file: replaced
}

TEST(MemFile, SaveTakesOnlyMaskedNamesAndRoundTrips) {
    TestFolder dir;
    Variables v;
    // The text holds a NUL and a byte above 0x7F, both of which must survive the round trip.
    v.set("MMEMTEXT", Value(std::string("a\0b\xA4", 4)));
    v.set("mmemnum", Value(Decimal(-123456, 4)));
    v.set("MMEMWHOLE", Value(Decimal(7, 0)));
    v.set("MMEMDATE", Value(Date::fromYmd(2000, 2, 29)));
    v.set("MMEMEMPTY", Value(Date()));
    v.set("MMEMTRUE", Value(true));
    v.set("OTHER", Value("left out"));
    std::string path = dir.file("T.MEM");
    // The mask matches in any case, so "mmemnum" is saved while "OTHER" is not, giving the 6
    // variables checked below.
    MemFile::save(path, v, "MMEM*");
    Variables back;
    MemFile::restore(path, back);
    EXPECT_FALSE(back.has("OTHER"));
    EXPECT_EQ(back.size(), 6u);
    for (const std::string& name : v.names("MMEM*")) EXPECT_EQ(back.get(name), v.get(name)) << name;
    EXPECT_EQ(back.get("MMEMNUM").number().scale(), 4);

    xb::MemImage img = MemFile::read(path);
    for (const xb::MemEntry& e : img.entries) {
        if (e.name == "MMEMNUM") {
            // For 4 decimals the stored byte is 10 + 4 + 1 = 15, and the next byte holds the
            // decimals.
            EXPECT_EQ(e.byte16, 15);  // 10 + decimals + 1
            EXPECT_EQ(e.byte17, 4);
        }
        // Every entry written by save has the high bit of its type byte set.
        EXPECT_TRUE(e.typeByte & 0x80) << e.name;
    }
}

TEST(MemFile, RefusesWhatItCannotStore) {
    TestFolder dir;
    Variables tooLongName;
    // An 11-character name is refused, as is a 70000-byte text below.
    tooLongName.set("MMEMELEVENX", Value("x"));
    EXPECT_THROW(MemFile::save(dir.file("A.MEM"), tooLongName), xb::DataError);
    Variables tooLongText;
    tooLongText.set("MMEMBIG", Value(std::string(70000, 'x')));
    EXPECT_THROW(MemFile::save(dir.file("B.MEM"), tooLongText), xb::DataError);
    // A refused save leaves an existing file as it was.
    Variables good;
    good.set("MMEMOK", Value("kept"));
    MemFile::save(dir.file("B.MEM"), good);
    good.set("MMEMBIG", Value(std::string(70000, 'x')));
    // The refused save must leave the earlier B.MEM intact, so restore finds only MMEMOK.
    EXPECT_THROW(MemFile::save(dir.file("B.MEM"), good), xb::DataError);
    Variables back;
    MemFile::restore(dir.file("B.MEM"), back);
    EXPECT_EQ(back.names(), std::vector<std::string>{"MMEMOK"});
}

TEST(MemFile, PlainTypeLettersAreReadToo) {
    TestFolder dir;
    std::vector<xb::MemEntry> entries = {MemFile::encode("A", Value("x")), MemFile::encode("B", Value(true))};
    // Clearing the high bit gives the plain type letters, which restore must still accept.
    for (auto& e : entries) e.typeByte &= 0x7F;
    xbtest::writeFile(dir.file("P.MEM"), MemFile::serialize(entries));
    Variables v;
    MemFile::restore(dir.file("P.MEM"), v);
    EXPECT_EQ(v.get("A").text(), "x");
    EXPECT_TRUE(v.get("B").logical());
}

TEST(MemFile, DamagedFilesAreReportedAndChangeNothing) {
    TestFolder dir;
    std::string good = xbtest::readFile(fixture("SOCMEMOR.MEM"));
    // Each damaged image is a copy of the good file with some bytes overwritten at a given offset.
    auto patch = [&](size_t at, std::string b) {
        std::string s = good;
        s.replace(at, b.size(), b);
        return s;
    };
    // These bytes replace the value of a date entry, which restore must reject as not a day
    // number.
    std::string nanDate = patch(316 + 32, std::string("\x00\x00\x00\x00\x00\x00\xF8\x7F", 8));
    const std::pair<std::string, const char*> cases[] = {
        {"", "empty memory file (0 bytes)"},
        {good.substr(0, 20), "header cut short"},
        {good.substr(0, 33), "runs past the end"},
        {patch(11, "\xC9"), "unknown type 0xC9"},
        {patch(0, std::string(1, '\0')), "without a name"},
        {patch(16, std::string("\xFF\xFF", 2)), "runs past the end"},
        {patch(16, std::string("\x00\x00", 2)), "length 0"},
        {nanDate, "not a day number"},
        {patch(141 + 32, std::string("\x00\x00\x00\x00\x00\x00\xF0\x7F", 8)), "not a finite number"},
    };
    // Each damaged file must raise a FileError whose message names the path and the cause and
    // advises the backup copy.
    for (const auto& [bytes, message] : cases) {
        std::string path = dir.file("BAD.MEM");
        xbtest::writeFile(path, bytes);
        Variables v;
        v.set("MMEMDOS", Value("-"));
        try {
            MemFile::restore(path, v);
            ADD_FAILURE() << message << ": restored";
        } catch (const xb::FileError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(path), std::string::npos) << msg;
            EXPECT_NE(msg.find(message), std::string::npos) << msg;
            EXPECT_NE(msg.find("backup copy"), std::string::npos) << "says what to do: " << msg;
        }
        // The store still holds only its earlier variable, so a failed restore changes nothing.
        EXPECT_EQ(v.size(), 1u);
        EXPECT_EQ(v.get("MMEMDOS").text(), "-");
    }
}

TEST(MemFile, SaveRefusedWhileAnotherHolderReadsIt) {
    TestFolder dir;
    std::string path = dir.file("S.MEM");
    Variables v;
    v.set("MMEMA", Value("1"));
    MemFile::save(path, v);
    // While this shared reader keeps the file open, save must fail and leave the old value.
    xb::OsFile reader = xb::OsFile::open(path, xb::Share::Shared, true);
    v.set("MMEMA", Value("2"));
    EXPECT_THROW(MemFile::save(path, v), xb::FileError);
    Variables unchanged;
    MemFile::restore(path, unchanged);
    EXPECT_EQ(unchanged.get("MMEMA").text(), "1");
    reader.close();
    // Once the reader is closed the same save goes through.
    MemFile::save(path, v);
    Variables back;
    MemFile::restore(path, back);
    EXPECT_EQ(back.get("MMEMA").text(), "2");
}

TEST(Variables, NamesAreCaseInsensitiveAndMasksMatch) {
    Variables v;
    // Names are stored in upper case whatever case they were set in.
    v.set("mmemColor", Value("+"));
    EXPECT_TRUE(v.has("MMEMCOLOR"));
    EXPECT_EQ(v.names(), std::vector<std::string>{"MMEMCOLOR"});
    // get of an unknown name throws rather than returning an empty value.
    EXPECT_THROW(v.get("NOPE"), std::out_of_range);
    // remove reports whether a variable was there, so the second call returns false.
    EXPECT_TRUE(v.remove("MmemColor"));
    EXPECT_FALSE(v.remove("MMEMCOLOR"));
    // "*" matches any run of characters, including none, and "?" exactly one; the whole name must
    // match, so "A*B" refuses "AXXBC", and an empty mask matches nothing here.
    const std::tuple<const char*, const char*, bool> masks[] = {
        {"MMEMDOS", "MMEM*", true},  {"MMEM", "MMEM*", true},   {"MMEDOS", "MMEM*", false},
        {"mmemdos", "MMEM*", true},  {"ABC", "*", true},        {"ABC", "A?C", true},
        {"ABC", "A?", false},        {"ABCABD", "*AB?", true},  {"ABC", "*X*", false},
        {"A", "", false},            {"AXXB", "A*B", true},     {"AXXBC", "A*B", false},
    };
    for (const auto& [name, mask, expected] : masks)
        EXPECT_EQ(xb::matchesMask(name, mask), expected) << name << " ~ " << mask;
}

}  // namespace
