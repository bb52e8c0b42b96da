// The connection pool: a slot that a failed open gives back goes to a request waiting for one.

#include "storage/database.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace ledgora::storage {
namespace {

using namespace std::chrono_literals;

class IdleConnection : public Connection {
public:
    Rows run(std::string_view, std::initializer_list<Param>) override { return {}; }
    void forEach(std::string_view, std::initializer_list<Param>, const RowHandler&) override {}
    void runScript(std::string_view) override {}
    void begin() override {}
    void commit() override {}
    void rollback() override {}
};

TEST(DatabasePoolTest, ASlotGivenBackByAFailedOpenWakesARequestWaitingForOne) {
    // Two slots: the first connection opens at once; the second open waits for the test, then fails
    // (the database refused it); any later open succeeds.
    std::mutex mutex;
    std::condition_variable changed;
    int opens = 0;
    bool failNow = false;
    Database database(
        [&]() -> std::unique_ptr<Connection> {
            std::unique_lock lock(mutex);
            const int open = ++opens;
            changed.notify_all();
            if (open == 2) {
                changed.wait(lock, [&] { return failNow; });
                throw StorageError("too many connections");
            }
            return std::make_unique<IdleConnection>();
        },
        2);
    const auto opened = [&] {
        std::lock_guard lock(mutex);
        return opens;
    };

    std::optional<Database::Lease> first(database.acquire()); // the one opened at start, held throughout
    std::thread failing([&] { EXPECT_THROW(database.acquire(), StorageError); });
    ASSERT_TRUE(test::waitUntil([&] { return opened() == 2; })) << "the second slot is being opened";

    std::atomic<bool> served{false};
    std::thread waiting([&] {
        const Database::Lease lease = database.acquire();
        served = true;
    });
    ASSERT_TRUE(test::waitUntil([&] { return database.waiting() == 1; })) << "a request waits, the pool full";

    {
        std::lock_guard lock(mutex);
        failNow = true;
    }
    changed.notify_all();
    failing.join();
    EXPECT_TRUE(test::waitUntil([&] { return served.load(); }, 5s))
        << "the waiting request takes the slot the failed open gave back";
    EXPECT_EQ(opened(), 3);

    first.reset(); // lets a request still waiting (the fault) go, so that the test ends
    waiting.join();
}

} // namespace
} // namespace ledgora::storage
