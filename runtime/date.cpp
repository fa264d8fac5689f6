/*
 * Keeps dates as Julian day numbers and converts them to and from calendar fields and text.
 * Calendar fields are worked out again from the day number on each access. tokenize splits a
 * pattern into field runs and literal bytes; dtoc writes them and parseDate reads them, both from
 * the format's effective pattern. parseDate reads patterns with separators by runs of digits and
 * those without by fixed widths, then places short years by the epoch and validates the result
 * through Date::tryYmd.
 */
#include "runtime/date.h"

#include <algorithm>
#include <ctime>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace xb {

namespace {

// Proleptic Gregorian calendar <-> Julian day number (2000-01-01 is
// 2,451,545), the integer algorithm of Fliegel and Van Flandern.
int32_t toJulian(int y, int m, int d) {
    // a is 1 for January and February, which count as months 10 and 11 of the year before so that
    // the leap day ends the year; e.g. 2000-01-01: a=1, y2=6799, m2=10, giving 2451545.
    const int a = (14 - m) / 12;
    const int y2 = y + 4800 - a;
    const int m2 = m + 12 * a - 3;
    return d + (153 * m2 + 2) / 5 + 365 * y2 + y2 / 4 - y2 / 100 + y2 / 400 - 32045;
}

struct Ymd { int y, m, d; };

// Inverse of toJulian, in 64-bit arithmetic; m counts months from March, so m/10 is 1 for January
// and February, which moves them into the next year.
Ymd fromJulian(int32_t jd) {
    const int64_t a = int64_t(jd) + 32044;
    const int64_t b = (4 * a + 3) / 146097;
    const int64_t c = a - 146097 * b / 4;
    const int64_t d = (4 * c + 3) / 1461;
    const int64_t e = c - 1461 * d / 4;
    const int64_t m = (5 * e + 2) / 153;
    return {int(100 * b + d - 4800 + m / 10), int(m + 3 - 12 * (m / 10)),
            int(e - (153 * m + 2) / 5 + 1)};
}

// Ends of the accepted range, years 1 to 9999; day 0, the empty date, lies below kFirstDay, so
// callers test for it on its own.
const int32_t kFirstDay = toJulian(1, 1, 1);
const int32_t kLastDay = toJulian(9999, 12, 31);

// One element of a date pattern: a run of d, m or y, or a literal byte.
struct Token {
    char field;  // 'd', 'm', 'y' or 0 for a literal
    int width;
    char literal;
};

// Letters of one field in a row, in either case, form one token whose width is the length of the
// run; every other byte is a width-1 literal. E.g. "dd.MM.yy" gives d2, '.', m2, '.', y2.
std::vector<Token> tokenize(const std::string& pattern) {
    std::vector<Token> out;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        const char f = (c == 'd' || c == 'D') ? 'd' : (c == 'm' || c == 'M') ? 'm'
                     : (c == 'y' || c == 'Y') ? 'y' : 0;
        if (!f) {
            out.push_back({0, 1, c});
            ++i;
            continue;
        }
        size_t j = i;
        while (j < pattern.size() && (pattern[j] | 0x20) == (c | 0x20)) ++j;
        out.push_back({f, int(j - i), 0});
        i = j;
    }
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Exactly width digits, zero-padded on the left; higher digits are dropped, e.g. digits(5, 2) is
// "05" and digits(2024, 2) is "24".
std::string digits(int value, int width) {
    std::string s(width, '0');
    for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10) s[i] = char('0' + value % 10);
    return s;
}

// A year written with at most two digits lies in the hundred years that
// start at the epoch.
int applyEpoch(int yy, int epoch) {
    // E.g. epoch 1950: yy 49 gives 1949, below the epoch, so 2049; yy 50 gives 1950.
    int year = (epoch / 100) * 100 + yy;
    if (year < epoch) year += 100;
    return year;
}

}  // namespace

Date Date::fromYmd(int year, int month, int day) {
    if (!isValid(year, month, day))
        throw std::invalid_argument("invalid date " + std::to_string(year) + "-" +
                                    std::to_string(month) + "-" + std::to_string(day));
    return Date(toJulian(year, month, day));
}

std::optional<Date> Date::tryYmd(int year, int month, int day) {
    if (!isValid(year, month, day)) return std::nullopt;
    return Date(toJulian(year, month, day));
}

std::optional<Date> Date::tryJulian(int64_t julianDay) {
    if (julianDay != 0 && (julianDay < kFirstDay || julianDay > kLastDay)) return std::nullopt;
    return Date(static_cast<int32_t>(julianDay));
}

Date Date::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

bool Date::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Date::daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool Date::isValid(int year, int month, int day) {
    return year >= 1 && year <= 9999 && day >= 1 && day <= daysInMonth(year, month);
}

// Qualified because inside Date the plain name finds the static Date::fromJulian; each accessor
// converts the whole day number again.
int Date::year() const { return empty() ? 0 : xb::fromJulian(jd_).y; }
int Date::month() const { return empty() ? 0 : xb::fromJulian(jd_).m; }
int Date::day() const { return empty() ? 0 : xb::fromJulian(jd_).d; }

// (jd + 1) % 7 is 0 on Sundays; e.g. 2000-01-01, day 2451545: 2451546 % 7 = 6, plus 1 gives 7,
// Saturday.
int Date::dayOfWeek() const { return empty() ? 0 : int((int64_t(jd_) + 1) % 7) + 1; }

Date Date::operator+(int days) const {
    if (empty()) return *this;
    const int64_t jd = int64_t(jd_) + days;
    if (jd < kFirstDay || jd > kLastDay) throw std::out_of_range("date out of range");
    return Date(int32_t(jd));
}

