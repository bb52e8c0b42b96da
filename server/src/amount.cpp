/*
 * Turns an amount typed by a user into the whole number it counts for, and adds such numbers
 * without overflow. The text is trimmed, then read from the left one digit at a time, directly on
 * its UTF-8 bytes; the first thing that is not a digit rejects the whole amount.
 */
#include "amount.h"

#include <limits>

namespace ledgora {

namespace {

constexpr std::int64_t valueLimit = 1'000'000'000'000'000; // 10^15

// Length in bytes of a blank starting at `text`, or 0.
std::size_t blankLength(std::string_view text) {
    if (text.empty())
        return 0;
    if (text[0] == ' ' || text[0] == '\t')
        return 1;
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xC2 &&
        static_cast<unsigned char>(text[1]) == 0xA0)
        return 2;
    return 0;
}

// Blanks may be mixed in any order, so each round removes one from the end, either a single byte
// or the two-byte no-break space C2 A0.
std::string_view trimBlanks(std::string_view text) {
    while (std::size_t n = blankLength(text))
        text.remove_prefix(n);
    for (;;) {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
            text.remove_suffix(1);
        } else if (text.size() >= 2 && static_cast<unsigned char>(text[text.size() - 2]) == 0xC2 &&
                   static_cast<unsigned char>(text.back()) == 0xA0) {
            text.remove_suffix(2);
        } else {
            return text;
        }
    }
}

} // namespace

std::optional<std::int64_t> wholeNumberValue(std::string_view amount) {
    std::string_view text = trimBlanks(amount);
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    while (!text.empty()) {
        int digit = -1;
        const auto first = static_cast<unsigned char>(text[0]);
        if (first >= '0' && first <= '9') {
            digit = first - '0';
            text.remove_prefix(1);
        } else if (text.size() >= 2) {
            // U+0660..U+0669 are D9 A0..D9 A9; U+06F0..U+06F9 are DB B0..DB B9.
            const auto second = static_cast<unsigned char>(text[1]);
            if (first == 0xD9 && second >= 0xA0 && second <= 0xA9)
                digit = second - 0xA0;
            else if (first == 0xDB && second >= 0xB0 && second <= 0xB9)
                digit = second - 0xB0;
            text.remove_prefix(2);
        }
        // Also reached for a lone last byte that is no ASCII digit, where nothing was removed from
        // the text.
        if (digit < 0)
            return std::nullopt;
        // The value is below 10^15 here, so the result stays below 10^16 and cannot overflow.
        // Leading zeros are harmless: "007" gives 7.
        value = value * 10 + digit;
        if (value >= valueLimit)
            return std::nullopt;
    }
    return value;
}

std::int64_t saturatingAdd(std::int64_t total, std::int64_t value) {
    std::int64_t sum = 0;
    // Overflow needs both operands to have the same sign, so the sign of value tells which bound
    // was passed.
    if (__builtin_add_overflow(total, value, &sum))
        return value > 0 ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
    return sum;
}

} // namespace ledgora
