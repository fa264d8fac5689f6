#pragma once
// The page writers of the return (model 200, fiscal year 2017): each
// appends the fields of one page of the submission file, in the order of
// the agency's record design for that page, through the field writer
// F_IMPSO. The submission-file run writes the page's tags and sheet
// indicator around them.
//
// Every writer writes the same fields whatever the data: a missing section
// is written as zero amounts and blanks over exactly the boxes it would
// fill, so each page record has one length. Pages 2 and 24 carry lists
// with a fixed number of slots per sheet; when a list runs beyond the
// sheet MPAGACTU, the writer raises MPAGCOMP so that the run writes the
// page again as the next sheet. Pages with dates set the date format of
// the form for them and put the program's back when they return.
#include <string>
#include <string_view>

#include "core/program.h"
#include "return/return_data.h"
#include "rules/return_figures.h"

namespace tav {

using PageWriter = void (*)(Program& p, const ReturnData& d);

void IMPSO1(Program& p, const ReturnData& d);   // identification, regime, signatory, representatives
void IMPSO2(Program& p, const ReturnData& d);   // administrators, holdings, shareholders
void IMPSO3(Program& p, const ReturnData& d);   // balance sheet: assets (I)
void IMPSO4(Program& p, const ReturnData& d);   // assets (II)
void IMPSO5(Program& p, const ReturnData& d);   // equity and liabilities (I)
void IMPSO6(Program& p, const ReturnData& d);   // equity and liabilities (II)
void IMPSO7(Program& p, const ReturnData& d);   // profit and loss (I)
void IMPSO8(Program& p, const ReturnData& d);   // profit and loss (II)
void IMPSO10(Program& p, const ReturnData& d);  // changes in equity (I)
void IMPSO11(Program& p, const ReturnData& d);  // changes in equity (II)
void IMPSO12(Program& p, const ReturnData& d);  // accounting result and corrections (I)
void IMPSO13(Program& p, const ReturnData& d);  // corrections (II), tax base
void IMPSO14(Program& p, const ReturnData& d);  // liquidation
void IMPSO4B(Program& p, const ReturnData& d);  // liquidation (bis)
void IMPSO15(Program& p, const ReturnData& d);  // offsets and deductions (I)
void IMPSO16(Program& p, const ReturnData& d);  // deductions (II)
void IMPSO6B(Program& p, const ReturnData& d);  // deductions (II bis)
void IMPSO17(Program& p, const ReturnData& d);  // deductions (III)
void IMPSO18(Program& p, const ReturnData& d);  // deductions (IV)
void IMPSO8B(Program& p, const ReturnData& d);  // deductions (IV bis)
void IMPSO19(Program& p, const ReturnData& d);  // distribution of the result
void IMPSO2B(Program& p, const ReturnData& d);  // reserves
void IMPSO21(Program& p, const ReturnData& d);  // fiscal group
void IMPSO22(Program& p, const ReturnData& d);  // Canary Islands reserve, cooperatives
void IMPSO23(Program& p, const ReturnData& d);  // merger, split-off, exchange of shares
void IMPSO24(Program& p, const ReturnData& d);  // transparency, groupings, joint ventures
void IMPSO26(Program& p, const ReturnData& d);  // joint taxation
void IMPSOD(Program& p, const ReturnData& d);   // payment and refund document

// Figures more than one page shows (the visualisation pages call them too).
// How the result of the return is settled, from "L5" and "BA".
rules::Settlement settlementOf(const ReturnData& d);
// The account of "BA" with its country code.
std::string bankAccountOf(const ReturnData& d);
// The joint taxation table of pages 26, from "TR", "L5" and "L6".
rules::JointTaxation F_GRUPO11(const ReturnData& d);

// The writer of a page code ("1 ", "12", "4B", "D "): "IMPSO" followed by
// the code without trailing blanks. Null for a code that has none.
PageWriter pageWriter(std::string_view code);

}  // namespace tav
