/*
 * Keeps one leased database connection for running SQL and for blocking writes to parties. The
 * lock is an open transaction on that same connection, so changes made through run() while it is
 * held are rolled back on release.
 */
#include "database_access.h"

#include "server_process.h"
#include "storage/open_database.h"

namespace ledgora::test {

DatabaseAccess::DatabaseAccess(const std::filesystem::path& dataDir) {
    const std::string location = testDatabase(dataDir);
    postgres_ = storage::isPostgresUri(location);
    database_ = storage::openDatabase(location, 1);
    connection_ = std::make_unique<storage::Database::Lease>(database_->acquire());
}

DatabaseAccess::~DatabaseAccess() {
    if (locked_)
        releaseWriteLock();
}

storage::Rows DatabaseAccess::run(std::string_view sql, std::initializer_list<storage::Param> params) {
    return (*connection_)->run(sql, params);
}

void DatabaseAccess::holdPartyWriteLock() {
    (*connection_)->begin(); // SQLite: the database's write lock itself
    // A PostgreSQL transaction blocks no writers by itself; this mode stops row changes by others
    // but still lets plain reads through.
    if (postgres_)
        (*connection_)->run("LOCK TABLE parties IN EXCLUSIVE MODE");
    locked_ = true;
}

void DatabaseAccess::releaseWriteLock() {
    locked_ = false;
    (*connection_)->rollback();
}

} // namespace ledgora::test
