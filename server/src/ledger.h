#pragma once

#include "amount.h"
#include "party_kind.h"
#include "storage/database.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ledgora {

enum class EntryType { debt, repayment };

struct Entry {
    std::int64_t id = 0;
    std::int64_t partyId = 0;
    std::int64_t userId = 0;
    EntryType type = EntryType::debt;
    std::string amount; // as typed
    std::string details;
    std::string createdAt;
    std::string updatedAt;
};

// Totals that do not fit 64 bits: the ledger is not answered rather than answered wrong.
class TotalsOutOfRange : public storage::StorageError {
public:
    TotalsOutOfRange()
        : storage::StorageError("ledger totals beyond the 64-bit range") {}
};

// The debts and repayments of one party. Deleting an entry marks it deleted; marked entries, and
// every entry of a deleted party, are left out of reads and totals.
class Ledger {
public:
    explicit Ledger(storage::Database& database)
        : database_(database) {}

    // Hands over the party's entries one at a time, debts first, each kind oldest first; nothing
    // for an unknown or deleted party or one of the other kind.
    void forEachEntry(const PartyKind& kind, std::string_view partyId,
                      const std::function<void(const Entry&)>& entry);

    // The party's ledger revision, which every add or delete of one of its entries raises;
    // nothing for an unknown or deleted party or one of the other kind. A short read: it runs on
    // the calling thread when the database allows that (storage::Database::readsInPlace).
    std::optional<std::int64_t> revision(const PartyKind& kind, std::string_view partyId);

    // Records an entry when the party is of this kind and belongs to the user, and the totals stay
    // within 64 bits; nothing otherwise.
    std::optional<Entry> add(const PartyKind& kind, EntryType type, std::string_view partyId,
                             std::string_view userId, std::string_view amount, std::string_view details);

    // Marks the entry deleted when it is of this type and belongs to this party of this kind.
    std::optional<Entry> remove(const PartyKind& kind, EntryType type, std::string_view partyId,
                                std::string_view entryId);

    // Brings back a deleted entry (operator command). False when there is no deleted entry with
    // that id or bringing it back would put the totals out of range.
    bool restore(std::int64_t entryId);

private:
    storage::Database& database_;
};

// The party's totals as the entries now stored give them; nothing when out of range.
std::optional<Totals> storedTotals(storage::Connection& connection, std::int64_t partyId);

} // namespace ledgora
