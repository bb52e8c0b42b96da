/*
 * Brings a database schema up to date from a list of numbered SQL scripts. builtInMigrations()
 * takes the number from each name and sorts the list, and applyMigrations() runs the scripts whose
 * number is not yet in schema_migrations, in the order given.
 */
#include "storage/migrations.h"

#include "log.h"
#include "timestamps.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace ledgora {
std::vector<std::pair<std::string_view, std::string_view>> embeddedMigrations();
}

namespace ledgora::storage {

std::vector<Migration> builtInMigrations() {
    std::vector<Migration> migrations;
    for (const auto& [name, sql] : embeddedMigrations()) {
        int version = 0;
        // Parsing stops at the first character that is not a digit, so "0012_x.sql" gives 12.
        const auto parsed = std::from_chars(name.data(), name.data() + name.size(), version);
        if (parsed.ec != std::errc{} || version <= 0)
            throw StorageError("migration file name must start with its version number: " +
                               std::string(name));
        // Name and SQL are views, not copies, so the embedded text has to outlive the list.
        migrations.push_back({version, name, sql});
    }
    // Compares numbers, not names: as text, "10_b" would come before "9_a".
    std::sort(migrations.begin(), migrations.end(),
              [](const auto& a, const auto& b) { return a.version < b.version; });
    return migrations;
}

int applyMigrations(Connection& connection, const std::vector<Migration>& migrations) {
    connection.runScript("CREATE TABLE IF NOT EXISTS schema_migrations ("
                         "version BIGINT PRIMARY KEY, name TEXT NOT NULL, applied_at TEXT NOT NULL)");
    std::set<std::int64_t> applied;
    const Rows rows = connection.run("SELECT version FROM schema_migrations");
    for (std::size_t row = 0; row < rows.size(); ++row)
        applied.insert(rows.integer(row, 0));

    int count = 0;
    for (const Migration& migration : migrations) {
        // Only the version is compared, so changing the SQL or name of a recorded migration does
        // not run it again.
        if (applied.contains(migration.version))
            continue;
        // The script and its record are committed together. If either fails, both are rolled back
        // and the exception ends the run, while earlier migrations stay applied.
        Transaction transaction(connection);
        connection.runScript(migration.sql);
        const std::string now = isoTimestamp(nowMicros());
        connection.run("INSERT INTO schema_migrations (version, name, applied_at) VALUES (?, ?, ?)",
                       {std::int64_t{migration.version}, migration.name, std::string_view(now)});
        transaction.commit();
        log(LogLevel::info, "applied migration ", migration.name);
        ++count;
    }
    return count;
}

} // namespace ledgora::storage
