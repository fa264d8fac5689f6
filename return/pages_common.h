#pragma once
// What the page writers share: the fixed values of the form and the
// figures more than one page takes from the same sections.
#include <string>

#include "core/page_engine.h"
#include "return/page_fields.h"
#include "return/return_data.h"
#include "return/return_pages.h"
#include "rules/return_figures.h"
#include "store/liquidation_sections.h"

namespace tav {

inline constexpr char kReturnYear[] = "2017";
inline constexpr char kReturnPeriod[] = "0A";  // the whole year

// Slots of the lists per sheet.
inline constexpr int kPage2Administrators = 6;
inline constexpr int kPage2Holdings = 3;
inline constexpr int kPage2Shareholders = 6;
inline constexpr int kPage24Members = 11;

// The payment and refund document: the bank account field, and the two
// boxes between the kind of payment and its amount, which the system does
// not fill.
inline constexpr int kAccountWidth = 34;
inline constexpr int kPaymentReservedWidth = 1;

// Fields of one record of an amounts section, numbered as the pages number
// them (field n is element n - 2; a missing section reads as zeros).
class SectionFields {
public:
    SectionFields(const ReturnData& d, std::string_view code, int record = 1)
        : record_(d.amount(code).record(record)) {}
    xb::Amount operator()(int field) const { return record_[field - 2]; }
    const AmountRecord& record() const { return record_; }
    // Fields `from` to `to` added up.
    xb::Amount sum(int from, int to) const { return rules::sumOf(record_, from - 2, to - 2); }
    // Fields `from`, `from` + 1, ... of `count` lines, for a list.
    std::vector<xb::Amount> list(int from, int count) const {
        std::vector<xb::Amount> v;
        for (int k = 0; k < count; ++k) v.push_back((*this)(from + k));
        return v;
    }

private:
    const AmountRecord& record_;
};

}  // namespace tav
