#pragma once
// The statement of changes in equity as a listing page, shared by the
// return's visualisation (page "10": the current year only) and the
// accounts run (page "3": both years).
//
// The page reads the four "EC" records of company MNUMERO into ACAMBI and
// walks the texts section "ec" block by block (three columns each; block
// 4's third column is the total of all eleven columns): for each block
// the previous year (accounts version only) and then the current year.
// Printed, the accounts version is one continuous table per block; on
// screen each year is a table of its own, the same heading and row lines
// shown again for the current year; the return's version shows the
// headings and the current year's lines.
#include "core/program.h"
#include "store/one_based.h"

namespace tav {

// Both years of the statement: elements 1-110 the previous year (EC
// records 1 and 2), 111-220 the current year (records 3 and 4); within a
// year, element (block - 1) * 30 + (column - 1) * 10 + row.
using ChangesInEquityCells = OneBased<xb::Amount, 220>;
ChangesInEquityCells loadChangesInEquity(Program& p, int company);

// The page: the accounts version (both years) when MPAGINA is "3", the
// return's version (current year) otherwise.
void VISSO10(Program& p);
// The same with the version given: `M_CTAS` true for the accounts version.
void VISSO10(Program& p, bool M_CTAS);

// The block writer: block 1-4, half 1 (previous year) or 2 (current year),
// from the current position of the texts table. False when the pager
// stopped the page.
bool F_VISCAMB(Program& p, const ChangesInEquityCells& ACAMBI, int block, int half, bool M_CTAS);

}  // namespace tav
