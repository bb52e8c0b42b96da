// The entry sheet's amount check: the backend's amount rule (docs/api.md), typed as people type.
#include "LedgerScreen/AmountRule.h"

#include <gtest/gtest.h>

namespace {
const QString kNotANumber = QString::fromUtf8("اكتب المبلغ بالأرقام");
const QString kTooLarge = QString::fromUtf8("المبلغ أكبر من المسموح");
} // namespace

TEST(AmountRule, AnAmountMayBeRecordedOnlyWhenItReadsAsANumber) {
    const struct {
        const char* amount; // UTF-8
        QString hint;
    } cases[] = {
        {"", kNotANumber},
        {"   ", kNotANumber},
        {"abc-12", kNotANumber},
        {"15 جنيه", kNotANumber},
        {"1.2.3", kNotANumber},
        {"5-", kNotANumber},
        {"1e3", kNotANumber},
        {"-", kNotANumber},
        {".", kNotANumber},
        {"150", {}},
        {"-150", {}},
        {"+5", {}},
        {"12.5", {}},
        {"١٢٣", {}},   // Arabic-Indic digits
        {"۱۲۳", {}},   // Eastern Arabic-Indic digits
        {"١٢٫٥", {}},  // Arabic decimal point
        {"1,000", {}}, // group separators, blanks and bidi marks are dropped
        {"١٬٠٠٠", {}},
        {"1 000", {}},
        {"\u2066-150\u2069", {}},
        {"500\u200f", {}},
        {"9223372036854775807", {}}, // the largest total the backend keeps
        {"9223372036854775808", kTooLarge},
        {"-99999999999999999999", kTooLarge},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountRule::hint(QString::fromUtf8(c.amount)), c.hint) << c.amount;
}
