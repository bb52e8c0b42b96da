/*
 * Keeps one row per key with a use count and the time its window ends. Callers pass in the current
 * time and must use the same clock throughout.
 */
#include "attempt_counters.h"

namespace ledgora {

bool AttemptCounters::reserve(storage::Connection& connection, std::string_view key, std::int64_t limit,
                              std::int64_t windowSeconds, std::int64_t now) {
    // An ended window restarts at 1 with a new expiry; a live one counts up and keeps its expiry.
    // Refused attempts count too: with a limit of 10, the eleventh stores 11 and returns false.
    const auto rows = connection.run(
        "INSERT INTO attempt_counters (counter_key, expires_at, used) VALUES (?, ?, 1) "
        "ON CONFLICT (counter_key) DO UPDATE SET "
        "used = CASE WHEN attempt_counters.expires_at <= ? THEN 1 ELSE attempt_counters.used + 1 END, "
        "expires_at = CASE WHEN attempt_counters.expires_at <= ? THEN excluded.expires_at "
        "ELSE attempt_counters.expires_at END "
        "RETURNING used",
        {key, now + windowSeconds, now, now});
    return !rows.empty() && rows.integer(0, 0) <= limit;
}

void AttemptCounters::release(storage::Connection& connection, std::string_view key) {
    // The guard keeps the count from going below zero.
    connection.run("UPDATE attempt_counters SET used = used - 1 WHERE counter_key = ? AND used > 0", {key});
}

void AttemptCounters::clear(storage::Connection& connection, std::string_view key) {
    connection.run("DELETE FROM attempt_counters WHERE counter_key = ?", {key});
}

void AttemptCounters::prune(storage::Connection& connection, std::int64_t now) {
    connection.run("DELETE FROM attempt_counters WHERE expires_at <= ?", {now});
}

} // namespace ledgora
