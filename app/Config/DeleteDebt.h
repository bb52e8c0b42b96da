#pragma once
#include "LedgerEntry.h"
#include "core/net/JsonDecodeFwd.h"

#include <vector>

// The reply of the four delete requests. Callers read nothing of it; it still has to decode.
struct DeleteDebt {
    using Data = DebtEntry;
    // A repayment as the deletions return it: it also names "id_money", which may only ever be
    // absent or null; any value there fails the reply.
    struct Reimbursement : RepaymentEntry {
        static Reimbursement fromJson(decode::Object json);
        bool operator==(const Reimbursement&) const = default;
    };
    struct Stat {
        std::optional<qint64> m;
        std::optional<qint64> reimbursement;
        std::optional<bool> delet_user;
        static Stat fromJson(decode::Object json);
        bool operator==(const Stat&) const = default;
    };

    std::optional<std::vector<Data>> data;
    std::optional<std::vector<Reimbursement>> reimbursement;
    std::optional<Stat> stat;

    static DeleteDebt fromJson(decode::Object json);
    bool operator==(const DeleteDebt&) const = default;
};
