// Two server instances on one PostgreSQL database, started as packaging/haproxy/ledgora-server.cfg
// deploys them: the same database, the same server secret and certificate, the client's address
// taken from the balancer's X-Forwarded-For. HAProxy itself joins in when it is installed.

#include "support/acknowledged_entries.h"
#include "support/api_client.h"
#include "support/balancer_process.h"
#include "support/server_process.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace ledgora::test {
namespace {

using namespace std::chrono_literals;

// Ids are numbers in replies but text in form fields, hence the conversion. A reply with no rows
// gives empty text instead of reading a missing first row.
std::string idOf(const nlohmann::json& reply) {
    return reply["data"].empty() ? "" : std::to_string(reply["data"][0]["id"].get<std::int64_t>());
}

// The database can outlive a test run, so the process id keeps addresses of different runs apart
// and the counter those within one run. The counter has no lock: call this from the test's main
// thread, not from writer threads.
std::string uniqueEmail(const std::string& tag) {
    static int counter = 0;
    return tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "@example.com";
}

// Starts a fresh pair of servers for each test, with a balancer in front if HAProxy is present.
// Instance 0 is first_, 1 is second_ and 2 is the balancer, which tests may use only after
// checking balancer_.
class ScaleOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<std::string> behindBalancer = {"--trusted-proxies", "127.0.0.1",
                                                         "--registrations-per-address", "3"};
        first_ = std::make_unique<ServerProcess>(firstDir_.path(), behindBalancer);
        // The skip returns from SetUp before second_ and balancer_ exist, and GoogleTest then does
        // not run the test body.
        if (first_->database().rfind("postgresql:", 0) != 0)
            GTEST_SKIP() << "instances share a PostgreSQL database (run under with-postgres.sh)";
        const auto& tls = firstDir_.path();
        // The secret has to be in place before the second server starts, so that it finds this one
        // in its folder. The first server must be up by now, since the files copied and named here
        // come from its folder.
        std::filesystem::copy_file(tls / "server-secret", secondDir_.path() / "server-secret");
        std::vector<std::string> args = behindBalancer;
        // With the first server's certificate and key, the second can be verified with the same CA
        // file, so client() needs just one.
        args.insert(args.end(), {"--db", first_->database(), "--cert", (tls / "dev-server.pem").string(),
                                 "--key", (tls / "dev-server-key.pem").string()});
        second_ = std::make_unique<ServerProcess>(secondDir_.path(), args);
        if (BalancerProcess::available()) {
            const auto pem = tls / "balancer.pem";
            // HAProxy takes the certificate and its key from a single PEM file. The output stream
            // is a temporary that closes at the end of this statement, so the file is complete
            // before the balancer reads it.
            std::ofstream(pem) << std::ifstream(tls / "dev-server.pem").rdbuf()
                               << std::ifstream(tls / "dev-server-key.pem").rdbuf();
            balancer_ = std::make_unique<BalancerProcess>(
                tls, pem, first_->caFile(),
                std::vector<std::string>{"127.0.0.1:" + std::to_string(first_->port()),
                                         "127.0.0.1:" + std::to_string(second_->port())},
                first_->caFile());
        } else {
            // balancer_ stays null here, and the tests then loop over two ways in instead of
            // three.
            std::cout << "haproxy is not installed: the instances are reached directly\n";
        }
    }

    // A client of one instance (0 or 1), or of the balancer (2), as a client at `address`.
    std::unique_ptr<ApiClient> client(int instance, const std::string& address = "203.0.113.7") const {
        // Instance 2 dereferences balancer_, so callers check it first.
        const int port = instance == 2 ? balancer_->port() : (instance == 0 ? first_ : second_)->port();
        auto api = std::make_unique<ApiClient>("localhost", port, first_->caFile());
        api->forwardedFor(address);
        return api;
    }

    // A failed registration is reported but does not stop the caller.
    std::string registerAccount(ApiClient& api, const std::string& email, const std::string& password) {
        const auto reply =
            api.post("/api/regester", {{"email", email}, {"name", "n"}, {"password", password}});
        EXPECT_EQ(reply.json["stat"]["regestersuccess"], true) << reply.body;
        return idOf(reply.json);
    }

    // Members are destroyed in reverse order: the balancer goes first, then the servers, and the
    // folders they work in last. Keep the folders declared above the processes.
    TempDir firstDir_;
    TempDir secondDir_;
    std::unique_ptr<ServerProcess> first_;
    std::unique_ptr<ServerProcess> second_;
    std::unique_ptr<BalancerProcess> balancer_;
};

