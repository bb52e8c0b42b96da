#include "amount.h"
#include "ledger.h"

#include <gtest/gtest.h>

#include <limits>

namespace ledgora {
namespace {

struct AmountCase {
    const char* text;
    std::int64_t counted;
};

TEST(AmountTest, CountsWholeNumbersInAnyDigitSetAndNothingElse) {
    const AmountCase cases[] = {
        {"1500", 1500},
        {"  42\t", 42},
        {"\xC2\xA0"
         "7"
         "\xC2\xA0",
         7},                                        // no-break spaces around
        {"\xD9\xA1\xD9\xA5\xD9\xA0\xD9\xA0", 1500}, // ١٥٠٠
        {"\xDB\xB2\xDB\xB5", 25},                   // ۲۵ (Eastern Arabic-Indic)
        {"1\xD9\xA2"
         "3",
         123}, // mixed sets
        {"007", 7},
        {"", 0},
        {"   ", 0},
        {"-5", 0},
        {"+5", 0},
        {"12.5", 0},
        {"1,000", 0},
        {"1 000", 0},
        {"abc", 0},
        {"15 جنيه", 0},
        {"999999999999999", 999999999999999},
        {"1000000000000000", 0}, // 10^15 and above count 0
        {"99999999999999999999999", 0},
        {"\xD9", 0}, // truncated UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(countedValue(c.text), c.counted) << "amount \"" << c.text << "\"";
}

TEST(AmountTest, TotalsSumCountedAmountsAndSaturate) {
    const auto entry = [](const char* amount, EntryType type) {
        Entry e;
        e.amount = amount;
        e.type = type;
        return e;
    };
    const Totals totals =
        computeTotals({entry("100", EntryType::debt), entry("x", EntryType::debt),
                       entry("\xD9\xA5\xD9\xA0", EntryType::debt)},
                      {entry("30", EntryType::repayment), entry("200", EntryType::repayment)});
    EXPECT_EQ(totals.debts, 150);
    EXPECT_EQ(totals.repayments, 230);
    EXPECT_EQ(totals.difference(), -80);

    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(saturatingAdd(max - 1, 5), max);
    EXPECT_EQ(saturatingAdd(10, 5), 15);
}

} // namespace
} // namespace ledgora
