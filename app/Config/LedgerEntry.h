#pragma once
#include "core/net/JsonDecodeFwd.h"
#include <QString>

#include <optional>

// What every ledger entry carries, debt or repayment. The two differ only in the member that holds
// the amount, so each adds its own.
struct LedgerEntryFields {
    std::optional<qint64> id; // its decimal text is the entry id that deletes it
    std::optional<qint64> id_custmer;
    std::optional<QString> detels;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;
    std::optional<qint64> id_user;

    static LedgerEntryFields fromMembers(const decode::Members& members);
    bool operator==(const LedgerEntryFields&) const = default;
};

// One debt. The amount is the text that was typed, not a number.
struct DebtEntry : LedgerEntryFields {
    std::optional<QString> mone_cunt;

    static DebtEntry fromJson(decode::Object json);
    bool operator==(const DebtEntry&) const = default;
};

// One repayment.
struct RepaymentEntry : LedgerEntryFields {
    std::optional<QString> mone_proses;

    static RepaymentEntry fromJson(decode::Object json);
    static RepaymentEntry fromMembers(const decode::Members& members);
    bool operator==(const RepaymentEntry&) const = default;
};
