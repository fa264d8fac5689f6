// Numeric and date field text as the reference runtime wrote it in the
// fixture tables reads back to a value that formats to the same bytes
// (blank numeric fields, never written since their append, read as 0).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/number.h"

namespace {

struct RawField {
    std::string name;
    char type;
    int length, decimals, offset;
};

struct RawTable {
    std::vector<RawField> fields;
    std::vector<std::string> records;  // each without its deleted flag
};

// Just enough of the dBase III layout to reach the field bytes: record
// count at 4, header length at 8, record length at 10, 32-byte field
// descriptors from 32 up to the 0x0D terminator.
RawTable readTable(const std::string& name) {
    std::ifstream in(std::string(XB_FIXTURES) + "/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u8 = [&](size_t at) { return static_cast<unsigned char>(bytes.at(at)); };
    auto u16 = [&](size_t at) { return u8(at) | (u8(at + 1) << 8); };
    const uint32_t count = u16(4) | (uint32_t(u16(6)) << 16);
    const int headerLen = u16(8), recordLen = u16(10);
    RawTable t;
    int offset = 1;
    for (size_t at = 32; u8(at) != 0x0D; at += 32) {
        std::string fname(bytes.substr(at, 11).c_str());
        t.fields.push_back({fname, bytes.at(at + 11), u8(at + 16), u8(at + 17), offset});
        offset += u8(at + 16);
    }
    for (uint32_t r = 0; r < count; ++r)
        t.records.push_back(bytes.substr(headerLen + size_t(r) * recordLen + 1, recordLen - 1));
    return t;
}

TEST(StoredText, FixtureNumbersAndDatesRoundTrip) {
    int numbers = 0, dates = 0;
    for (const char* table : {"SOCEMPRE.DBF", "SOCCARAC.DBF", "SOCDATOS.DBF", "SOCCARAC_MID.DBF"}) {
        const RawTable t = readTable(table);
        ASSERT_FALSE(t.records.empty()) << table;
        for (const std::string& rec : t.records) {
            for (const RawField& f : t.fields) {
                const std::string raw = rec.substr(f.offset - 1, f.length);
                if (f.type == 'N') {
                    const auto v = xb::parseNumericField(raw, f.decimals);
                    ASSERT_TRUE(v.has_value()) << table << " " << f.name << " \"" << raw << '"';
                    // A field never written since the append is blank and reads 0.
                    if (raw.find_first_not_of(' ') == std::string::npos) {
                        EXPECT_TRUE(v->isZero());
                        continue;
                    }
                    EXPECT_EQ(xb::formatNumericField(*v, f.length, f.decimals), raw)
                        << table << " " << f.name;
                    ++numbers;
                } else if (f.type == 'D') {
                    const auto d = xb::tryStod(raw);
                    ASSERT_TRUE(d.has_value()) << table << " " << f.name << " \"" << raw << '"';
                    EXPECT_EQ(xb::dtos(*d), raw) << table << " " << f.name;
                    ++dates;
                }
            }
        }
    }
    // The fixtures do hold both kinds of field.
    EXPECT_GT(numbers, 0);
    EXPECT_GT(dates, 0);
}

TEST(StoredText, SettingsFileDateAsJulianDay) {
    // A settings file stores 31-12-2017 as the day number 2458119.
    EXPECT_EQ(xb::Date::fromYmd(2017, 12, 31).julian(), 2458119);
    EXPECT_EQ(*xb::Date::tryJulian(2458119), xb::Date::fromYmd(2017, 12, 31));
}

}  // namespace
