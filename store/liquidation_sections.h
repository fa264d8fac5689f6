#pragma once
// Where the liquidation keeps the figures that later screens and the return
// pages name (amount k of a section is field k + 2 of its SOCDATOS
// record). Only the figures read by name are here; the pages of the return
// read the other amounts of these sections in the order of the form.
#include "store/one_based.h"
#include "store/workspace.h"

namespace tav::liq {

// --- "L1": gross tax ------------------------------------------------------
namespace l1 {
inline constexpr int kAmounts = 21;
inline constexpr int kTaxBase = 1;          // from "A6"
inline constexpr int kCooperativeBase = 2;  // a cooperative's two bases ("CO")
inline constexpr int kOtherBase = 3;
inline constexpr int kResidentShare = 4;    // transparency: the base by partners
inline constexpr int kNonResidentShare = 5;
inline constexpr int kUnidentifiedShare = 6;
inline constexpr int kTaxRate = 7;          // percent
inline constexpr int kGrossTax = 8;
inline constexpr int kOffsetRequested = 9;  // a cooperative's negative tax amounts
inline constexpr int kResult = 10;          // what the screen hands on
inline constexpr int kOffsetPending = 11;   // from "D5"
inline constexpr int kOffsetApplied = 12;
inline constexpr int kTaxedAtOnePercent = 13;  // ZEC entities
// A cooperative's three pairs of an increase and a decrease of the tax.
inline constexpr int kAdjustmentIncrease[] = {14, 16, 18};
inline constexpr int kAdjustmentDecrease[] = {15, 17, 19};
inline constexpr int kAdjustedGrossTax = 20;
inline constexpr int kAddedToGrossTax = 21;
}  // namespace l1
using L1Lines = OneBased<Amount, l1::kAmounts>;

// --- "L2": deductions applied in full, each up to the tax left -------------
namespace l2 {
inline constexpr int kAmounts = 40;
inline constexpr int kOpening = 1;
inline constexpr int kFirstLine = 3;  // requests of lines 3 to 17
inline constexpr int kLastLine = 17;
constexpr int appliedOf(int line) { return line + 20; }  // 23 to 37
// Lines 9 to 14 start as the deductions entered on "D7" and "D8", which
// are also their ceilings.
inline constexpr int kFirstFromDeductions = 9;
inline constexpr int kLastFromDeductions = 14;
inline constexpr int kResult = 40;
}  // namespace l2
using L2Lines = OneBased<Amount, l2::kAmounts>;

// --- "L4": limited deductions (rules/deduction_limits.h) -------------------
namespace l4 {
inline constexpr int kAmounts = 25;
inline constexpr int kOpening = 1;
inline constexpr int kTakenBefore = 2;  // before the limited groups
inline constexpr int kFirstGroup = 3;   // the six limited groups, 3 to 8
inline constexpr int kLastGroup = 8;
inline constexpr int kTakenAfter = 9;
inline constexpr int kResult = 25;      // net tax
}  // namespace l4

// --- "L7": withholdings and payments on account ------------------------------
namespace l7 {
inline constexpr int kAmounts = 24;
inline constexpr int kOpening = 1;
// Sixteen amounts subtracted, in two columns of eight.
inline constexpr int kFirstColumn[] = {3, 10};
inline constexpr int kSecondColumn[] = {13, 20};
inline constexpr int kSubtracted = 21;
inline constexpr int kResult = 22;
inline constexpr int kStateShare = 23;
inline constexpr int kTerritoriesShare = 24;
}  // namespace l7

// --- "L5": the split between the State and the other territories -----------
namespace l5 {
inline constexpr int kAmounts = 31;
inline constexpr int kOpening = 1;
inline constexpr int kStateShare = 3;
inline constexpr int kTerritoriesShare = 4;
inline constexpr int kStateSubtractions[] = {5, 6, 7};  // the instalment payments
inline constexpr int kTerritoriesSubtractions[] = {8, 9, 10};
inline constexpr int kStateDifference = 11;
inline constexpr int kTerritoriesDifference = 12;
inline constexpr int kStateAdditions[] = {13, 14, 15};
inline constexpr int kTerritoriesAdditions[] = {16, 17, 18};
// The amounts to pay (positive) or to refund (negative): the State's is
// the result of the return.
inline constexpr int kStateResult = 19;
inline constexpr int kTerritoriesResult = 20;
// Carried into the territories' total block of "L6", with no field of
// their own there.
inline constexpr int kTerritoriesCarried[3] = {24, 25, 27};
}  // namespace l5

}  // namespace tav::liq
