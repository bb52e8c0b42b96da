#pragma once

#include "storage/database.h"

#include <memory>
#include <string>

namespace ledgora::storage {

// True for "postgres://..." and "postgresql://..." connection URIs.
bool isPostgresUri(const std::string& location);

// Opens the database at `location` (an SQLite file path or a PostgreSQL URI) with a pool of
// `poolSize` connections, and brings its schema up to date.
std::unique_ptr<Database> openDatabase(const std::string& location, std::size_t poolSize);

} // namespace ledgora::storage
