/*
 * Decodes debts and repayments through one shared reader for the common members, to which each
 * kind adds its own amount member. The amounts stay text, so nothing here checks that they are
 * numbers.
 */
#include "LedgerEntry.h"

#include "core/net/JsonDecode.h"

LedgerEntryFields LedgerEntryFields::fromMembers(const decode::Members& members) {
    using namespace decode;
    return {
        .id = optInt(members, "id"),
        .id_custmer = optInt(members, "id_custmer"),
        .detels = optString(members, "detels"),
        .created_at = optString(members, "created_at"),
        .updated_at = optString(members, "updated_at"),
        .id_user = optInt(members, "id_user"),
    };
}

DebtEntry DebtEntry::fromJson(decode::Object json) {
    const decode::Members members(json);
    // The base part must come first in this initialiser, then the entry's own amount.
    return {LedgerEntryFields::fromMembers(members), decode::optString(members, "mone_cunt")};
}

// Takes members already opened, so that DeleteDebt can check a further member of the same object
// before building the entry.
RepaymentEntry RepaymentEntry::fromMembers(const decode::Members& members) {
    return {LedgerEntryFields::fromMembers(members), decode::optString(members, "mone_proses")};
}

RepaymentEntry RepaymentEntry::fromJson(decode::Object json) {
    return fromMembers(json);
}
