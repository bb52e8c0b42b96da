#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ledgora {

// The value an amount text contributes to a ledger's totals.
//
// Amounts are stored exactly as typed. One counts when, with blanks (spaces, tabs, no-break
// spaces) trimmed at both ends, it is one or more digits, each an ASCII digit, an Arabic-Indic
// digit (U+0660-U+0669) or an Eastern Arabic-Indic digit (U+06F0-U+06F9), mixed freely, and its
// value is below 10^15. Anything else (empty, a sign, a decimal mark, a thousands separator,
// letters, blanks inside) counts as 0.
std::optional<std::int64_t> wholeNumberValue(std::string_view amount);
inline std::int64_t countedValue(std::string_view amount) {
    return wholeNumberValue(amount).value_or(0);
}

struct Totals {
    std::int64_t debts = 0;
    std::int64_t repayments = 0;
    std::int64_t difference() const { return debts - repayments; }
};

// Sums that would leave the signed 64-bit range stop at its bound.
std::int64_t saturatingAdd(std::int64_t total, std::int64_t value);

} // namespace ledgora
