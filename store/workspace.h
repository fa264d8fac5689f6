#pragma once
// The declaration workspace: the figures of the selected company that many
// screens and pages need (balance sheet, profit and loss with the
// distribution of the result, the deduction digest and the regime flags),
// and the fixed lists created with it at start-up.
#include <string>
#include <vector>

#include "runtime/number.h"
#include "store/one_based.h"

namespace tav {

using xb::Amount;
using xb::Decimal;

// What F_DATOSINI needs from the tables: the records of one section of the
// selected company, in their stored order (empty when the section is
// missing). Amount record r holds amount k at element k (k = 1..70), already
// rounded to cents; a text record is the raw TEXTO field.
class SectionSource {
public:
    virtual ~SectionSource() = default;
    virtual std::vector<OneBased<Amount, 70>> amounts(int company, const std::string& code) = 0;
    virtual std::vector<std::string> texts(int company, const std::string& code) = 0;
};

struct Workspace {
    OneBased<Amount, 21> A_ACTI1, A_ACTI2;
    OneBased<Amount, 32> A_PASI1, A_PASI2;
    OneBased<Amount, 50> A_RESU1, A_RESU2;
    OneBased<Amount, 13> A_DIST1, A_DIST2;
    OneBased<Amount, 33> A_DEDUC;

    std::string M_REGTRIBU = "0";
    std::string M_REGCONJU = " ";
    std::string M_REGGRUPO = " ";
    std::string M_REGFUSIO = " ";
    std::string M_TIPOTRAN = "1";
    int M_TIPOCOOP = 0;
    std::string M_REDUDIME = "0";
    OneBased<std::string, 7> M_REGDEDU = OneBased<std::string, 7>::filled(" ");  // M_REGDEDU1..7
    std::string M_RESERCAN = " ";
    Amount M_BASETRAN;
    Decimal M_RESITRAN{0, 4}, M_NORETRAN{0, 4}, M_NOIDTRAN{0, 4};

    // Every amount 0 and every variable at its start-up value.
    void reset() { *this = Workspace{}; }
};

// Loads the workspace of `company` from its sections.
void F_DATOSINI(Workspace& ws, SectionSource& sections, int company);

// The fixed lists, never changed after start-up.
struct FixedLists {
    OneBased<std::string, 10> A_REGIM;  // indexed by regime code + 1
    OneBased<std::string, 5> A_TRANS;   // types of regime "3"
    OneBased<std::string, 3> A_COOPE;   // types of regime "4"
    OneBased<std::string, 12> A_CARGO;  // posts of administrators
};
const FixedLists& fixedLists();

}  // namespace tav
