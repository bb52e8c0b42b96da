/*
 * Reads and changes the debts and repayments booked on a party, straight in SQL. Adding, removing
 * and restoring follow one pattern: in a single transaction the entry is changed, the party's
 * totals are counted again, and the party's ledger_revision goes up by one. If the totals cannot
 * be formed, the method returns before the commit. Removal only stamps deleted_at, which the reads
 * filter on and restoring clears.
 */
#include "ledger.h"

#include "ids.h"
#include "log.h"
#include "timestamps.h"

namespace ledgora {

namespace {

// The order is a contract with readEntry(), which picks the columns by index 0 to 7; change both
// together.
constexpr const char* entryColumns =
    "id, party_id, user_id, entry_type, amount, details, created_at, updated_at";

std::string_view storedType(EntryType type) {
    return type == EntryType::debt ? "debt" : "repayment";
}

Entry readEntry(const storage::Rows& rows, std::size_t row) {
    return Entry{rows.integer(row, 0), rows.integer(row, 1),
                 rows.integer(row, 2), rows.text(row, 3) == "debt" ? EntryType::debt : EntryType::repayment,
                 rows.text(row, 4),    rows.text(row, 5),
                 rows.text(row, 6),    rows.text(row, 7)};
}

// Call it inside the transaction that changes the entries, so that the new revision and the new
// content become visible together. Ledger::add() raises the counter in its own owner check
// instead.
void raiseRevision(storage::Connection& connection, std::int64_t party) {
    connection.run("UPDATE parties SET ledger_revision = ledger_revision + 1 WHERE id = ?", {party});
}

} // namespace

// Counts the live entries afresh rather than keeping a running sum. Called inside a transaction on
// the same connection, it sees that transaction's own uncommitted change, which is what the
// callers check. An empty result means refusal to them.
std::optional<Totals> storedTotals(storage::Connection& connection, std::int64_t partyId) {
    TotalsBuilder totals;
    connection.forEach(
        "SELECT entry_type, amount FROM entries WHERE party_id = ? AND deleted_at IS NULL", {partyId},
        [&](const storage::RowView& row) { totals.add(row.text(0) == "debt", countedValue(row.text(1))); });
    return totals.totals();
}

// An unreadable id, a party of another kind and a deleted party all look like an empty ledger: the
// callback is not called. The pooled connection stays taken while the callbacks run.
void Ledger::forEachEntry(const PartyKind& kind, std::string_view partyId,
                          const std::function<void(const Entry&)>& entry) {
    const auto party = parseId(partyId);
    if (!party)
        return;
    auto connection = database_.acquire();
    // "debt" sorts before "repayment": one pass gives the debts, then the repayments.
    Entry current;
    // One Entry is refilled for each row to reuse its string memory, so a callback must copy
    // whatever it wants to keep. The id settles the order of entries with equal times.
    connection->forEach(
        "SELECT e.id, e.party_id, e.user_id, e.entry_type, e.amount, e.details, e.created_at, e.updated_at "
        "FROM entries e JOIN parties p ON p.id = e.party_id "
        "WHERE e.party_id = ? AND p.kind = ? AND p.deleted_at IS NULL AND e.deleted_at IS NULL "
        "ORDER BY e.entry_type, e.created_at, e.id",
        {*party, kind.storedKind}, [&](const storage::RowView& row) {
            current.id = row.integer(0);
            current.partyId = row.integer(1);
            current.userId = row.integer(2);
            current.type = row.text(3) == "debt" ? EntryType::debt : EntryType::repayment;
            current.amount.assign(row.text(4));
            current.details.assign(row.text(5));
            current.createdAt.assign(row.text(6));
            current.updatedAt.assign(row.text(7));
            entry(current);
        });
}

std::optional<std::int64_t> Ledger::revision(const PartyKind& kind, std::string_view partyId) {
    const auto party = parseId(partyId);
    if (!party)
        return std::nullopt;
    return database_.shortRead([&](storage::Connection& connection) {
        std::optional<std::int64_t> revision;
        connection.forEach(
            "SELECT ledger_revision FROM parties WHERE id = ? AND kind = ? AND deleted_at IS NULL",
            {*party, kind.storedKind}, [&](const storage::RowView& row) { revision = row.integer(0); });
        return revision;
    });
}

std::optional<Entry> Ledger::add(const PartyKind& kind, EntryType type, std::string_view partyId,
                                 std::string_view userId, std::string_view amount, std::string_view details) {
    const auto party = parseId(partyId);
    const auto user = parseId(userId);
    // Settled before a connection is taken. Only outOfRange is refused here; an amount with
    // another reading is stored as the text that came in.
    if (!party || !user || readAmount(amount).kind == AmountReading::Kind::outOfRange)
        return std::nullopt;
    const std::string now = isoTimestamp(nowMicros());
    static const std::string insert =
        "INSERT INTO entries (id, party_id, user_id, entry_type, amount, details, created_at, updated_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING " +
        std::string(entryColumns);
    auto connection = database_.acquire();
    // A UniqueViolation starts over with a new transaction and a new random id. Attempts 0 to 3
    // make four tries in all; the fourth violation goes to the caller.
    for (int attempt = 0;; ++attempt) {
        try {
            storage::Transaction transaction(*connection);
            // The owner check takes the party's row first, so adds to one party run one at a time
            // and the totals check below sees every entry.
            if (connection
                    ->run("UPDATE parties SET ledger_revision = ledger_revision + 1 "
                          "WHERE id = ? AND user_id = ? AND kind = ? AND deleted_at IS NULL RETURNING id",
                          {*party, *user, kind.storedKind})
                    .empty())
                return std::nullopt;
            const auto rows =
                connection->run(insert, {randomId(), *party, *user, storedType(type), amount, details,
                                         std::string_view(now), std::string_view(now)});
            // Counted after the insert, so the new entry is included. Returning here skips the
            // commit for both the entry and the raised revision.
            if (!storedTotals(*connection, *party)) {
                log(LogLevel::info, "entry refused: the totals of party ", *party,
                    " would leave the 64-bit range");
                return std::nullopt;
            }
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
    const std::string now = isoTimestamp(nowMicros());
    static const std::string mark =
        "UPDATE entries SET deleted_at = ? WHERE id = ? AND party_id = ? AND entry_type = ? AND deleted_at "
        "IS NULL "
        "AND party_id IN (SELECT id FROM parties WHERE kind = ? AND deleted_at IS NULL) RETURNING " +
        std::string(entryColumns);
    auto connection = database_.acquire();
    storage::Transaction transaction(*connection);
    const auto rows =
        connection->run(mark, {std::string_view(now), *entry, *party, storedType(type), kind.storedKind});
    // No row comes back when the entry is already deleted or its type, party or kind differs, so a
    // second removal of one entry gives an empty result.
    if (rows.empty() || !storedTotals(*connection, *party))
        return std::nullopt;
    raiseRevision(*connection, *party);
    transaction.commit();
    return readEntry(rows, 0);
}

// Finds the entry by its id alone and gets the party from the updated row. An entry that is not
// deleted matches nothing, so restoring twice returns false the second time.
bool Ledger::restore(std::int64_t entryId) {
    auto connection = database_.acquire();
    storage::Transaction transaction(*connection);
    const auto rows = connection->run(
        "UPDATE entries SET deleted_at = NULL WHERE id = ? AND deleted_at IS NOT NULL RETURNING party_id",
        {entryId});
    // Entries added since the removal may leave no room for this one, so the totals are checked
    // again before the commit.
    if (rows.empty() || !storedTotals(*connection, rows.integer(0, 0)))
        return false;
    raiseRevision(*connection, rows.integer(0, 0));
    transaction.commit();
    return true;
}

} // namespace ledgora
