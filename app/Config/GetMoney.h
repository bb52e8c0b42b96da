#pragma once
#include "LedgerEntry.h"
#include "core/net/JsonDecodeFwd.h"

#include <vector>

// One party's ledger: its debts, its repayments and the totals the backend computed. It has no
// envelope: these are the reply's top-level members.
struct GetMoney {
    using Money = DebtEntry;
    using Reimbursement = RepaymentEntry;
    struct Total {
        std::optional<qint64> total_mon;      // all debts
        std::optional<qint64> reimbursement;  // all repayments
        std::optional<qint64> the_difference; // net debt; the client never computes it itself
        static Total fromJson(decode::Object json);
        bool operator==(const Total&) const = default;
    };

    std::optional<std::vector<Money>> money;
    std::optional<std::vector<Reimbursement>> reimbursement;
    std::optional<Total> total;

    static GetMoney fromJson(decode::Object json);
    bool operator==(const GetMoney&) const = default;
};
