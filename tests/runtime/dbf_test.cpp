// Table: the reference layout, field storage rules, damaged headers, zap,
// copy and append between tables.
#include "runtime/dbf.h"

#include <gtest/gtest.h>

#include "tests/runtime/test_folder.h"

namespace {

using xb::DataError;
using xb::Field;
using xb::FileError;
using xb::Record;
using xb::Schema;
using xb::Share;
using xb::Table;
using xbtest::TestFolder;

std::string fixture(const std::string& name) { return std::string(XB_FIXTURES) + "/" + name; }

Schema sampleSchema() {
    return {{"NAME", 'C', 10, 0, 0}, {"AMOUNT", 'N', 12, 2, 0}, {"WHEN", 'D', 8, 0, 0},
            {"FLAG", 'L', 1, 0, 0}, {"NUMBER", 'N', 3, 0, 0}};
}

// Writes every fixture table again through the typed setters and compares
// the whole file with the reference: header (except the update date),
// records and the end-of-file byte.
class ReferenceLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceLayout, RewrittenTableEqualsFixture) {
    TestFolder dir;
    std::string name = GetParam();
    Table ref = Table::open(fixture(name), Share::Shared, /*readOnly=*/true);
    Schema schema;
    for (const Field& f : ref.schema()) schema.push_back({f.name, f.type, f.length, f.decimals, 0});
    Table ours = Table::create(dir.file(name), schema);
    for (uint32_t recno = 1; recno <= ref.recordCount(); ++recno) {
        Record in = ref.read(recno);
        Record out = ours.blankRecord();
        for (int i = 1; i <= ref.fieldCount(); ++i) {
            const Field& f = in.field(i);
            bool blank = in.rawView(i).find_first_not_of(' ') == std::string_view::npos;
            switch (f.type) {
            case 'N':
                if (!blank) out.setScaled(i, in.scaled(i), f.decimals);  // never-written fields stay blank
                break;
            case 'D': out.setDateText(i, in.dateText(i)); break;
            case 'L': out.setLogical(i, in.logical(i)); break;
            default: out.setText(i, in.text(i)); break;
            }
        }
        out.setDeleted(in.deleted());
        ASSERT_EQ(ours.append(out), recno);
    }
    ours.close();
    std::string expected = xbtest::readFile(fixture(name));
    std::string actual = xbtest::readFile(dir.file(name));
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_EQ(actual.substr(0, 1), expected.substr(0, 1));
    EXPECT_EQ(actual.substr(4), expected.substr(4));  // bytes 1-3: date of the last write
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReferenceLayout,
                         ::testing::Values("SOCTEXTO.DBF", "SOCEMPRE.DBF", "SOCCARAC.DBF", "SOCDATOS.DBF",
                                           "SOCCARAC_MID.DBF"));

TEST(Table, ReadsFixtureFieldsTyped) {
    Table t = Table::open(fixture("SOCDATOS.DBF"), Share::Shared, true);
    EXPECT_EQ(t.recordCount(), 55u);
    EXPECT_EQ(t.headerLength(), 2338);
    EXPECT_EQ(t.recordLength(), 846);
    Record r = t.read(1);
    EXPECT_EQ(r.scaled(r.requireField("D01")), -999999999);
    EXPECT_DOUBLE_EQ(r.number(r.requireField("d02")), 99999999.99);
    EXPECT_EQ(r.text(r.requireField("APARTADO")), "B ");
    Record blank = t.read(7);
    EXPECT_EQ(blank.number(blank.requireField("D02")), 0.0);  // never written: all spaces
    EXPECT_TRUE(t.isDeleted(9));
    EXPECT_FALSE(t.isDeleted(8));
    EXPECT_THROW(t.read(56), FileError);
    EXPECT_THROW(t.read(0), FileError);

    Table e = Table::open(fixture("SOCEMPRE.DBF"), Share::Shared, true);
    Record company5 = e.read(9);
    EXPECT_EQ(company5.dateText(company5.requireField("PERINI")), "        ");
    EXPECT_EQ(e.read(1).dateText(7), "20160101");
}