// Each step writes through one instance (or runs the operator's restore) after both have kept their
// replies; the next read through the other instance, and through the balancer, shows the write.
TEST_F(ScaleOutTest, AWriteThroughOneInstanceIsReadThroughTheOtherAtOnce) {
    // One client per way in is kept for the whole test.
    std::vector<std::unique_ptr<ApiClient>> apis;
    for (int i = 0; i < (balancer_ ? 3 : 2); ++i)
        apis.push_back(client(i));
    const std::string user = registerAccount(*apis[0], uniqueEmail("shared"), "p");
    std::string party, debt;
    // Runs the restore as a separate command on the shared database, so neither instance handles
    // the change as a request of its own.
    const auto restore = [&](const char* what, const std::string& id) {
        EXPECT_EQ(runServerCommand({"restore", what, id, "--data-dir", firstDir_.path().string(), "--db",
                                    first_->database()}),
                  0);
    };
    // The counts and the name describe what must be readable after the step, not what the step
    // itself changes.
    struct Step {
        const char* name;
        int through; // the instance that writes; -1: the operator's command
        std::function<void(ApiClient&)> write;
        std::size_t parties, debts, repayments;
        const char* partyName;
    };
    // The steps build on one another and must stay in this order: the first two fill `party` and
    // `debt`, which later ones use. The lambdas capture by reference because those ids are still
    // empty when the list is built.
    const std::vector<Step> steps = {
        {"party added", 0,
         [&](ApiClient& api) {
             party = idOf(api.post("/api/addcust", {{"name", "عميل"},
                                                    {"date_", ""},
                                                    {"address", ""},
                                                    {"phone", "0100"},
                                                    {"id_user", user}})
                              .json);
         },
         1, 0, 0, "عميل"},
        {"debt added", 1,
         [&](ApiClient& api) {
             debt = idOf(
                 api.post("/api/cust_mon",
                          {{"detels", "d"}, {"mone_cunt", "100"}, {"id_custmer", party}, {"id_user", user}})
                     .json);
         },
         1, 1, 0, "عميل"},
        {"repayment added", 0,
         [&](ApiClient& api) {
             api.post("/api/cus_reimbursement",
                      {{"detels", "r"}, {"mone_proses", "30"}, {"id_custmer", party}, {"id_user", user}});
         },
         1, 1, 1, "عميل"},
        {"party renamed", 1,
         [&](ApiClient& api) {
             api.post("/api/edit_cus", {{"name", "اسم جديد"},
                                        {"date_", ""},
                                        {"address", ""},
                                        {"phone", "0100"},
                                        {"id_custmer", party},
                                        {"id_user", user}});
         },
         1, 1, 1, "اسم جديد"},
        {"debt deleted", 1,
         [&](ApiClient& api) {
             api.post("/api/delet_cus_mon", {{"id_m", debt}, {"id_custmer", party}});
         },
         1, 0, 1, "اسم جديد"},
        {"debt restored", -1, [&](ApiClient&) { restore("--entry", debt); }, 1, 1, 1, "اسم جديد"},
        {"party deleted", 0,
         [&](ApiClient& api) {
             api.post("/api/delet_cus", {{"id_user", user}, {"id_custmer", party}});
         },
         0, 0, 0, ""},
        {"party restored", -1, [&](ApiClient&) { restore("--party", party); }, 1, 1, 1, "اسم جديد"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Both instances keep their replies of the state before the write.
        for (auto& api : apis) {
            // Without these reads a stale kept reply could go unnoticed, because the reads after
            // the write would be the first of their kind.
            api->get("/api/getAllcus", {{"id_user", user}});
            if (!party.empty())
                api->get("/api/getcus_mon", {{"id_custmer", party}});
        }
        // For an operator step the client passed is a placeholder that the lambda ignores.
        step.write(*apis[step.through < 0 ? 0 : step.through]);
        // The replies of instance 0 are checked against the step, and the other ways in are
        // compared with them below. Whichever instance wrote, one of these reads therefore goes
        // through the one that did not.
        const auto list = apis[0]->get("/api/getAllcus", {{"id_user", user}}).json;
        const auto ledger = apis[0]->get("/api/getcus_mon", {{"id_custmer", party}}).json;
        ASSERT_EQ(list["data"].size(), step.parties) << list;
        if (step.parties > 0) {
            EXPECT_EQ(list["data"][0]["name"], step.partyName);
        }
        EXPECT_EQ(ledger["money"].size(), step.debts) << ledger;
        EXPECT_EQ(ledger["reimbursement"].size(), step.repayments) << ledger;
        // Debts minus repayments: 100 after the debt, 100 - 30 = 70 after the repayment, -30 while
        // the debt is deleted, 70 again once it is restored, and 0 while the party is deleted.
        EXPECT_EQ(ledger["total"]["the_difference"], (step.debts ? 100 : 0) - (step.repayments ? 30 : 0))
            << ledger;
        for (std::size_t i = 1; i < apis.size(); ++i) {
            // Compares whole replies, so a difference in a field not checked above fails too.
            EXPECT_EQ(apis[i]->get("/api/getAllcus", {{"id_user", user}}).json, list) << "through " << i;
            EXPECT_EQ(apis[i]->get("/api/getcus_mon", {{"id_custmer", party}}).json, ledger)
                << "through " << i;
        }
    }
}

// The wrong-password and registration limits hold for the deployment, not for each instance.
TEST_F(ScaleOutTest, LimitsAreCountedAcrossInstances) {
    // Each part uses its own client address, so the registration of the target account does not
    // use up the allowance of the address tested at the end.
    const std::string email = uniqueEmail("target");
    registerAccount(*client(0, "198.51.100.1"), email, "right password");
    // Opens a new connection for each attempt, so the count cannot hang on a connection.
    const auto login = [&](int instance, const std::string& password) {
        return client(instance, "198.51.100.2")
                   ->post("/api/login", {{"email", email}, {"password", password}})
                   .json["stat"]["loginsuccess"] == true;
    };
    for (int i = 0; i < 10; ++i) // the limit is 10 wrong passwords per e-mail; five through each
        EXPECT_FALSE(login(i % 2, "guess " + std::to_string(i)));
    // Each instance has seen just five wrong guesses. With separate counts, both would be below
    // ten and would accept the right password.
    EXPECT_FALSE(login(0, "right password")) << "the limit counts the guesses made through both";
    EXPECT_FALSE(login(1, "right password"));

    const auto registerFrom = [&](int instance) {
        return client(instance, "198.51.100.3")
                   ->post("/api/regester",
                          {{"email", uniqueEmail("flood")}, {"name", "n"}, {"password", "p"}})
                   .json["stat"]["regestersuccess"] == true;
    };
    // The order matters: after 0, 1, 0 the instances have handled two and one registrations, both
    // below three, so separate counts would let the next one through on either side.
    EXPECT_TRUE(registerFrom(0));
    EXPECT_TRUE(registerFrom(1));
    EXPECT_TRUE(registerFrom(0));
    EXPECT_FALSE(registerFrom(1)) << "the fourth registration of an address (limit 3), through either";
    EXPECT_FALSE(registerFrom(0));
}

// Writers on both instances; one instance is killed mid-load, the other keeps taking writes, and
// every write either of them acknowledged is stored, with totals that agree.
TEST_F(ScaleOutTest, AKilledInstanceLosesNothingItAcknowledged) {
    const std::string user = registerAccount(*client(0), uniqueEmail("durable"), "p");
    const std::string party =
        idOf(client(0)
                 ->post("/api/addcust",
                        {{"name", "p"}, {"date_", ""}, {"address", ""}, {"phone", ""}, {"id_user", user}})
                 .json);
    // Guards `acknowledged` and `afterKill`, which the writers change while the main thread polls
    // them.
    std::mutex mutex;
    // Maps the id of an entry to its signed amount, with debts positive and repayments negative.
    AcknowledgedEntries acknowledged;
    int afterKill = 0; // acknowledged by the survivor after the kill
    std::atomic<bool> killed{false};
    std::atomic<bool> done{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&, w] {
            // Writers 0 and 2 use the instance that gets killed, 1 and 3 the survivor. Each thread
            // has its own client.
            auto api = client(w % 2);
            for (int i = 1; !done; ++i) {
                // Two debts for each repayment: writer 0 sends debts for i = 1 and 2 and a
                // repayment for i = 3.
                const bool debt = (i + w) % 3 != 0;
                // The last digit is the writer's number, so no two entries share an amount: writer
                // 1 sends 21 at i = 2, writer 2 sends 22. A lost or swapped entry then changes the
                // sums.
                const std::int64_t amount = i * 10 + w;
                try {
                    const auto reply =
                        api->post(debt ? "/api/cust_mon" : "/api/cus_reimbursement",
                                  {{"detels", "load"},
                                   {debt ? "mone_cunt" : "mone_proses", std::to_string(amount)},
                                   {"id_custmer", party},
                                   {"id_user", user}});
                    // Counts an entry once its reply has arrived with the stored row. A request
                    // cut off by the kill promises nothing and is not recorded.
                    if (reply.json.is_object() && reply.json["data"].size() == 1) {
                        std::lock_guard lock(mutex);
                        acknowledged[reply.json["data"][0]["id"].get<std::int64_t>()] =
                            debt ? amount : -amount;
                        afterKill += killed ? 1 : 0;
                    }
                } catch (const std::exception&) {
                    // Ends this writer alone. An exception leaving a thread's function would
                    // terminate the whole test program.
                    return; // the instance is gone
                }
            }
        });
    }
    // Polls under the lock until both minimums are met, and gives false if the wait runs out.
    const auto acknowledgedAtLeast = [&](std::size_t count, int survivorCount) {
        return waitUntil([&] {
            std::lock_guard lock(mutex);
            return acknowledged.size() >= count && afterKill >= survivorCount;
        });
    };
    EXPECT_TRUE(acknowledgedAtLeast(40, 0)) << "the load did not run";
    // The flag is set after the kill, so entries recorded before it do not count towards the
    // survivor's share.
    first_->kill();
    killed = true;
    // A count of 0 is met at once, which leaves the 20 entries after the kill as the condition.
    EXPECT_TRUE(acknowledgedAtLeast(0, 20)) << "the other instance stopped taking writes";
    // The writers are joined before the check below, which reads `acknowledged` without the lock.
    done = true;
    for (auto& writer : writers)
        writer.join();

    // Starts at 1 because instance 0 is dead. Through the balancer, the read has to end up at the
    // survivor.
    for (int through = 1; through < (balancer_ ? 3 : 2); ++through) {
        SCOPED_TRACE(through == 1 ? "through the surviving instance" : "through the balancer");
        expectAllStored(client(through)->get("/api/getcus_mon", {{"id_custmer", party}}).json, acknowledged);
    }
}

} // namespace
} // namespace ledgora::test
