#pragma once

#include "storage/database.h"

#include <string_view>
#include <utility>
#include <vector>

namespace ledgora::storage {

struct Migration {
    int version;           // the number that starts the file name: "0001_initial_schema.sql" is 1
    std::string_view name; // the file name
    std::string_view sql;
};

// The migrations compiled into the program, in version order.
std::vector<Migration> builtInMigrations();

// Applies, each in its own transaction, the migrations not yet recorded in schema_migrations.
// Returns how many were applied.
int applyMigrations(Connection& connection, const std::vector<Migration>& migrations);

} // namespace ledgora::storage