struct NumberCase {
    double value;
    int length, decimals;
    const char* stored;  // nullptr: refused with "data width"
};

TEST(Record, NumericStorageRules) {
    const NumberCase cases[] = {
        {-9999999.99, 12, 2, " -9999999.99"}, {99999999.99, 12, 2, " 99999999.99"},
        {0, 12, 2, "        0.00"},           {-99999999.99, 12, 2, "-99999999.99"},
        {0.01, 12, 2, "        0.01"},        {-0.01, 12, 2, "       -0.01"},
        {1.005, 12, 2, "        1.01"},       {2.675, 12, 2, "        2.68"},
        {-1.005, 12, 2, "       -1.01"},      {0.125, 12, 2, "        0.13"},
        {1234567.891, 12, 2, "  1234567.89"}, {-0.004, 12, 2, "        0.00"},
        {12345, 12, 2, "    12345.00"},       {0.5, 12, 2, "        0.50"},
        {0.5, 3, 0, "  1"},                   {-0.5, 3, 0, " -1"},
        {998, 3, 0, "998"},                   {-12.5, 6, 2, "-12.50"},
        {-0.4, 3, 0, "  0"},                  {1e-300, 5, 2, " 0.00"},
        {1000, 3, 0, nullptr},                {-100, 3, 0, nullptr},
        {1000000000, 12, 2, nullptr},          {-999999999.99, 12, 2, nullptr},
        {1e300, 20, 0, nullptr},              {999.995, 6, 2, nullptr},
    };
    for (const NumberCase& c : cases) {
        auto layout = std::make_shared<xb::RecordLayout>();
        layout->fields = {{"X", 'N', c.length, c.decimals, 1}};
        layout->recordLength = 1 + c.length;
        Record r(layout);
        if (!c.stored) {
            try {
                r.setNumber(1, c.value);
                ADD_FAILURE() << c.value << " was stored as \"" << r.raw(1) << "\"";
            } catch (const xb::DataWidthError& e) {
                EXPECT_NE(std::string(e.what()).find("data width"), std::string::npos) << e.what();
            }
            continue;
        }
        r.setNumber(1, c.value);
        EXPECT_EQ(r.raw(1), c.stored) << c.value;
        EXPECT_EQ(xb::formatScaled(r.scaled(1), c.decimals, c.length, c.decimals), c.stored);
    }
}

