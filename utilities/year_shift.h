#pragma once
// What the transfer of last year's declarations does to each value it
// carries over: pure functions, one per kind of record, over values only.
//
//  * A company's tax period moves on one year; a period that then starts
//    on 01-01-2017 is the calendar year.
//  * The characteristics section "I3" changes layout: its first record is
//    rebuilt position by position, its second keeps last year's positions
//    31-60, any further one is blanked.
//  * In the amount sections last year's current-year columns become this
//    year's previous-year columns and the current-year columns start at
//    zero. Each section code has its own moves, given as fields of the
//    record (amount n is field n + 2).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "runtime/number.h"
#include "store/one_based.h"

namespace tav {

struct TaxPeriod {
    xb::Date start, end;  // PERINI, PERFIN
    std::string type;     // PERIODO
};

// The period a year later: a start up to 28-02-2016 moves 366 days (the
// leap day lies ahead of it) and its end 365, any other both 365. Empty
// dates stay empty.
TaxPeriod shiftPeriod(const TaxPeriod& last);

// The records of "I3" in this year's layout, from last year's texts in
// their stored order. The result has as many texts as `last`, each
// `width` characters.
std::vector<std::string> rewriteCharacteristics(const std::vector<std::string>& last, int width);

using AmountRecord = OneBased<xb::Amount, 70>;

// One move of a section's shift: fields first..last of record `record`
// take the same number of fields of last year's record `fromRecord` from
// field `fromFirst` on, or zeros when fromRecord is 0.
struct FieldMove {
    int record;
    int first, last;
    int fromRecord = 0;
    int fromFirst = 0;
};

struct YearShift {
    std::string_view code;
    int records;  // records of the section per company
    std::vector<FieldMove> moves;
};

// The shift of an amounts section code; nullopt for a code that is carried
// over as it is.
const YearShift* yearShift(std::string_view code);

// Applies a shift to the records of one company's section, in their stored
// order. Missing records (fewer than the section has) are added as zeros
// so that last year's figures have somewhere to go; records beyond those
// the section has are left as they are. Fields no move names keep their
// values.
std::vector<AmountRecord> shiftAmounts(const YearShift& shift, std::vector<AmountRecord> last);

}  // namespace tav
