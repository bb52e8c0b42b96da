#pragma once

#include "amount.h"
#include "party_kind.h"
#include "storage/database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

struct LedgerView {
    std::vector<Entry> debts;      // oldest first
    std::vector<Entry> repayments; // oldest first
    Totals totals;
};

// Totals from the entries' amounts (see wholeNumberValue()).
Totals computeTotals(const std::vector<Entry>& debts, const std::vector<Entry>& repayments);

// The debts and repayments of one party.
class Ledger {
public:
    explicit Ledger(storage::Database& database)
        : database_(database) {}

    // An unknown party, or one of the other kind, has an empty ledger.
    LedgerView read(const PartyKind& kind, std::string_view partyId);

    // The party's ledger revision, which every add or delete of one of its entries raises;
    // nothing for an unknown party or one of the other kind.
    std::optional<std::int64_t> revision(const PartyKind& kind, std::string_view partyId);

    // Records an entry when the party is of this kind and belongs to the user; nothing otherwise.
    std::optional<Entry> add(const PartyKind& kind, EntryType type, std::string_view partyId,
                             std::string_view userId, std::string_view amount, std::string_view details);

    // Deletes the entry when it is of this type and belongs to this party of this kind.
    std::optional<Entry> remove(const PartyKind& kind, EntryType type, std::string_view partyId,
                                std::string_view entryId);

private:
    storage::Database& database_;
};

} // namespace ledgora
