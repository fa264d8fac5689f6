// The transparency screens: what the entity declares for its partners and
// the list of those partners with their shares of the base.
#include "tax/transparency.h"

#include <string>

#include "core/entry_cycle.h"
#include "core/row_list.h"
#include "core/screen_kit.h"
#include "rules/transparency.h"
#include "store/adjustment_sections.h"
#include "store/cooperative_sections.h"
#include "store/tables.h"
#include "tax/section_screens.h"

namespace tav {

namespace t2 = transparency;

namespace {

constexpr std::string_view kPercentPicture = "999.99";
constexpr int kAmountCol = 26;
constexpr int kPercentCol = 56;
constexpr int kEntityCol = 66;
constexpr int kFirstResidentRow = 7;
constexpr int kFirstNonResidentRow = 13;
constexpr int kLinesPerBlock = 4;
// Rows 20 and 21 hold two figures for the whole entity, read at column 66 into ATRANS[17] and
// ATRANS[18].
constexpr int kAccountingResultRow = 20;
constexpr int kDistributedProfitsRow = 21;
// The texts table: a page is 19 records, the last line of "TF" the 19th.
constexpr int kPageRecordsAfterTitle = 18;

// Reads one line's amount and percentage on the same row, at columns 26 and 56. The field names
// carry the element indexes t2 gives for that line, so each GET edits the matching element of `a`.
void addLine(xb::Read& read, t2::TransparencyLines& a, int line, int row) {
    const int amount = t2::amountOf(line), percentage = t2::percentageOf(line);
    F_GET(read, row, kAmountCol, "ATRANS[" + std::to_string(amount) + "]", a[amount], kTaxAmountPicture);
    F_GET(read, row, kPercentCol, "ATRANS[" + std::to_string(percentage) + "]", a[percentage], kPercentPicture);
}

// Lines `first` to `first` + 3 on the rows from `firstRow` down.
EntryGroup block(t2::TransparencyLines& a, int first, int firstRow) {
    // Captures `a` by reference, so the returned group may only run while `a` lives; F_TRANS2
    // keeps it alive across runEntryScreen.
    return [&a, first, firstRow](xb::Read& read) {
        for (int i = 0; i < kLinesPerBlock; ++i) addLine(read, a, first + i, firstRow + i);
    };
}

// Shows the deleted records of a table for as long as it lives.
class DeletedInSight {
public:
    // Remembers the area's hide setting before showing deleted records, so the destructor puts
    // back whatever was in force. Copying is deleted so that the setting is restored only once.
    explicit DeletedInSight(xb::WorkArea& area) : area_(area), hidden_(area.hideDeleted()) {
        area_.setHideDeleted(false);
    }
    ~DeletedInSight() { area_.setHideDeleted(hidden_); }
    DeletedInSight(const DeletedInSight&) = delete;
    DeletedInSight& operator=(const DeletedInSight&) = delete;

private:
    xb::WorkArea& area_;
    bool hidden_;
};

}  // namespace

bool F_TRANS2(Program& p) {
    t2::TransparencyLines a;
    EntryScreen s;
    s.amounts = true;
    s.draw = [&] {
        F_TITULO(p, "TF");
        a = loadAmountSection<t2::kAmounts>(p, "T2");
    };
    s.groups = {block(a, 1, kFirstResidentRow), block(a, 1 + kLinesPerBlock, kFirstNonResidentRow),
                [&a](xb::Read& read) {
                    F_GET(read, kAccountingResultRow, kEntityCol, "ATRANS[17]", a[t2::kAccountingResult],
                          kTaxAmountPicture);
                    F_GET(read, kDistributedProfitsRow, kEntityCol, "ATRANS[18]", a[t2::kDistributedProfits],
                          kTaxAmountPicture);
                }};
    s.save = [&] { return saveAmountSection(p, "T2", a); };
    return runEntryScreen(p, s);
}

void setTransparencyBase(Program& p) {
    const Amount taxBase = loadAmountSection<adjust::kBaseAmounts>(p, "A6")[adjust::a6::kTaxBase];
    p.ws.M_BASETRAN = rules::baseToImpute(taxBase, p.ws.M_TIPOTRAN);
}

bool openTransparencyPartners(Program& p, bool forceSave) {
    // Leaves the texts table on the 19th record of "TF", its last line: the seek lands on the
    // first record and the skip moves 18 more. The caller's area is selected again before the list
    // opens.
    const int previous = p.areas.currentNumber();
    xb::WorkArea& texts = p.areas.select(kAreaTexto);
    texts.seek("TF");
    texts.skip(kPageRecordsAfterTitle);
    p.areas.select(previous);

    // Deleted records of kAreaCarac stay in sight until this function returns, so they stay
    // visible for the whole of F_ENTRA.
    DeletedInSight deleted(p.area(kAreaCarac));
    return F_ENTRA(p, "T1", "NO", forceSave);
}

bool F_SOCTRANS(Program& p) {
    setTransparencyBase(p);
    // The partners list opens only when the amounts screen was not abandoned. It opens after
    // M_BASETRAN is set, because the shares it shows follow that base.
    return F_TRANS2(p) && openTransparencyPartners(p, false);
}

}  // namespace tav