std::string DateFormat::effectivePattern() const {
    if (!century) return pattern;
    std::string out;
    // Only runs of exactly two y's are widened; "yyyy" and runs of other widths are copied
    // unchanged.
    for (const Token& t : tokenize(pattern)) {
        if (!t.field) out += t.literal;
        else out.append(t.field == 'y' && t.width == 2 ? 4 : t.width, t.field);
    }
    return out;
}

std::string dtoc(Date d, const DateFormat& fmt) {
    std::string out;
    const Ymd ymd = d.empty() ? Ymd{0, 0, 0} : fromJulian(d.julian());
    for (const Token& t : tokenize(fmt.effectivePattern())) {
        if (!t.field) {
            out += t.literal;
        } else if (d.empty()) {
            out.append(t.width, ' ');
        } else {
            const int v = t.field == 'd' ? ymd.d : t.field == 'm' ? ymd.m : ymd.y;
            // A year run narrower than four shows the year modulo 100, e.g. 2024 under "yy" gives
            // "24".
            out += digits(t.field == 'y' && t.width < 4 ? v % 100 : v, t.width);
        }
    }
    return out;
}

std::optional<Date> parseDate(std::string_view text, const DateFormat& fmt) {
    const std::vector<Token> tokens = tokenize(fmt.effectivePattern());
    bool anyDigit = false;
    for (char c : text) anyDigit = anyDigit || isDigit(c);
    if (!anyDigit) {
        // Blank digit positions: the empty date, if nothing but blanks and
        // the pattern's separators was written.
        for (char c : text) {
            bool ok = c == ' ';
            for (const Token& t : tokens) ok = ok || (!t.field && t.literal == c);
            if (!ok) return std::nullopt;
        }
        return Date();
    }

    bool hasSeparators = false;
    for (const Token& t : tokens) hasSeparators = hasSeparators || !t.field;

    // -1 marks a field not yet read; yearDigits keeps how many digits the year had, so that only
    // years of one or two digits are placed by the epoch.
    int y = -1, m = -1, d = -1, yearDigits = 0;
    auto assign = [&](const Token& t, int value, int ndigits) {
        if (t.field == 'd') d = value;
        else if (t.field == 'm') m = value;
        else { y = value; yearDigits = ndigits; }
    };

    if (hasSeparators) {
        // Fields are the runs of digits in the order of the pattern; blanks
        // around them and any of the pattern's separators divide them.
        size_t i = 0;
        for (const Token& t : tokens) {
            if (!t.field) continue;
            // Any blank or any literal of the pattern may stand between fields, not only the one
            // at that position; e.g. "1-2-24" with "dd-mm-yy" gives 2024-02-01 at epoch 1920.
            while (i < text.size() && !isDigit(text[i])) {
                bool sep = text[i] == ' ';
                for (const Token& s : tokens) sep = sep || (!s.field && s.literal == text[i]);
                if (!sep) return std::nullopt;
                ++i;
            }
            const size_t start = i;
            while (i < text.size() && isDigit(text[i])) ++i;
            const int n = int(i - start);
            // A year may always be written in full.
            const int maxDigits = t.field == 'y' ? std::max(t.width, 4) : t.width;
            // The nine-digit cap keeps std::stoi within int.
            if (n == 0 || n > maxDigits || n > 9) return std::nullopt;
            assign(t, std::stoi(std::string(text.substr(start, n))), n);
        }
        for (; i < text.size(); ++i)
            if (text[i] != ' ') return std::nullopt;
    } else {
        // Fixed positions; trailing blanks are allowed.
        std::string_view t = text;
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        size_t pos = 0;
        // Without separators every token is a field; e.g. "010224" with "ddmmyy" is read as 01,
        // 02, 24.
        for (const Token& tok : tokens) {
            if (pos + tok.width > t.size() || tok.width > 9) return std::nullopt;
            int v = 0;
            for (int k = 0; k < tok.width; ++k) {
                const char c = t[pos + k];
                if (!isDigit(c)) return std::nullopt;
                v = v * 10 + (c - '0');
            }
            assign(tok, v, tok.width);
            pos += tok.width;
        }
        if (pos != t.size()) return std::nullopt;
    }
    // A pattern lacking a field leaves it at -1, so such text is never a date.
    if (y < 0 || m < 0 || d < 0) return std::nullopt;
    // A year written with four digits, e.g. "0024" under "yyyy", stays year 24.
    if (yearDigits <= 2) y = applyEpoch(y, fmt.epoch);
    return Date::tryYmd(y, m, d);
}

Date ctod(std::string_view text, const DateFormat& fmt) {
    return parseDate(text, fmt).value_or(Date());
}

std::ostream& operator<<(std::ostream& os, Date d) {
    return os << (d.empty() ? std::string("(empty date)") : dtos(d));
}

std::string dtos(Date d) {
    if (d.empty()) return std::string(8, ' ');
    const Ymd ymd = fromJulian(d.julian());
    return digits(ymd.y, 4) + digits(ymd.m, 2) + digits(ymd.d, 2);
}

std::optional<Date> tryStod(std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) return Date();
    // Some writers fill an empty date field with zeros.
    if (text == "00000000") return Date();
    // Exactly eight digits: year, month, day. E.g. "20240229" is a date, while "20230229" gives
    // nullopt because 2023 is not a leap year.
    if (text.size() != 8) return std::nullopt;
    int v[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    size_t pos = 0;
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < widths[f]; ++k, ++pos) {
            if (!isDigit(text[pos])) return std::nullopt;
            v[f] = v[f] * 10 + (text[pos] - '0');
        }
    return Date::tryYmd(v[0], v[1], v[2]);
}

Date stod(std::string_view text) { return tryStod(text).value_or(Date()); }

}  // namespace xb
