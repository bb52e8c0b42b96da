/*
 * Pins down how typed amounts become whole numbers and how those are summed. The first test runs
 * each text through readAmount and countedValue, which must agree; the second feeds signed 64-bit
 * values to TotalsBuilder and expects either exact totals or none at all. Both are tables, so a
 * new rule is usually one more row.
 */
#include "amount.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ledgora {
namespace {

using Kind = AmountReading::Kind;

// The reading expected for `text`. Rows that are not a number or are out of range carry the value
// 0, which is also what countedValue must return for them: such an amount adds nothing to the
// totals.
struct AmountCase {
    const char* text;
    AmountReading reading;
};

// Amounts as people type them. Every one is stored as typed; this is what it adds to the totals.
TEST(AmountTest, ReadsAmountsAsPeopleTypeThem) {
    // The escapes spell out characters that are invisible or easily confused in an editor. Some
    // literals are split because a hex escape takes every hex digit that follows: "\xA0" directly
    // before "7" would be read as one escape. The last rows probe the edge of the range:
    // 9223372036854775807 fits, but with ".5" it rounds up to one more than std::int64_t holds and
    // is refused.
    const AmountCase cases[] = {
        {"1500", {Kind::number, 1500}},
        {"  42\t", {Kind::number, 42}},
        {"\xC2\xA0"
         "7"
         "\xC2\xA0",
         {Kind::number, 7}},                                        // no-break spaces
        {"\xD9\xA1\xD9\xA5\xD9\xA0\xD9\xA0", {Kind::number, 1500}}, // ١٥٠٠
        {"\xDB\xB2\xDB\xB5", {Kind::number, 25}},                   // ۲۵ Eastern Arabic-Indic
        {"\xEF\xBC\x91\xEF\xBC\x92", {Kind::number, 12}},           // １２ full-width
        {"1\xD9\xA2"
         "3",
         {Kind::number, 123}}, // mixed digit sets
        {"007", {Kind::number, 7}},
        {"1,000", {Kind::number, 1000}},
        {"1 000 000", {Kind::number, 1000000}},
        {"\xD9\xA1\xD9\xAC\xD9\xA0\xD9\xA0\xD9\xA0",
         {Kind::number, 1000}}, // ١٬٠٠٠ Arabic thousands separator
        {"1'000", {Kind::number, 1000}},
        {"1\xE2\x80\xAF"
         "000",
         {Kind::number, 1000}},                   // narrow no-break space
        {"500\xE2\x80\x8F", {Kind::number, 500}}, // right-to-left mark after
        {"\xE2\x80\x8E"
         "500",
         {Kind::number, 500}}, // left-to-right mark before
        {"\xE2\x81\xA7"
         "50\xE2\x81\xA9",
         {Kind::number, 50}},         // isolates around
        {"12.5", {Kind::number, 13}}, // half away from zero
        {"12.49", {Kind::number, 12}},
        {"-2.5", {Kind::number, -3}},
        {"12\xD9\xAB"
         "5",
         {Kind::number, 13}}, // ١٢٫٥ Arabic decimal separator
        {".5", {Kind::number, 1}},
        {"5.", {Kind::number, 5}},
        {"-5", {Kind::number, -5}},
        {"+5", {Kind::number, 5}},
        {"- 5", {Kind::number, -5}},
        {"", {Kind::notNumber, 0}},
        {"   ", {Kind::notNumber, 0}},
        {"-", {Kind::notNumber, 0}},
        {".", {Kind::notNumber, 0}},
        {"1.2.3", {Kind::notNumber, 0}},
        {"5-", {Kind::notNumber, 0}},
        {"+-5", {Kind::notNumber, 0}},
        {"1e3", {Kind::notNumber, 0}},
        {"abc", {Kind::notNumber, 0}},
        {"15 جنيه", {Kind::notNumber, 0}},
        {"\xD9", {Kind::notNumber, 0}},     // truncated UTF-8
        {"\xC0\xB5", {Kind::notNumber, 0}}, // "5" in an overlong form
        {"9223372036854775807", {Kind::number, std::numeric_limits<std::int64_t>::max()}},
        {"-9223372036854775807", {Kind::number, -std::numeric_limits<std::int64_t>::max()}},
        {"9223372036854775807.5", {Kind::outOfRange, 0}},
        {"9223372036854775808", {Kind::outOfRange, 0}},
        {"99999999999999999999999", {Kind::outOfRange, 0}},
    };
    // The text goes into every message because the loop carries on after a failed EXPECT, and the
    // row could not be told otherwise.
    for (const auto& c : cases) {
        const AmountReading reading = readAmount(c.text);
        EXPECT_EQ(reading.kind, c.reading.kind) << "amount \"" << c.text << "\"";
        EXPECT_EQ(reading.value, c.reading.value) << "amount \"" << c.text << "\"";
        EXPECT_EQ(countedValue(c.text), c.reading.value) << "amount \"" << c.text << "\"";
    }
}

// The difference is debts minus repayments: 150 - 230 = -80 in the first row. It has to fit 64
// bits as well as the two sums: with debts at max and repayments at -1, both sums fit but the
// difference would be max + 1, so no totals are given. No entries give zeros, not a refusal.
TEST(AmountTest, TotalsAreExactOrRefusedNeverSaturated) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::vector<std::pair<bool, std::int64_t>> entries; // debt?, value
        std::optional<Totals> totals;
    } cases[] = {
        {{{true, 100}, {true, 50}, {false, 30}, {false, 200}}, Totals{150, 230, -80}},
        {{{true, max}, {true, -max}, {true, max}},
         Totals{max, 0, max}}, // a partial sum beyond 64 bits is fine
        {{{true, max}, {true, 1}}, std::nullopt},
        {{{false, max}, {false, max}}, std::nullopt},
        {{{true, max}, {false, -1}}, std::nullopt}, // the difference alone leaves the range
        {{}, Totals{0, 0, 0}},
    };
    for (const auto& c : cases) {
        TotalsBuilder builder;
        for (const auto& [debt, value] : c.entries)
            builder.add(debt, value);
        const auto totals = builder.totals();
        // ASSERT, not EXPECT: going on after a mismatch could dereference an empty c.totals below.
        ASSERT_EQ(totals.has_value(), c.totals.has_value());
        if (totals) {
            EXPECT_EQ(totals->debts, c.totals->debts);
            EXPECT_EQ(totals->repayments, c.totals->repayments);
            EXPECT_EQ(totals->difference, c.totals->difference);
        }
    }
}

} // namespace
} // namespace ledgora
