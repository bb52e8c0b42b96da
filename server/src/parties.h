#pragma once

#include "party_kind.h"
#include "storage/database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

struct Party {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    std::string name;
    std::string date; // the client's date text of the last add or edit
    std::string address;
    std::string phone;
    std::string createdAt;
    std::string updatedAt;
};

// What the client sends for an add or an edit, stored as sent.
struct PartyFields {
    std::string_view name;
    std::string_view date;
    std::string_view address;
    std::string_view phone;
};

// Customers and suppliers of one user. Every change names the user, and only the user's own
// parties are changed. A phone may belong to one party per user and kind; empty phones are free.
class Parties {
public:
    explicit Parties(storage::Database& database)
        : database_(database) {}

    std::vector<Party> list(const PartyKind& kind, std::string_view userId);

    // The user's parties revision, which every add, edit or delete of one of the user's parties
    // raises; nothing for an unknown user. A short read, like Ledger::revision.
    std::optional<std::int64_t> revision(std::string_view userId);

    // field "phone" or "name"; the parties whose field contains `item` (blanks around it ignored,
    // ASCII letters matched without regard to case). An empty item finds every party.
    std::vector<Party> search(const PartyKind& kind, std::string_view userId, std::string_view field,
                              std::string_view item);

    enum class SaveOutcome { saved, phoneTaken, notSaved };
    struct SaveResult {
        SaveOutcome outcome;
        std::optional<Party> party;
    };
    SaveResult add(const PartyKind& kind, std::string_view userId, const PartyFields& fields);
    SaveResult edit(const PartyKind& kind, std::string_view userId, std::string_view partyId,
                    const PartyFields& fields);

    // Marks the party deleted, which hides it with all its entries. False when the user has no
    // such party.
    bool remove(const PartyKind& kind, std::string_view userId, std::string_view partyId);

    // Brings back a deleted party with the entries it had (operator command). Refused while another
    // party of the same user and kind has its phone.
    enum class RestoreOutcome { restored, notDeleted, phoneTaken };
    RestoreOutcome restore(std::int64_t partyId);

private:
    storage::Database& database_;
};

// The key that makes a phone unique per user and kind: a hash of it, or "" for an empty phone.
std::string phoneKey(std::string_view phone);

} // namespace ledgora
