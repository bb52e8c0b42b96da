#include "api_fixture.h"
#include "support/wait.h"

#include <map>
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
    std::map<std::int64_t, std::int64_t> acknowledged; // entry id -> signed amount
    std::atomic<bool> crashed{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&, w] {
            ApiClient client("localhost", server->port(), server->caFile());
            for (int i = 1; !crashed; ++i) {
                const bool debt = (i + w) % 3 != 0;
                const std::string amount = std::to_string(i * 10 + w);
                try {
                    const auto reply = client.post(debt ? "/api/cust_mon" : "/api/cus_reimbursement",
                                                   {{"detels", "load"},
                                                    {debt ? "mone_cunt" : "mone_proses", amount},
                                                    {"id_custmer", partyId},
                                                    {"id_user", userId}});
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
    server->kill();
    crashed = true;
    for (auto& writer : writers)
        writer.join();
    ASSERT_GT(acknowledged.size(), 10u) << "the load did not run";

    server = std::make_unique<ServerProcess>(dir.path());
    ApiClient client("localhost", server->port(), server->caFile());
    const auto view = client.get("/api/getcus_mon", {{"id_custmer", partyId}}).json;
    std::map<std::int64_t, std::int64_t> stored;
    std::int64_t debts = 0;
    std::int64_t repayments = 0;
    for (const auto& entry : view["money"]) {
        const auto amount = std::stoll(entry["mone_cunt"].get<std::string>());
        stored[entry["id"].get<std::int64_t>()] = amount;
        debts += amount;
    }
    for (const auto& entry : view["reimbursement"]) {
        const auto amount = std::stoll(entry["mone_proses"].get<std::string>());
        stored[entry["id"].get<std::int64_t>()] = -amount;
        repayments += amount;
    }
    for (const auto& [id, amount] : acknowledged) {
        const auto found = stored.find(id);
        ASSERT_NE(found, stored.end()) << "acknowledged entry " << id << " lost";
        EXPECT_EQ(found->second, amount);
    }
    EXPECT_EQ(view["total"]["total_mon"], debts);
    EXPECT_EQ(view["total"]["reimbursement"], repayments);
    EXPECT_EQ(view["total"]["the_difference"], debts - repayments);
}

} // namespace
} // namespace ledgora::test
