#include "ledger.h"

#include "ids.h"
#include "timestamps.h"

namespace ledgora {

namespace {

std::string_view storedType(EntryType type) {
    return type == EntryType::debt ? "debt" : "repayment";
}

Entry readEntry(const storage::Rows& rows, std::size_t row) {
    // Columns: id, party_id, user_id, entry_type, amount, details, created_at, updated_at
    return Entry{rows.integer(row, 0), rows.integer(row, 1),
                 rows.integer(row, 2), rows.text(row, 3) == "debt" ? EntryType::debt : EntryType::repayment,
                 rows.text(row, 4),    rows.text(row, 5),
                 rows.text(row, 6),    rows.text(row, 7)};
}

} // namespace

Totals computeTotals(const std::vector<Entry>& debts, const std::vector<Entry>& repayments) {
    Totals totals;
    for (const Entry& entry : debts)
        totals.debts = saturatingAdd(totals.debts, countedValue(entry.amount));
    for (const Entry& entry : repayments)
        totals.repayments = saturatingAdd(totals.repayments, countedValue(entry.amount));
    return totals;
}

LedgerView Ledger::read(const PartyKind& kind, std::string_view partyId) {
    LedgerView view;
    const auto party = parseId(partyId);
    if (!party)
        return view;
    auto connection = database_.acquire();
    const auto rows = connection->run(
        "SELECT e.id, e.party_id, e.user_id, e.entry_type, e.amount, e.details, e.created_at, e.updated_at "
        "FROM entries e JOIN parties p ON p.id = e.party_id "
        "WHERE e.party_id = ? AND p.kind = ? ORDER BY e.created_at, e.id",
        {*party, kind.storedKind});
    for (std::size_t row = 0; row < rows.size(); ++row) {
        Entry entry = readEntry(rows, row);
        (entry.type == EntryType::debt ? view.debts : view.repayments).push_back(std::move(entry));
    }
    view.totals = computeTotals(view.debts, view.repayments);
    return view;
}

std::optional<std::int64_t> Ledger::revision(const PartyKind& kind, std::string_view partyId) {
    const auto party = parseId(partyId);
    if (!party)
        return std::nullopt;
    auto connection = database_.acquire();
    const auto rows = connection->run("SELECT ledger_revision FROM parties WHERE id = ? AND kind = ?",
                                      {*party, kind.storedKind});
    if (rows.empty())
        return std::nullopt;
    return rows.integer(0, 0);
}

namespace {
void raiseRevision(storage::Connection& connection, std::int64_t party) {
    connection.run("UPDATE parties SET ledger_revision = ledger_revision + 1 WHERE id = ?", {party});
}
} // namespace

std::optional<Entry> Ledger::add(const PartyKind& kind, EntryType type, std::string_view partyId,
                                 std::string_view userId, std::string_view amount, std::string_view details) {
    const auto party = parseId(partyId);
    const auto user = parseId(userId);
    if (!party || !user)
        return std::nullopt;
    const std::string now = isoTimestamp(nowMicros());
    auto connection = database_.acquire();
    for (int attempt = 0;; ++attempt) {
        try {
            storage::Transaction transaction(*connection);
            // The owner check and the insert are one statement: no entry lands on a party that is not the
            // user's.
            const auto rows = connection->run(
                "INSERT INTO entries (id, party_id, user_id, entry_type, amount, details, created_at, "
                "updated_at) "
                "SELECT CAST(? AS BIGINT), id, user_id, CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT), "
                "CAST(? AS TEXT), CAST(? AS TEXT) FROM parties WHERE id = ? AND user_id = ? AND kind = ? "
                "RETURNING id, party_id, user_id, entry_type, amount, details, created_at, updated_at",
                {randomId(), storedType(type), amount, details, std::string_view(now), std::string_view(now),
                 *party, *user, kind.storedKind});
            if (rows.empty())
                return std::nullopt;
            raiseRevision(*connection, *party);
            transaction.commit();
            return readEntry(rows, 0);
        } catch (const storage::UniqueViolation&) {
            if (attempt == 3)
                throw;
        }
    }
}

std::optional<Entry> Ledger::remove(const PartyKind& kind, EntryType type, std::string_view partyId,
                                    std::string_view entryId) {
    const auto party = parseId(partyId);
    const auto entry = parseId(entryId);
    if (!party || !entry)
        return std::nullopt;
    auto connection = database_.acquire();
    storage::Transaction transaction(*connection);
    const auto rows = connection->run(
        "DELETE FROM entries WHERE id = ? AND party_id = ? AND entry_type = ? "
        "AND party_id IN (SELECT id FROM parties WHERE kind = ?) "
        "RETURNING id, party_id, user_id, entry_type, amount, details, created_at, updated_at",
        {*entry, *party, storedType(type), kind.storedKind});
    if (rows.empty())
        return std::nullopt;
    raiseRevision(*connection, *party);
    transaction.commit();
    return readEntry(rows, 0);
}

} // namespace ledgora
