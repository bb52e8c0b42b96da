/*
 * Kills the server while four clients are writing, then checks that a second server on the same
 * data directory still has the entries the first one confirmed. A writer records an entry's id and
 * signed amount only once its reply has arrived, in a map shared under a mutex, and the main
 * thread watches that map to time the kill. The order matters: kill, raise the flag, join the
 * writers, and only then replace the server and read the map without the lock.
 */
#include "api_fixture.h"
#include "support/acknowledged_entries.h"
#include "support/wait.h"

#include <mutex>
#include <thread>

namespace ledgora::test {
namespace {

// Entries acknowledged before a crash are all there after a restart, and the totals agree with them.
TEST(DurabilityTest, AcknowledgedEntriesSurviveAKill) {
    TempDir dir;
    auto server = std::make_unique<ServerProcess>(dir.path());
    std::string userId;
    std::string partyId;
    {
        ApiClient client("localhost", server->port(), server->caFile());
        auto reply =
            client.post("/api/regester", {{"email", "durable-" + std::to_string(::getpid()) + "@example.com"},
                                          {"name", "n"},
                                          {"password", "p"}});
        userId = std::to_string(reply.json["data"][0]["id"].get<std::int64_t>());
        reply =
            client.post("/api/addcust",
                        {{"name", "p"}, {"date_", ""}, {"address", ""}, {"phone", ""}, {"id_user", userId}});
        partyId = std::to_string(reply.json["data"][0]["id"].get<std::int64_t>());
    }

    std::mutex mutex;
    AcknowledgedEntries acknowledged;
    std::atomic<bool> crashed{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&, w] {
            ApiClient client("localhost", server->port(), server->caFile());
            for (int i = 1; !crashed; ++i) {
                // With w = 2 and i = 7, 9 % 3 is 0, so the writer posts a repayment of 72,
                // recorded as -72. The last digit is the writer's number, so no two posts share an
                // amount and a mixed-up entry shows.
                const bool debt = (i + w) % 3 != 0;
                const std::string amount = std::to_string(i * 10 + w);
                try {
                    const auto reply = client.post(debt ? "/api/cust_mon" : "/api/cus_reimbursement",
                                                   {{"detels", "load"},
                                                    {debt ? "mone_cunt" : "mone_proses", amount},
                                                    {"id_custmer", partyId},
                                                    {"id_user", userId}});
                    // A reply without exactly one record confirms nothing, so its entry is not
                    // expected after the restart.
                    if (reply.json.is_object() && reply.json["data"].size() == 1) {
                        std::lock_guard lock(mutex);
                        acknowledged[reply.json["data"][0]["id"].get<std::int64_t>()] =
                            debt ? std::stoll(amount) : -std::stoll(amount);
                    }
                } catch (const std::exception&) {
                    return; // the server is gone
                }
            }
        });
    }
    // The crash comes in the middle of the load, once it has had some writes acknowledged.
    waitUntil([&] {
        std::lock_guard lock(mutex);
        return acknowledged.size() >= 40;
    });
    // Killing before raising the flag keeps the writers posting at the moment of the crash; the
    // other way round they could finish their requests first.
    server->kill();
    crashed = true;
    for (auto& writer : writers)
        writer.join();
    // The wait's result is not looked at, so this catches a load that never got going. It must
    // follow the joins: a failed ASSERT returns at once, and destroying a thread that is still
    // joinable ends the program.
    ASSERT_GT(acknowledged.size(), 10u) << "the load did not run";

    server = std::make_unique<ServerProcess>(dir.path());
    ApiClient client("localhost", server->port(), server->caFile());
    expectAllStored(client.get("/api/getcus_mon", {{"id_custmer", partyId}}).json, acknowledged);
}

} // namespace
} // namespace ledgora::test