TEST(Record, TextDateLogicalAndTypeChecks) {
    TestFolder dir;
    Table t = Table::create(dir.file("T.DBF"), sampleSchema());
    Record r = t.blankRecord();
    EXPECT_EQ(r.bytes(), std::string(static_cast<size_t>(t.recordLength()), ' '));
    r.setText(1, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(r.text(1), "ABCDEFGHIJ");
    r.setText(1, "\xA4\xA5");
    EXPECT_EQ(r.text(1), "\xA4\xA5        ");
    r.setDateText(3, "20171231");
    EXPECT_EQ(r.dateText(3), "20171231");
    r.setDateText(3, "");
    EXPECT_EQ(r.dateText(3), "        ");
    EXPECT_THROW(r.setDateText(3, "2017-1-1"), DataError);
    EXPECT_FALSE(r.logical(4));
    r.setLogical(4, true);
    EXPECT_EQ(r.raw(4), "T");
    EXPECT_TRUE(r.logical(4));
    EXPECT_THROW(r.setNumber(1, 1.0), DataError);
    EXPECT_THROW(r.setLogical(2, true), DataError);
    EXPECT_THROW(r.field(6), DataError);
    EXPECT_THROW(r.requireField("NOPE"), DataError);
    EXPECT_EQ(r.fieldNo("amount"), 2);
}

TEST(Table, CreateRefusesBadFieldLists) {
    TestFolder dir;
    const Schema bad[] = {
        {},
        {{"1ABC", 'C', 2, 0, 0}},
        {{"ELEVENCHARS", 'C', 2, 0, 0}},
        {{"A", 'C', 0, 0, 0}},
        {{"A", 'N', 5, 4, 0}},
        {{"A", 'M', 10, 0, 0}},
        {{"A", 'C', 2, 0, 0}, {"a", 'N', 3, 0, 0}},
    };
    for (const Schema& s : bad) EXPECT_THROW(Table::create(dir.file("BAD.DBF"), s), DataError);
}

TEST(Table, WriteDeleteRecallAndReopen) {
    TestFolder dir;
    std::string path = dir.file("T.DBF");
    {
        Table t = Table::create(path, sampleSchema());
        for (int i = 0; i < 3; ++i) {
            Record r = t.blankRecord();
            r.setText(1, "REC" + std::to_string(i + 1));
            r.setNumber(2, i * 1.5);
            ASSERT_EQ(t.append(r), static_cast<uint32_t>(i + 1));
        }
        Record r = t.read(2);
        r.setNumber(5, -12);
        t.write(2, r);
        t.setDeleted(3, true);
        EXPECT_THROW(t.write(4, r), FileError);
    }
    Table t = Table::open(path, Share::Exclusive);
    EXPECT_EQ(t.recordCount(), 3u);
    EXPECT_EQ(t.read(2).raw(5), "-12");
    EXPECT_TRUE(t.isDeleted(3));
    t.setDeleted(3, false);
    EXPECT_FALSE(t.read(3).deleted());
    std::string bytes = xbtest::readFile(path);
    EXPECT_EQ(bytes.back(), '\x1A');
    EXPECT_EQ(bytes.size(), static_cast<size_t>(t.headerLength() + 3 * t.recordLength() + 1));
}

// Exclusive appends are gathered before they are written: records still in
// the buffer and records already written read, change and persist alike.
TEST(Table, ExclusiveAppendsReadChangeAndPersist) {
    TestFolder dir;
    std::string path = dir.file("T.DBF");
    constexpr uint32_t kRecords = 5000;  // several buffer loads of 35-byte records
    {
        Table t = Table::create(path, sampleSchema());
        Record r = t.blankRecord();
        for (uint32_t i = 1; i <= kRecords; ++i) {
            r.setScaled(5, i % 1000, 0);
            r.setText(1, "R" + std::to_string(i));
            ASSERT_EQ(t.append(r), i);
            if (i % 997 == 0) {  // at once, while it may still be buffered
                EXPECT_EQ(t.read(i).text(1), r.text(1));
                t.setDeleted(i, true);
                EXPECT_TRUE(t.isDeleted(i));
            }
        }
        Record first = t.read(1);
        first.setText(1, "FIRST");
        t.write(1, first);
        Record last = t.read(kRecords);
        last.setText(1, "LAST");
        t.write(kRecords, last);
        // Slices across what is written and what is still buffered.
        std::string slice(static_cast<size_t>(t.recordLength()) * kRecords, '\0');
        ASSERT_EQ(t.readRecords(1, kRecords, slice.data()), kRecords);
        for (uint32_t i = 1; i <= kRecords; i += 499)
            ASSERT_EQ(slice.substr((i - 1) * 35, 35), t.read(i).bytes()) << i;
        EXPECT_EQ(t.readRecords(kRecords, 5, slice.data()), 1u);
    }
    Table t = Table::open(path, Share::Shared, true);
    ASSERT_EQ(t.recordCount(), kRecords);
    EXPECT_EQ(t.read(1).text(1), "FIRST     ");
    EXPECT_EQ(t.read(kRecords).text(1), "LAST      ");
    for (uint32_t i = 2; i < kRecords; ++i) {
        Record r = t.read(i);
        ASSERT_EQ(r.text(1), ("R" + std::to_string(i)) + std::string(9 - std::to_string(i).size(), ' '));
        ASSERT_EQ(r.deleted(), i % 997 == 0) << i;
    }
    std::string bytes = xbtest::readFile(path);
    EXPECT_EQ(bytes.size(), static_cast<size_t>(t.headerLength()) + kRecords * 35 + 1);
    EXPECT_EQ(bytes.back(), '\x1A');
}

TEST(Table, ReadOnlyRefusesWrites) {
    TestFolder dir;
    std::string path = dir.file("T.DBF");
    EXPECT_EQ(Table::create(path, sampleSchema()).appendBlank(), 1u);
    Table t = Table::open(path, Share::Shared, true);
    EXPECT_THROW((void)t.appendBlank(), FileError);
    EXPECT_THROW(t.setDeleted(1, true), FileError);
    EXPECT_THROW(t.write(1, t.read(1)), FileError);
    try {
        (void)t.lockRecord(1);
        ADD_FAILURE() << "locked a record of a read-only table";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)t.lockFile(), FileError);
}

