#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>

namespace ledgora::test {

// Ledger entries the server acknowledged: id -> amount, debts positive, repayments negative.
using AcknowledgedEntries = std::map<std::int64_t, std::int64_t>;

// Checks a ledger reply (/api/getcus_mon) after a crash: every acknowledged entry is in it with its
// amount, and its totals agree with the entries it lists.
void expectAllStored(const nlohmann::json& ledger, const AcknowledgedEntries& acknowledged);

} // namespace ledgora::test
