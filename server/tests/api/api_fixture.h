/*
 * Provides the common ground of the API tests: a server per suite, a fresh client per test, and
 * helpers that register users and create parties and entries through the HTTP interface. A suite
 * either attaches to the shared server named in the environment or starts its own on a temporary
 * directory. PartyPaths holds what differs between customers and suppliers, so that one test body
 * can run for both. The helpers pass ids as strings, the form in which requests send them.
 */
#pragma once

#include "support/api_client.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace ledgora::test {

// The endpoints of one kind of party. The initializers below are positional, so the order of these
// members must not change without changing both.
struct PartyPaths {
    std::string list, add, edit, remove, search, ledger, addDebt, addRepayment, deleteDebt, deleteRepayment;
    bool deletionFlagInData; // customers: {"data":{"delet_user":..}}; suppliers: {"stat":{...}}
};

inline const PartyPaths customerPaths{"/api/getAllcus",
                                      "/api/addcust",
                                      "/api/edit_cus",
                                      "/api/delet_cus",
                                      "/api/serch_Customer",
                                      "/api/getcus_mon",
                                      "/api/cust_mon",
                                      "/api/cus_reimbursement",
                                      "/api/delet_cus_mon",
                                      "/api/delet_cus_mony_reimbursement",
                                      true};
// The spelling of the paths is part of the interface under test and differs from the customer
// paths in more than the prefix.
inline const PartyPaths supplierPaths{"/api/getAllmor",
                                      "/api/addmord",
                                      "/api/edit_mord",
                                      "/api/delet_mord",
                                      "/api/serch_Mored",
                                      "/api/getmor_mon",
                                      "/api/mord_mon",
                                      "/api/mord_reimbursement",
                                      "/api/delet_mord_mon",
                                      "/api/delet_mord_mony_reimbursement",
                                      false};

// What a test needs to act as an account: the id for requests, and the address and plain password
// for logging in.
struct User {
    std::string id;
    std::string email;
    std::string password;
};

// One server for all tests of a suite; each test makes its own accounts, so tests do not meet.
// Under CTest, where each test is a process of its own, the server is the one that
// shared-server.sh runs for all of them (named by LEDGORA_TEST_SHARED_SERVER).
class ApiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // An empty variable counts as unset, and the suite then starts a server of its own.
        if (const char* shared = std::getenv("LEDGORA_TEST_SHARED_SERVER"); shared && *shared) {
            if (!std::filesystem::exists(std::filesystem::path(shared) / "database")) {
                std::cerr << "SKIPPED: no shared server was started in " << shared << "\n";
                // Ends the whole process, so no test of this run starts without a server.
                std::exit(77); // its database could not be had (shared-server.sh said why)
            }
            // No temporary directory is made on this path, so dataDir_ stays null.
            server_ = ServerProcess::attach(shared);
            return;
        }
        dataDir_ = std::make_unique<TempDir>();
        server_ = std::make_unique<ServerProcess>(dataDir_->path());
    }
    static void TearDownTestSuite() {
        // The server goes before its directory, which it may use until it has ended.
        server_.reset();
        dataDir_.reset();
    }

    void SetUp() override {
        // A new client for each test keeps client state from passing between tests, while the
        // server stays the same.
        api_ = std::make_unique<ApiClient>("localhost", server_->port(), server_->caFile());
    }

    ApiClient& api() { return *api_; }
    static ServerProcess& server() { return *server_; }

    static std::string uniqueEmail(const std::string& tag = "user") {
        static std::atomic<int> counter{0};
        return tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "@example.com";
    }

    // Registers through the public endpoint and keeps the id the server assigned. Every user gets
    // the same password; only the addresses differ.
    User registerUser(const std::string& name = "تاجر") {
        User user{"", uniqueEmail(), "secret pass"};
        const Reply reply =
            api().post("/api/regester", {{"email", user.email}, {"name", name}, {"password", user.password}});
        EXPECT_EQ(reply.json["stat"]["regestersuccess"], true) << reply.body;
        user.id = std::to_string(reply.json["data"][0]["id"].get<std::int64_t>());
        return user;
    }

    // Creates a customer or a supplier, depending on the paths, and returns its id. The date is
    // fixed, so tests that need distinct parties must vary the name or the phone.
    std::string addParty(const PartyPaths& paths, const User& user, const std::string& name,
                         const std::string& phone, const std::string& address = "العنوان") {
        const Reply reply = api().post(paths.add, {{"name", name},
                                                   {"date_", "2024-03-05 14:07:09.123"},
                                                   {"address", address},
                                                   {"phone", phone},
                                                   {"id_user", user.id}});
        EXPECT_EQ(reply.json["stat"]["regestersuccess"], true) << reply.body;
        return std::to_string(reply.json["data"][0]["id"].get<std::int64_t>());
    }

    // One helper serves debts and repayments: the flag picks both the endpoint and the name of the
    // amount field, "mone_cunt" for a debt and "mone_proses" for a repayment. The reply is
    // returned unchecked, so callers can also test refused entries.
    nlohmann::json addEntry(const PartyPaths& paths, bool debt, const std::string& partyId, const User& user,
                            const std::string& amount, const std::string& details = "تفاصيل") {
        return api()
            .post(debt ? paths.addDebt : paths.addRepayment, {{"detels", details},
                                                              {debt ? "mone_cunt" : "mone_proses", amount},
                                                              {"id_custmer", partyId},
                                                              {"id_user", user.id}})
            .json;
    }

    // The party id travels as "id_custmer" for suppliers too.
    nlohmann::json ledger(const PartyPaths& paths, const std::string& partyId) {
        return api().get(paths.ledger, {{"id_custmer", partyId}}).json;
    }

    nlohmann::json list(const PartyPaths& paths, const User& user) {
        return api().get(paths.list, {{"id_user", user.id}}).json;
    }

    // Static because the suite hooks that fill and clear these run without a test object.
    inline static std::unique_ptr<TempDir> dataDir_;
    inline static std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<ApiClient> api_;
};

// The same tests run for customers and for suppliers.
class PartyApiTest : public ApiTest, public ::testing::WithParamInterface<const PartyPaths*> {
protected:
    // The parameter is a pointer, so the PartyPaths object it names must outlive the tests, as the
    // constants above do.
    const PartyPaths& paths() const { return *GetParam(); }
    // Hides the one difference in reply shape: customers carry the flag under "data", suppliers
    // under "stat".
    bool deletionFlag(const nlohmann::json& reply) const {
        return reply[paths().deletionFlagInData ? "data" : "stat"]["delet_user"].get<bool>();
    }
};

// Gives parameterized tests a readable suffix in place of an index. It tells the kinds apart by
// the flag alone, so a third kind would collide with one of these names.
inline std::string kindName(const ::testing::TestParamInfo<const PartyPaths*>& info) {
    return info.param->deletionFlagInData ? "Customers" : "Suppliers";
}

} // namespace ledgora::test