TEST(Table, ZapOnlyExclusive) {
    TestFolder dir;
    std::string path = dir.file("T.DBF");
    {
        Table t = Table::create(path, sampleSchema());
        EXPECT_EQ(t.appendBlank(), 1u);
        EXPECT_EQ(t.appendBlank(), 2u);
    }
    {
        Table shared = Table::open(path, Share::Shared);
        EXPECT_THROW(shared.zap(), FileError);
    }
    Table t = Table::open(path, Share::Exclusive);
    t.zap();
    EXPECT_EQ(t.recordCount(), 0u);
    EXPECT_EQ(t.appendBlank(), 1u);
    t.close();
    EXPECT_EQ(xbtest::readFile(path).size(), static_cast<size_t>(32 + 5 * 32 + 2 + 35 + 1));
}

TEST(Table, ExclusiveOpenRespectsShareCheck) {
    TestFolder dir;
    std::string path = dir.file("T.DBF");
    Table::create(path, sampleSchema()).close();
    Table shared = Table::open(path, Share::Shared);
    try {
        Table::open(path, Share::Exclusive);
        ADD_FAILURE() << "exclusive open succeeded while the table is open";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
    EXPECT_NO_THROW(Table::open(path, Share::Shared));
}

TEST(Table, SharedCountFollowsFileSize) {
    TestFolder dir;
    std::string path = dir.file("T.DBF");
    Table::create(path, sampleSchema()).close();
    Table a = Table::open(path, Share::Shared);
    Table b = Table::open(path, Share::Shared);
    EXPECT_EQ(a.append(a.blankRecord()), 1u);
    EXPECT_EQ(b.recordCount(), 1u);
    EXPECT_EQ(b.appendBlank(), 2u);
    EXPECT_EQ(a.recordCount(), 2u);
    // A shared append leaves no end-of-file byte; the header count is kept.
    std::string bytes = xbtest::readFile(path);
    EXPECT_EQ(bytes.size(), static_cast<size_t>(a.headerLength() + 2 * a.recordLength()));
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 2);
}

TEST(Table, CopyToWithFieldList) {
    TestFolder dir;
    Table src = Table::open(fixture("SOCEMPRE.DBF"), Share::Shared, true);
    std::string path = dir.file("LIBROS.DBF");
    EXPECT_EQ(src.copyTo(path, {"nombre", "NIF", "PERFIN"}), 11u);  // record 6 is deleted
    Table copy = Table::open(path, Share::Exclusive);
    ASSERT_EQ(copy.fieldCount(), 3);
    EXPECT_EQ(copy.schema()[0].name, "NOMBRE");
    EXPECT_EQ(copy.schema()[2].type, 'D');
    EXPECT_EQ(copy.recordCount(), 11u);
    EXPECT_EQ(copy.read(6).text(1), src.read(7).text(2));
    EXPECT_THROW(src.copyTo(dir.file("X.DBF"), {"NOFIELD"}), DataError);
    EXPECT_EQ(src.copyTo(dir.file("ALL.DBF"), {}, true), 12u);
    EXPECT_TRUE(Table::open(dir.file("ALL.DBF")).isDeleted(6));
}

