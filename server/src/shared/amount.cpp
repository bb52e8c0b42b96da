/*
 * Turns a typed amount into a whole number and checks finished sums against the signed 64-bit
 * range. readAmount walks the text one code point at a time, lets isDropped and digitValue sort
 * the characters, and keeps its state in a few flags. Sums are held in 128 bits, so their range
 * matters only when totals() hands them out.
 */
#include "amount.h"

#include "text.h"

#include <limits>

namespace ledgora {

namespace {

bool isDropped(char32_t c) {
    switch (c) {
    case U'\t':
    case U'\n':
    case 0x0B:
    case 0x0C:
    case U'\r':
    case U' ':
    case 0x00A0:
    case 0x1680:
    case 0x200B:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF: // spaces
    case 0x200E:
    case 0x200F:
    case 0x061C: // bidi marks
    case U',':
    case 0x066C:
    case U'\'': // group separators
        return true;
    default:
        return (c >= 0x2000 && c <= 0x200A) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    }
}

// Each digit set is ten consecutive code points, so the distance from its zero is the value:
// U+0663 minus U+0660 is 3. Returns -1 for anything else.
int digitValue(char32_t c) {
    for (const char32_t zero : {U'0', char32_t{0x0660}, char32_t{0x06F0}, char32_t{0xFF10}}) {
        if (c >= zero && c <= zero + 9)
            return static_cast<int>(c - zero);
    }
    return -1;
}

} // namespace

// A bad character ends the reading at once, but an overflow is only noted, so too many digits
// followed by a letter give notNumber, not outOfRange. "-1,234.5" builds magnitude 1234, rounds it
// to 1235 and returns -1235.
AmountReading readAmount(std::string_view amount) {
    using Kind = AmountReading::Kind;
    constexpr AmountReading notNumber{Kind::notNumber, 0};
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    bool negative = false;
    bool seenSign = false;
    bool seenDigit = false;
    bool seenPoint = false;
    bool overflow = false;
    bool roundUp = false;
    bool firstFraction = true;
    std::uint64_t magnitude = 0;
    std::size_t i = 0;
    while (i < amount.size()) {
        const auto point = nextCodePoint(amount, i);
        if (!point)
            return notNumber;
        const char32_t c = *point;
        if (isDropped(c))
            continue;
        if ((c == U'+' || c == U'-') && !seenSign && !seenDigit && !seenPoint) {
            seenSign = true;
            negative = c == U'-';
            continue;
        }
        if (c == U'.' || c == 0x066B) {
            if (seenPoint)
                return notNumber;
            seenPoint = true;
            continue;
        }
        const int digit = digitValue(c);
        if (digit < 0)
            return notNumber;
        seenDigit = true;
        if (seenPoint) {
            if (firstFraction)
                roundUp = digit >= 5; // half away from zero: only the first decimal decides
            firstFraction = false;
            continue;
        }
        // Tested before multiplying, so the magnitude never passes max: after 922337203685477580 a
        // 7 still fits, while an 8 lowers the bound to 922337203685477579 and overflows.
        if (magnitude > (max - static_cast<std::uint64_t>(digit)) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(digit);
    }
    // Refuses empty text, a lone sign or a lone point; ".5" has a digit and gives 1.
    if (!seenDigit)
        return notNumber;
    if (roundUp) {
        if (magnitude == max)
            overflow = true;
        else
            ++magnitude;
    }
    if (overflow)
        return {Kind::outOfRange, 0};
    const auto value = static_cast<std::int64_t>(magnitude);
    return {Kind::number, negative ? -value : value};
}

std::optional<Totals> TotalsBuilder::totals() const {
    constexpr WideInt low = std::numeric_limits<std::int64_t>::min();
    constexpr WideInt high = std::numeric_limits<std::int64_t>::max();
    // The difference needs its own check: debts at the 64-bit maximum and repayments of -1 both
    // fit, but their difference does not.
    const WideInt difference = debts_ - repayments_;
    for (const WideInt value : {debts_, repayments_, difference}) {
        if (value < low || value > high)
            return std::nullopt;
    }
    return Totals{static_cast<std::int64_t>(debts_), static_cast<std::int64_t>(repayments_),
                  static_cast<std::int64_t>(difference)};
}

} // namespace ledgora
