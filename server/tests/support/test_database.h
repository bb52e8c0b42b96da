#pragma once

#include <filesystem>
#include <string>

namespace ledgora::test {

// The database the suites run against, by the first that is set:
// - LEDGORA_TEST_DATABASE: that PostgreSQL URI, one database for every data folder
//   (with-postgres.sh COMMAND);
// - LEDGORA_TEST_POSTGRES: a file naming the socket folder of a running cluster (the CTest fixture
//   of with-postgres.sh --start); each data folder gets a schema of its own in the cluster's
//   database, made on first use, so that tests running at once never share tables;
// - else an SQLite file in `dataDir`.
std::string testDatabase(const std::filesystem::path& dataDir);

// A test program linked with this file ends with status 77 (skipped) before its first test when
// LEDGORA_TEST_POSTGRES names a cluster that could not be started (its file is missing).

} // namespace ledgora::test
