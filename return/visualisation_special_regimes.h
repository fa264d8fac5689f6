#pragma once
// The visualisation pages of the special regimes:
//   VISSO22  the Canary Islands reserve and, for a cooperative, its results
//            and its negative tax amounts of earlier years ("D6", "CO",
//            "D5", "L1");
//   VISSO24  fiscal transparency of economic interest groupings and joint
//            ventures with the list of members ("T2", "A1", "A6", "L2",
//            "L4", "L5", "T1");
//   VISSO26  joint taxation: the volumes of operations by territory and
//            the share of the tax of the other territories (F_GRUPO11);
//            nothing unless M_REGCONJU is "+".
#include "core/program.h"
#include "return/return_data.h"

namespace tav {

void VISSO22(Program& p, const ReturnData& d);
void VISSO24(Program& p, const ReturnData& d);
void VISSO26(Program& p, const ReturnData& d);

}  // namespace tav
