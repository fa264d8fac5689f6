#pragma once
// How the values of a page look: the pictures of amounts on listings, the
// fixed-width fields of the submission file and the two character filters
// for files that leave the program. Pure functions over values, shared by
// the page engine (core/page_engine.h) and by anything that must predict
// what a page shows or a file holds.
#include <string>
#include <string_view>

#include "runtime/date.h"
#include "runtime/number.h"
#include "runtime/value.h"

namespace tav {

// --- listings ----------------------------------------------------------

// The picture of an amount on a page: the entry picture, or the wide one
// for amounts beyond the entry range (above 99,999,999.99 or below
// -9,999,999.99), which has room for one more digit and one separator less.
inline constexpr std::string_view kPageAmountPicture = "99,999,999.99";
inline constexpr std::string_view kPageWideAmountPicture = "999999,999.99";
std::string_view pageAmountPicture(xb::Decimal value);
// An amount as a listing shows it (13 characters; asterisks beyond the
// capacity of the wide picture).
std::string pageAmountText(xb::Decimal value);

// Text files for a Windows viewer never hold an amount that starts beyond
// this column, so that its 13 characters end inside 80 columns.
inline constexpr int kTextFileLastAmountColumn = 66;
int pageAmountColumn(int col, bool textFile);

// --- submission file ----------------------------------------------------

// A number field: the value rounded half away from zero to a whole number,
// its digits zero-filled on the left to `width`; a negative number is "N"
// and its absolute value's digits zero-filled to width - 1. Digits that do
// not fit keep the leading ones.
std::string fileNumberField(xb::Decimal value, int width);
// An amount field: the amount in cents, 17 positions.
inline constexpr int kFileAmountWidth = 17;
std::string fileAmountField(xb::Decimal amount);
// A text field: trimmed, through F_ALFANUM, padded with blanks (or cut) to
// `width`.
std::string fileTextField(std::string_view text, int width);
// A date field: the date in `fmt`, trimmed (an empty date gives blanks),
// padded (or cut) to `width`.
inline constexpr int kFileDateWidth = 8;
std::string fileDateField(xb::Date date, const xb::DateFormat& fmt, int width);

// The field a value becomes, as the field writer lays it out. `width` 0
// means none given: an amount (17) for a number, the text's own length, 8
// for a date. A number with width 17 is an amount too. A logical is the
// flag "1" or "0" (width 1 unless given). `fmt` is the date format in
// force.
inline constexpr int kOwnWidth = 0;
std::string fileField(const xb::Value& value, int width, const xb::DateFormat& fmt);

// The date formats page writers set for their dates.
inline const xb::DateFormat kDateYearMonthDay{"yyyymmdd", false, 1920};
inline const xb::DateFormat kDateDayMonthYear6{"ddmmyy", false, 1920};

// --- character filters --------------------------------------------------

// Text for files a Windows viewer opens: trailing blanks trimmed; the codes
// 32-93, 95 and 97-122 kept; ñ Ñ Ç ç á é í ó ú become their single-byte
// Latin (ISO 8859-1) codes; every other character a blank.
std::string F_ALFAMIN(std::string_view text);
// Text for an alphanumeric field of the submission file: trimmed; a-z
// upper-cased; A-Z, digits, ":", ";", blank and & ' , - . _ kept; ñ and Ñ
// become the Latin Ñ (209), Ç and ç the Latin Ç (199); every other
// character, accented vowels included, a blank.
std::string F_ALFANUM(std::string_view text);

}  // namespace tav
