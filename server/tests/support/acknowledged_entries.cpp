/*
 * Rebuilds a signed map of id to amount from a ledger reply and holds it against the entries the
 * test saw acknowledged. Listed entries that were never acknowledged are accepted, but still count
 * towards the totals.
 */
#include "support/acknowledged_entries.h"

#include <gtest/gtest.h>

#include <string>

namespace ledgora::test {

void expectAllStored(const nlohmann::json& ledger, const AcknowledgedEntries& acknowledged) {
    AcknowledgedEntries stored;
    std::int64_t debts = 0;
    std::int64_t repayments = 0;
    for (const auto& entry : ledger["money"]) {
        const auto amount = std::stoll(entry["mone_cunt"].get<std::string>());
        stored[entry["id"].get<std::int64_t>()] = amount;
        debts += amount;
    }
    for (const auto& entry : ledger["reimbursement"]) {
        const auto amount = std::stoll(entry["mone_proses"].get<std::string>());
        // Negated to match the sign used for acknowledged repayments: a debt of 100 and a
        // repayment of 30 give totals of 100, 30 and 70.
        stored[entry["id"].get<std::int64_t>()] = -amount;
        repayments += amount;
    }
    for (const auto& [id, amount] : acknowledged) {
        const auto found = stored.find(id);
        ASSERT_NE(found, stored.end()) << "acknowledged entry " << id << " lost";
        EXPECT_EQ(found->second, amount);
    }
    EXPECT_EQ(ledger["total"]["total_mon"], debts);
    EXPECT_EQ(ledger["total"]["reimbursement"], repayments);
    EXPECT_EQ(ledger["total"]["the_difference"], debts - repayments);
}

} // namespace ledgora::test
