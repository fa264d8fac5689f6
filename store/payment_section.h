#pragma once
// The bank and payment section "BA" (one text record, positions within
// TEXTO, 1-based). The record exists only while one of them is not blank.
namespace tav::payment {

// The account: the IBAN check digits and twenty digits; the country code
// "ES" is not stored.
inline constexpr int kIbanFrom = 1;
inline constexpr int kIbanLength = 22;
inline constexpr char kIbanCountry[] = "ES";
// The receipt number of the earlier return that a complementary one
// completes.
inline constexpr int kPreviousReturnFrom = 23;
inline constexpr int kPreviousReturnLength = 13;
// "+" = payment in cash; "+" = the refund is renounced.
inline constexpr int kCash = 36;
inline constexpr int kRenounce = 37;

}  // namespace tav::payment
