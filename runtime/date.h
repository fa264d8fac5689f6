#pragma once
// Calendar dates as xBase keeps them: a Julian day number, 0 for the empty
// date. Text forms are described by a DateFormat value passed explicitly
// (there is no global SET DATE / SET CENTURY / SET EPOCH state).
//
// Formats in use:
//   "dd-mm-yy"   the program's format; two-digit years are read in the
//                hundred years starting at the epoch (1920: 20..99 ->
//                1920..1999, 00..19 -> 2000..2019)
//   "dd-mm-yyyy" the same with the century on
//   "dd.mm.yyyy" dotted, century on
//   "yyyymmdd"   DTOS form, as stored in DBF 'D' fields and text sections;
//                8 blanks for the empty date
//   "ddmmyy"     six digits, no separators
// A pattern is made of "dd", "mm", "yy" or "yyyy" (letters in any case) and
// literal separator bytes. With DateFormat::century on, "yy" is written and
// read as four digits.
#include <compare>
#include <iosfwd>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xb {

class Date {
public:
    constexpr Date() = default;  // the empty date

    // The date of a Julian day number (0 gives the empty date).
    static constexpr Date fromJulian(int32_t julianDay) { return Date(julianDay); }
    // As fromJulian for a day number read from a file: nullopt unless it is
    // 0 or a day of the years 1 to 9999.
    static std::optional<Date> tryJulian(int64_t julianDay);
    // Throws std::invalid_argument when (year, month, day) is not a date
    // (year 1..9999).
    static Date fromYmd(int year, int month, int day);
    // As fromYmd, without exception.
    static std::optional<Date> tryYmd(int year, int month, int day);
    static bool isValid(int year, int month, int day);
    // DATE(): today in the local time zone. Code that must be testable takes
    // the date from its context rather than calling this directly.
    static Date today();
    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

    bool empty() const { return jd_ == 0; }
    int32_t julian() const { return jd_; }
    // 0 for the empty date.
    int year() const;
    int month() const;
    int day() const;
    // DOW: 1 = Sunday ... 7 = Saturday; 0 for the empty date.
    int dayOfWeek() const;

    // Adding days to the empty date keeps it empty.
    Date operator+(int days) const;
    Date operator-(int days) const { return *this + (-days); }
    Date& operator+=(int days) { return *this = *this + days; }
    Date& operator-=(int days) { return *this = *this - days; }
    // Difference in days (the empty date counts as day 0, as in xBase).
    int operator-(Date other) const { return jd_ - other.jd_; }

    friend constexpr bool operator==(Date, Date) = default;
    friend constexpr auto operator<=>(Date, Date) = default;  // empty sorts first

private:
    constexpr explicit Date(int32_t jd) : jd_(jd) {}
    int32_t jd_ = 0;
};

struct DateFormat {
    std::string pattern = "dd-mm-yy";
    bool century = false;
    int epoch = 1920;

    // The pattern with "yy" widened to "yyyy" when the century is on.
    std::string effectivePattern() const;
    // Width of a formatted date.
    int width() const { return static_cast<int>(effectivePattern().size()); }
};

// Diagnostic output: "yyyymmdd", or "(empty date)".
std::ostream& operator<<(std::ostream& os, Date d);

// DTOC: the date in `fmt`; the empty date gives the pattern with every
// digit position blank ("  -  -  ").
std::string dtoc(Date d, const DateFormat& fmt);

// Reads text in `fmt`. Text that is blank in every digit position gives the
// empty date; anything else must be a valid date or nullopt is returned.
// Leading and trailing blanks are ignored; separators must match the
// pattern's.
std::optional<Date> parseDate(std::string_view text, const DateFormat& fmt);

// CTOD: as parseDate, but an invalid text gives the empty date.
Date ctod(std::string_view text, const DateFormat& fmt);

// DTOS / STOD: "yyyymmdd", 8 blanks for the empty date. stod of blank text
// gives the empty date; of an invalid text, nullopt (tryStod) or the empty
// date (stod).
std::string dtos(Date d);
std::optional<Date> tryStod(std::string_view text);
Date stod(std::string_view text);

}  // namespace xb
