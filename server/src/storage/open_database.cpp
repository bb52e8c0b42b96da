/*
 * Picks the SQLite or PostgreSQL backend from the location's prefix, then migrates the schema
 * before the caller gets the database.
 */
#include "storage/open_database.h"

#include "storage/migrations.h"
#include "storage/postgres_connection.h"
#include "storage/sqlite_connection.h"

namespace ledgora::storage {

bool isPostgresUri(const std::string& location) {
    return location.starts_with("postgres://") || location.starts_with("postgresql://");
}

std::unique_ptr<Database> openDatabase(const std::string& location, std::size_t poolSize) {
    // Either lambda captures its own copy of the location, so it can outlive the caller's string.
    Database::Opener opener;
    const bool postgres = isPostgresUri(location);
    if (postgres)
        opener = [location]() -> std::unique_ptr<Connection> {
            return std::make_unique<PostgresConnection>(location);
        };
    else
        opener = [location]() -> std::unique_ptr<Connection> {
            return std::make_unique<SqliteConnection>(location);
        };
    auto database = std::make_unique<Database>(std::move(opener), poolSize, !postgres);
    {
        auto connection = database->acquire();
        // If this throws, unwinding destroys the database and the caller receives none.
        applyMigrations(*connection, builtInMigrations());
    }
    return database;
}

} // namespace ledgora::storage
