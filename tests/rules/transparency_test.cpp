// The base a transparent entity imputes to its partners, by its type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/transparency.h"

namespace tav::rules {
namespace {

TEST(TransparencyBase, OnlyGroupingsAndJointVenturesImputeALoss) {
    struct Case {
        const char* type;
        int64_t base, imputed;
    };
    // Types 3 and 4 pass a negative base on unchanged. Types 1 and 5, and a blank type, impute
    // zero for a loss, and a zero base stays zero.
    const std::vector<Case> cases = {
        {"1", 50000, 50000}, {"1", -5000, 0},     {"1", 0, 0},
        {"3", 50000, 50000}, {"3", -5000, -5000}, {"4", -5000, -5000},
        {"5", 120000, 120000}, {"5", -5000, 0},
        {" ", -5000, 0},  // no type chosen yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("type ") + c.type + " base " + std::to_string(c.base));
        EXPECT_EQ(baseToImpute(Amount::fromWhole(c.base), c.type), Amount::fromWhole(c.imputed));
    }
}

// e takes whole euros and c takes cents, so e(15000) equals c(15000'00).
Amount e(int64_t euros) { return Amount::fromWhole(euros); }
Amount c(int64_t cents) { return Amount::fromCents(cents); }

TEST(TransparencyGrossTax, PartnerSharesOfTheBase) {
    struct Case {
        const char* what;
        int64_t base;
        int64_t resident, nonResident, unidentified;  // percent x 10000
        int64_t eResident, eNonResident, eUnidentified;  // cents
    };
    const std::vector<Case> cases = {
        {"30 % non-resident partners of 50,000.00", 50000, 70'0000, 30'0000, 0, 35000'00, 15000'00, 0},
        {"shares rounded each to cents", 1000, 33'3333, 33'3333, 33'3334, 333'33, 333'33, 333'33},
        {"a negative base shared as it is", -10000, 40'0000, 0, 60'0000, -4000'00, 0, -6000'00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Decimal(v, 4) reads v with four decimals, so 70'0000 is 70.0000 %. Each share is rounded
        // on its own: 1,000 x 33.3334 % = 333.334 becomes 333.33, and the three shares then add to
        // 999.99, not 1,000.00.
        const PartnerShares s = partnerShares(e(k.base), Decimal(k.resident, 4), Decimal(k.nonResident, 4),
                                              Decimal(k.unidentified, 4));
        EXPECT_EQ(s.resident, c(k.eResident));
        EXPECT_EQ(s.nonResident, c(k.eNonResident));
        EXPECT_EQ(s.unidentified, c(k.eUnidentified));
    }
}

TEST(TransparencyGrossTax, TheRateSetByType) {
    struct Case {
        const char* type;
        int64_t base;
        const char* reducedClass;
        int rate;
    };
    // Each case gives the type, base in euros and reduced class, then the expected rate in whole
    // percent. Type 3 is always 25. Type 5 drops to 15 only in classes 4 and 5. Type 1, types 2
    // and 4, and any zero or negative base get 0.
    const std::vector<Case> cases = {
        {"1", 50000, "0", 0},  {"3", 50000, "0", 25}, {"3", 50000, "5", 25}, {"5", 50000, "0", 25},
        {"5", 50000, "1", 25}, {"5", 50000, "4", 15}, {"5", 50000, "5", 15}, {"3", 0, "0", 0},
        {"3", -5000, "0", 0},  {"5", -5000, "4", 0},  {"4", 50000, "0", 0},  {"2", 50000, "0", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("type ") + k.type + " base " + std::to_string(k.base) + " class " + k.reducedClass);
        EXPECT_EQ(transparencyRate(k.type, e(k.base), k.reducedClass), Decimal(k.rate, 0));
    }
}

TEST(TransparencyGrossTax, ByTypeRateAndClass) {
    struct Case {
        const char* what;
        const char* type;
        int64_t base, resident, nonResident, unidentified, zec;  // euros
        int rate;
        const char* reducedClass;
        int64_t slice;  // euros
        int64_t tax;    // cents
    };
    // For example, a grouping pays on its non-residents only, 15,000 x 25 % = 3,750.00. Type 1
    // with rate 0 taxes only the unidentified 20,000 at 25 %. Under the ZEC cases, 300.00 is 1 %
    // of the ZEC amount of 30,000, and it is charged even when the share, 20,000, is below that
    // amount.
    const std::vector<Case> cases = {
        {"grouping: the non-residents' 15,000.00 at 25 %", "3", 50000, 35000, 15000, 0, 0, 25, "0", 300000, 3750'00},
        {"grouping: the unidentified partners are not taxed", "3", 50000, 0, 15000, 35000, 0, 25, "0", 300000,
         3750'00},
        {"European grouping pays nothing", "4", 50000, 0, 50000, 0, 0, 25, "0", 300000, 0},
        {"securities company at its rate 0: the unidentified at 25 %", "1", 100000, 60000, 20000, 20000, 0, 0, "0",
         300000, 5000'00},
        {"securities company at a rate typed in", "1", 100000, 60000, 20000, 20000, 0, 25, "0", 300000, 25000'00},
        {"class 5 within the slice: 15 %", "1", 200000, 100000, 0, 100000, 0, 25, "5", 300000, 40000'00},
        // S = 300,000 of a base of 400,000: 225,000 in the slice at 15 %,
        // 75,000 at 20 %, the unidentified 100,000 at 25 %.
        {"class 5 above the slice", "1", 400000, 300000, 0, 100000, 0, 25, "5", 300000, 33750'00 + 15000'00 + 25000'00},
        {"class 5 at another rate: the rate", "1", 400000, 300000, 0, 100000, 0, 30, "5", 300000, 90000'00 + 25000'00},
        {"class 4 has no slice", "1", 400000, 300000, 0, 100000, 0, 15, "4", 300000, 45000'00 + 25000'00},
        {"ZEC: the share above the amount at 1 % at the rate", "5", 100000, 80000, 0, 20000, 30000, 25, "0", 300000,
         12500'00 + 300'00 + 5000'00},
        {"ZEC: a share not above the amount at 1 %", "5", 100000, 20000, 0, 80000, 30000, 25, "0", 300000,
         300'00 + 20000'00},
        // S' = 370,000 of 400,000: 277,500 at 15 %, 92,500 at 20 %.
        {"ZEC class 5 at 25 above the slice", "5", 400000, 400000, 0, 0, 30000, 25, "5", 300000,
         41625'00 + 18500'00 + 300'00},
        {"ZEC class 5 at 15 within the slice", "5", 200000, 200000, 0, 0, 30000, 15, "5", 300000, 25500'00 + 300'00},
        {"ZEC class 5 at 28 is no longer the slice: the rate", "5", 400000, 400000, 0, 0, 30000, 28, "5", 300000,
         103600'00 + 300'00},
        {"a negative base pays nothing", "1", -10000, -6000, -4000, 0, 0, 25, "0", 300000, 0},
        {"a type without a formula", "2", 50000, 50000, 0, 0, 0, 25, "0", 300000, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The fields follow the struct's order: type, base, the resident, non-resident and
        // unidentified shares, rate, ZEC amount, reduced class and slice.
        const TransparencyTaxInput in{k.type,
                                      e(k.base),
                                      {e(k.resident), e(k.nonResident), e(k.unidentified)},
                                      Decimal(k.rate, 0),
                                      e(k.zec),
                                      k.reducedClass,
                                      e(k.slice)};
        EXPECT_EQ(transparencyGrossTax(in), c(k.tax));
    }
}

TEST(TransparencyGrossTax, TheSharesPartOfTheSliceIsRoundedToCents) {
    // 100,000 x 300,000 / 700,000 = 42,857.142857: 42,857.14 at 15 % and
    // 57,142.86 at 20 %.
    const TransparencyTaxInput in{"1", e(700000), {e(100000), Amount(), Amount()}, Decimal(25, 0), Amount(), "5",
                                  e(300000)};
    EXPECT_EQ(transparencyGrossTax(in), c(6428'57 + 11428'57));
}

}  // namespace
}  // namespace tav::rules
