#pragma once
// The figures of the offsets and deductions pages of the return (15, 16,
// 16 bis, 17, 18 and 18 bis), computed once from the company's sections:
// the page writers put them in the submission file and the visualisation
// pages show them, so a figure has one source whatever shows it.
//
// Section fields are numbered as the pages number them (field n is element
// n - 2 of the record); a missing section reads as zeros.
#include <vector>

#include "return/return_data.h"
#include "rules/return_figures.h"

namespace tav {

// A deduction generated in the year: its base, its percentage (2 decimals)
// and the deduction with what its group's limit lets apply of it.
struct GeneratedLine {
    xb::Amount base, percentage;
    rules::LimitedLine deduction;
};
// A group of such lines under one limit, with the columns added up and the
// page's coefficient for the group (written × 10000 in the file).
struct GeneratedGroup {
    std::vector<GeneratedLine> lines;
    xb::Amount bases;
    rules::LimitedLine total;
    xb::Amount coefficient;
};

// Page 15: negative tax bases of earlier years ("D5" 1-21) under the offset
// of "A6" field 27, the negative base of the year, and the deductions of
// "D7" applied in full: the bonuses (lines 1-7 under field 41), the double
// taxation (lines 41-43 under field 57) and the double taxation on
// transfers (field 46 under field 58).
struct Page15Figures {
    rules::LimitedList negativeBases;
    xb::Amount negativeBaseOfYear;
    GeneratedGroup bonuses;
    GeneratedGroup doubleTaxation;
    rules::LimitedLine transfers;
};
Page15Figures page15Figures(const ReturnData& d);

// Page 16: the donations of "D8" (lines 1-9 under field 41, whose amount
// left the file writes as 0), the reversals (lines 10-12 under field 42),
// the deductions without base (fields 15 and 16 under field 43), and the
// international double taxation of "D3" (fields 16-29) as the liquidation
// applied it (fields 46-59).
struct Page16Figures {
    GeneratedGroup donations;
    GeneratedGroup reversals;
    rules::LimitedList withoutBase;
    rules::LimitedList internationalDoubleTaxation;
};
Page16Figures page16Figures(const ReturnData& d);

// Page 16 bis: the deductions of "D1" with their own limit (fields 4-10
// under field 38) and the Canary Islands deductions of "D4": six lines of
// fixed assets and the chapter IV line of the year as the liquidation
// applied them, then the group of fields 10-24 under field 34, and the
// total of all the "D4" lines.
struct Page6BFigures {
    rules::LimitedList ownLimit;
    rules::LimitedList canaryAssets;
    rules::LimitedLine canaryYear;
    rules::LimitedList canaryGroup;
    rules::LimitedLine canaryTotal;
};
Page6BFigures page6BFigures(const ReturnData& d);

// Pages 17 and 18: the general group ("D1" fields 11-36 under field 39,
// then "D2" fields 3-53 under field 64 less what the D1 lines took), the
// sum of the D2 lines 13 to 50, the total of both lists, and the research
// deductions at 80 % (amounts "D2" 56-63, deductible 65-72 under "L4"
// field 18).
struct GeneralGroupFigures {
    rules::LimitedList d1, d2;
    rules::LimitedLine d2Lines13to50;
    rules::LimitedLine total;
    std::vector<xb::Amount> researchAmounts;
    xb::Amount researchAmountsTotal;
    rules::LimitedList research;
};
GeneralGroupFigures generalGroupFigures(const ReturnData& d);

// Page 18 bis: the internal double taxation of "D3" (fields 3-14 as
// applied in fields 33-44; the first line has no box for what is left, so
// the total left is that of lines 4-14), the amount generated in the year
// (field 15), the levelling reserve of "A6" and the reserve lines of the
// distribution of the result.
struct Page8BFigures {
    rules::LimitedList internalDoubleTaxation;
    xb::Amount internalLeftWithoutFirst;
    xb::Amount generatedInYear;
    rules::ReserveLines levelling;
    xb::Amount previousYearLine5;  // A_DIST2 5
    xb::Amount currentYearLine5;   // A_DIST1 5
    xb::Amount bothYearsLine5;
};
Page8BFigures page8BFigures(const ReturnData& d);

// Adds two lines column by column.
rules::LimitedLine plus(const rules::LimitedLine& a, const rules::LimitedLine& b);

}  // namespace tav