TEST(Table, AppendFromMatchesFieldsByNameAndSkipsDeleted) {
    TestFolder dir;
    Table src = Table::open(fixture("SOCDATOS.DBF"), Share::Shared, true);
    // Other order, other widths, a field the source lacks.
    Schema schema = {{"APARTADO", 'C', 1, 0, 0}, {"EXTRA", 'C', 3, 0, 0}, {"D01", 'N', 14, 3, 0},
                     {"EMPRESA", 'N', 5, 0, 0}};
    Table dst = Table::create(dir.file("D.DBF"), schema);
    uint32_t n = dst.appendFrom(src, [](const Record& r) { return r.text(r.requireField("APARTADO"))[0] == 'B'; });
    uint32_t expected = 0;
    for (uint32_t i = 1; i <= src.recordCount(); ++i) {
        Record r = src.read(i);
        if (!r.deleted() && r.text(2)[0] == 'B') ++expected;
    }
    EXPECT_EQ(n, expected);
    ASSERT_GT(n, 0u);
    Record first = dst.read(1);
    EXPECT_EQ(first.raw(1), "B");
    EXPECT_EQ(first.raw(2), "   ");
    EXPECT_EQ(first.raw(3), "  -9999999.990");
    EXPECT_EQ(first.raw(4), "    1");
    EXPECT_EQ(dst.appendFrom(src), src.recordCount() - 2);  // records 9 and 30 deleted
}

// Damaged files: each gives a FileError naming the file and the fault.
TEST(Table, DamagedHeadersAreReported) {
    TestFolder dir;
    std::string good = xbtest::readFile(fixture("SOCCARAC.DBF"));
    struct Damage {
        const char* what;
        std::string bytes;
        const char* message;
    };
    auto patch = [&](size_t at, std::string b) {
        std::string s = good;
        s.replace(at, b.size(), b);
        return s;
    };
    const Damage cases[] = {
        {"empty", "", "too short"},
        {"cut header", good.substr(0, 20), "too short"},
        {"version", patch(0, "\x8B"), "version byte 0x8B"},
        {"header past end", patch(8, std::string("\xFF\x7F", 2)), "beyond the end"},
        {"tiny header", patch(8, std::string("\x10\x00", 2)), "no room"},
        {"no terminator", patch(128, std::string("\x20", 1)), "terminator"},
        {"record length", patch(10, std::string("\x57\x00", 2)), "record length 87"},
        {"field type", patch(32 + 11, "M"), "unsupported type 0x4D"},
        {"unnamed field", patch(64, std::string(1, '\0')), "no name"},
        {"zero length", patch(64 + 16, std::string(1, '\0')), "length 0"},
        {"decimals", patch(32 + 17, std::string(1, '\x05')), "decimals"},
        {"count", patch(4, std::string("\x24\x00", 2)), "header says 36 records"},
        {"truncated records", good.substr(0, 130 + 86 * 10), "holds only 10"},
    };
    for (const Damage& d : cases) {
        std::string path = dir.file(std::string("BAD") + ".DBF");
        xbtest::writeFile(path, d.bytes);
        // Read-only too (last year's files are read so): the damage is
        // what is reported, never the way the file was opened.
        for (bool readOnly : {false, true}) {
            try {
                Table::open(path, Share::Shared, readOnly);
                ADD_FAILURE() << d.what << ": opened";
            } catch (const FileError& e) {
                std::string msg = e.what();
                EXPECT_NE(msg.find(path), std::string::npos) << d.what << ": " << msg;
                EXPECT_NE(msg.find(d.message), std::string::npos) << d.what << ": " << msg;
                EXPECT_NE(msg.find("backup copy"), std::string::npos) << d.what << ": says what to do: " << msg;
            }
        }
    }
}

}  // namespace
