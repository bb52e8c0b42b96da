/*
 * Ends the server process behind one connection in the middle of its transaction and checks how
 * the storage layer reports that. One connection does the work; a second, independent one ends its
 * backend and later reads the table. Both blocks use the same table, so the last check also relies
 * on the first block having left no row behind.
 */
#include "storage/open_database.h"
#include "storage/postgres_connection.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <string>

namespace ledgora::storage {
namespace {

// A connection lost inside a transaction never carries on in autocommit: the transaction fails as
// a whole and the next one runs on a new connection.
TEST(PostgresTransactionTest, LostConnectionFailsTheTransactionAndTheNextOneReconnects) {
    const std::string uri = test::testDatabase("postgres-transaction-test");
    if (!isPostgresUri(uri))
        GTEST_SKIP() << "needs a PostgreSQL cluster (tests/with-postgres.sh makes one)";
    PostgresConnection victim(uri);
    PostgresConnection killer(uri);
    victim.runScript("DROP TABLE IF EXISTS transaction_probe; CREATE TABLE transaction_probe (n BIGINT)");
    // Fetched before the break, because a reconnected session runs in a different backend.
    const std::int64_t backend = victim.run("SELECT pg_backend_pid()", {}).integer(0, 0);
    {
        Transaction transaction(victim);
        victim.run("INSERT INTO transaction_probe (n) VALUES (1)", {});
        killer.run("SELECT pg_terminate_backend(CAST(? AS INTEGER))", {backend});
        EXPECT_THROW(victim.run("INSERT INTO transaction_probe (n) VALUES (2)", {}), StorageError);
        EXPECT_THROW(victim.run("INSERT INTO transaction_probe (n) VALUES (3)", {}), StorageError)
            << "no reconnect inside the transaction";
        EXPECT_THROW(transaction.commit(), StorageError);
    }
    // The first transaction's scope has ended, so this statement may reconnect; a count of 0 rules
    // out rows 1, 2 and 3 alike.
    EXPECT_EQ(victim.run("SELECT count(*) FROM transaction_probe", {}).integer(0, 0), 0)
        << "nothing of the broken transaction was written";
    {
        Transaction transaction(victim);
        victim.run("INSERT INTO transaction_probe (n) VALUES (4)", {});
        transaction.commit();
    }
    EXPECT_EQ(killer.run("SELECT n FROM transaction_probe", {}).text(0, 0), "4");
}

} // namespace
} // namespace ledgora::storage
