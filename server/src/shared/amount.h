#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ledgora {

// How an amount text counts in a ledger's totals. Amounts are stored exactly as typed; for the
// totals one is read as people type it:
// - bidi marks (U+200E, U+200F, U+061C, U+202A-U+202E, U+2066-U+2069), spaces of any kind
//   (ASCII blanks and line ends, no-break and the other Unicode spaces, zero-width space, BOM)
//   and group separators ("," "٬" "'") are dropped wherever they stand;
// - digits may be ASCII, Arabic-Indic (U+0660-U+0669), Eastern Arabic-Indic (U+06F0-U+06F9) or
//   full-width (U+FF10-U+FF19), mixed freely;
// - one leading "+" or "-" and one decimal point ("." or "٫" U+066B) are allowed;
// - the value is rounded half away from zero to a whole number.
// Text that is still not a number counts 0; a number beyond the signed 64-bit range is out of range.
struct AmountReading {
    enum class Kind { number, notNumber, outOfRange };
    Kind kind = Kind::notNumber;
    std::int64_t value = 0; // the rounded value of a number, else 0

    bool operator==(const AmountReading&) const = default;
};

AmountReading readAmount(std::string_view amount);

// The value an amount adds to the totals (0 for text that is not a number or is out of range).
inline std::int64_t countedValue(std::string_view amount) {
    return readAmount(amount).value;
}

struct Totals {
    std::int64_t debts = 0;
    std::int64_t repayments = 0;
    std::int64_t difference = 0; // debts - repayments
};

__extension__ typedef __int128 WideInt; // exact sums of any number of 64-bit amounts

// Sums amounts exactly, in any order; the totals exist only when all three fit the signed 64-bit
// range (totals are refused, never saturated).
class TotalsBuilder {
public:
    void add(bool debt, std::int64_t value) { (debt ? debts_ : repayments_) += value; }
    std::optional<Totals> totals() const;

private:
    WideInt debts_ = 0;
    WideInt repayments_ = 0;
};

} // namespace ledgora
