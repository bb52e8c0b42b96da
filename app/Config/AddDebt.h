#pragma once
#include "LedgerEntry.h"
#include "core/net/JsonDecodeFwd.h"

#include <vector>

// The reply of the four add requests (debt or repayment, customer or supplier). Callers await it and
// read nothing of it; it still has to decode. An echoed repayment comes in the debt's shape, its
// "mone_proses" ignored.
struct AddDebt {
    using Data = DebtEntry;
    struct Stat {
        std::optional<qint64> m;
        std::optional<qint64> reimbursement;
        static Stat fromJson(decode::Object json);
        bool operator==(const Stat&) const = default;
    };

    std::optional<std::vector<Data>> data;
    std::optional<Stat> stat;

    static AddDebt fromJson(decode::Object json);
    bool operator==(const AddDebt&) const = default;
};
