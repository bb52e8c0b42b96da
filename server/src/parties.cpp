/*
 * Runs the reads and writes of a user's parties as SQL on a connection borrowed for the call. Ids
 * that come as text are parsed first, and one that does not parse gives the same answer as a party
 * or user not found. Each write commits the party row and the raised parties revision of its
 * account in one transaction, so neither is seen without the other. Deleting only sets deleted_at,
 * and the lists, searches and edits pass over rows that have it. A phone clash shows up as a
 * UniqueViolation from the database, which the writes turn into phoneTaken.
 */
#include "parties.h"

#include "ids.h"
#include "text.h"
#include "timestamps.h"

#include <sodium.h>

namespace ledgora {

namespace {

// readParties takes these columns by position and fills Party in the same order, so a column added
// or moved here has to change in both.
constexpr const char* partyColumns = "id, user_id, name, date_text, address, phone, created_at, updated_at";

std::vector<Party> readParties(const storage::Rows& rows) {
    std::vector<Party> parties;
    parties.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        parties.push_back(Party{rows.integer(row, 0), rows.integer(row, 1), rows.text(row, 2),
                                rows.text(row, 3), rows.text(row, 4), rows.text(row, 5), rows.text(row, 6),
                                rows.text(row, 7)});
    }
    return parties;
}

std::string sql(std::string_view before, std::string_view after) {
    return std::string(before) + partyColumns + std::string(after);
}

// "%" + text with LIKE's wildcards and the escape character escaped + "%".
std::string containsPattern(std::string_view text) {
    std::string pattern = "%";
    for (const char c : text) {
        // A typed wildcard then matches only itself: 5_% becomes %5\_\%%. The search statements
        // name the backslash in their ESCAPE clause, which has to stay the same character as here.
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    return pattern;
}

// Raises the user's parties revision; false when there is no such account.
bool raiseRevision(storage::Connection& connection, std::int64_t userId) {
    // The database does the addition, so two writers cannot both read 5 and both store 6.
    // RETURNING gives a row only when the account exists.
    return !connection
                .run("UPDATE accounts SET parties_revision = parties_revision + 1 WHERE id = ? RETURNING id",
                     {userId})
                .empty();
}

} // namespace

// Hashes the text exactly as given, so "12 34" and "1234" count as different phones. The 32-byte
// digest becomes 64 hex digits and a closing zero, which is why the buffer holds twice the digest
// plus one.
std::string phoneKey(std::string_view phone) {
    if (phone.empty())
        return {};
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(phone.data()),
                       phone.size(), nullptr, 0);
    char hex[crypto_generichash_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

std::vector<Party> Parties::list(const PartyKind& kind, std::string_view userId) {
    const auto user = parseId(userId);
    if (!user)
        return {};
    // The id settles the order of parties with an equal created_at, so repeated calls list them
    // alike. Ids are random, so among such parties it does not tell which came first.
    static const std::string query =
        sql("SELECT ",
            " FROM parties WHERE user_id = ? AND kind = ? AND deleted_at IS NULL ORDER BY created_at, id");
    auto connection = database_.acquire();
    return readParties(connection->run(query, {*user, kind.storedKind}));
}

std::optional<std::int64_t> Parties::revision(std::string_view userId) {
    const auto user = parseId(userId);
    if (!user)
        return std::nullopt;
    return database_.shortRead([&](storage::Connection& connection) {
        std::optional<std::int64_t> revision;
        // The callback runs only for a row found, so an unknown user leaves the optional empty.
        connection.forEach("SELECT parties_revision FROM accounts WHERE id = ?", {*user},
                           [&](const storage::RowView& row) { revision = row.integer(0); });
        return revision;
    });
}

std::vector<Party> Parties::search(const PartyKind& kind, std::string_view userId, std::string_view field,
                                   std::string_view item) {
    const auto user = parseId(userId);
    // The field name only chooses between two fixed statements and never becomes part of the SQL;
    // another name finds nothing.
    if (!user || (field != "name" && field != "phone"))
        return {};
    static const std::string byName =
        sql("SELECT ", " FROM parties WHERE user_id = ? AND kind = ? AND deleted_at IS NULL "
                       "AND lower(name) LIKE lower(CAST(? AS TEXT)) ESCAPE '\\' ORDER BY created_at, id");
    static const std::string byPhone =
        sql("SELECT ", " FROM parties WHERE user_id = ? AND kind = ? AND deleted_at IS NULL "
                       "AND phone LIKE ? ESCAPE '\\' ORDER BY created_at, id");
    // An item of blanks alone trims to nothing and gives %%, which matches every text.
    const std::string pattern = containsPattern(trimBlanks(item));
    auto connection = database_.acquire();
    return readParties(connection->run(field == "name" ? byName : byPhone,
                                       {*user, kind.storedKind, std::string_view(pattern)}));
}

Parties::SaveResult Parties::add(const PartyKind& kind, std::string_view userId, const PartyFields& fields) {
    const auto user = parseId(userId);
    if (!user)
        return {SaveOutcome::notSaved, std::nullopt};
    static const std::string insert = "INSERT INTO parties (id, kind, user_id, name, phone, phone_key, "
                                      "address, date_text, created_at, updated_at) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING " +
                                      std::string(partyColumns);
    const std::string key = phoneKey(fields.phone);
    const std::string now = isoTimestamp(nowMicros());
    auto connection = database_.acquire();
    for (int attempt = 0;; ++attempt) {
        try {
            storage::Transaction transaction(*connection);
            // This is also the check that the account exists, so it comes before the insert.
            if (!raiseRevision(*connection, *user))
                return {SaveOutcome::notSaved, std::nullopt};
            const auto rows = connection->run(
                insert, {randomId(), kind.storedKind, *user, fields.name, fields.phone, std::string_view(key),
                         fields.address, fields.date, std::string_view(now), std::string_view(now)});
            transaction.commit();
            return {SaveOutcome::saved, readParties(rows).at(0)};
        } catch (const storage::UniqueViolation&) {
            // The exception does not tell which value clashed, so the phone is looked up. The
            // transaction object was destroyed on leaving the try block, so this query runs
            // outside it. When no live party holds the phone, the clash was over something else,
            // such as the random id, or the holder has just been deleted, and the next round tries
            // again with a new id.
            const bool phoneTaken =
                !key.empty() &&
                !connection
                     ->run("SELECT 1 FROM parties WHERE user_id = ? AND kind = ? AND phone_key = ? "
                           "AND deleted_at IS NULL",
                           {*user, kind.storedKind, std::string_view(key)})
                     .empty();
            if (phoneTaken)
                return {SaveOutcome::phoneTaken, std::nullopt};
            // Attempts count from 0, so the fourth clash in a row goes to the caller.
            if (attempt == 3)
                throw;
        }
    }
}

Parties::SaveResult Parties::edit(const PartyKind& kind, std::string_view userId, std::string_view partyId,
                                  const PartyFields& fields) {
    const auto user = parseId(userId);
    const auto party = parseId(partyId);
    if (!user || !party)
        return {SaveOutcome::notSaved, std::nullopt};
    static const std::string update =
        "UPDATE parties SET name = ?, phone = ?, phone_key = ?, address = ?, "
        "date_text = ?, updated_at = ? WHERE id = ? AND user_id = ? AND kind = ? AND deleted_at IS NULL "
        "RETURNING " +
        std::string(partyColumns);
    const std::string key = phoneKey(fields.phone);
    const std::string now = isoTimestamp(nowMicros());
    auto connection = database_.acquire();
    try {
        storage::Transaction transaction(*connection);
        const auto rows =
            connection->run(update, {fields.name, fields.phone, std::string_view(key), fields.address,
                                     fields.date, std::string_view(now), *party, *user, kind.storedKind});
        if (rows.empty())
            return {SaveOutcome::notSaved, std::nullopt};
        // Reached only when a row matched, so a refused edit leaves the revision alone.
        raiseRevision(*connection, *user);
        transaction.commit();
        return {SaveOutcome::saved, readParties(rows).at(0)};
    } catch (const storage::UniqueViolation&) {
        // No second look as in add: an edit writes no new id, so the clash is put down to the
        // phone.
        return {SaveOutcome::phoneTaken, std::nullopt};
    }
}

// Raises the party's ledger revision as well, as restore does. A reader who saw 7 before the
// deletion finds 9 after the party is back, never 7 again.
bool Parties::remove(const PartyKind& kind, std::string_view userId, std::string_view partyId) {
    const auto user = parseId(userId);
    const auto party = parseId(partyId);
    if (!user || !party)
        return false;
    const std::string now = isoTimestamp(nowMicros());
    auto connection = database_.acquire();
    storage::Transaction transaction(*connection);
    // The entries stay as they are: they are hidden with their party and come back with it.
    const bool deleted =
        !connection
             ->run("UPDATE parties SET deleted_at = ?, ledger_revision = ledger_revision + 1 "
                   "WHERE id = ? AND user_id = ? AND kind = ? AND deleted_at IS NULL RETURNING id",
                   {std::string_view(now), *party, *user, kind.storedKind})
             .empty();
    if (!deleted)
        return false;
    raiseRevision(*connection, *user);
    transaction.commit();
    return true;
}

Parties::RestoreOutcome Parties::restore(std::int64_t partyId) {
    auto connection = database_.acquire();
    storage::Transaction transaction(*connection);
    try {
        const auto rows =
            connection->run("UPDATE parties SET deleted_at = NULL, ledger_revision = ledger_revision + 1 "
                            "WHERE id = ? AND deleted_at IS NOT NULL RETURNING user_id",
                            {partyId});
        if (rows.empty())
            return RestoreOutcome::notDeleted;
        // The caller gives only a party id, so the owner whose revision must rise comes from the
        // updated row.
        raiseRevision(*connection, rows.integer(0, 0));
    } catch (const storage::UniqueViolation&) {
        // Clearing deleted_at makes the phone count again, which is where the clash arises. The
        // return skips the commit.
        return RestoreOutcome::phoneTaken;
    }
    transaction.commit();
    return RestoreOutcome::restored;
}

} // namespace ledgora
