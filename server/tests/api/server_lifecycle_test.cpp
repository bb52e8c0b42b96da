#include "support/api_client.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace ledgora::test {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ServerLifecycleTest, ServesBothLoopbackNamesWithItsDevelopmentCaAndStopsCleanly) {
    TempDir dir;
    std::string caText;
    {
        ServerProcess server(dir.path(), {"--release", "9"});
        ASSERT_EQ(server.caFile(), dir.path() / "dev-ca.pem");
        caText = readFile(server.caFile());
        for (const char* host : {"localhost", "127.0.0.1"}) {
            ApiClient client(host, server.port(), server.caFile());
            EXPECT_EQ(client.get("/api/update").json["status"], "9") << host;
        }
        EXPECT_EQ(server.terminate(), 0) << server.output();
    }
    ServerProcess again(dir.path());
    EXPECT_EQ(readFile(again.caFile()), caText) << "the CA the client trusts survives a restart";
    EXPECT_EQ(again.terminate(), 0);
}

TEST(ServerLifecycleTest, RefusesCertificatesFromAnotherCa) {
    TempDir dir;
    TempDir otherDir;
    ServerProcess server(dir.path());
    ServerProcess other(otherDir.path());
    ApiClient client("localhost", server.port(), other.caFile());
    EXPECT_THROW(client.get("/api/update"), std::runtime_error);
}

TEST(ServerLifecycleTest, LimitsFailedLoginsPerEmail) {
    TempDir dir;
    ServerProcess server(dir.path(), {"--log-level", "debug"});
    ApiClient client("localhost", server.port(), server.caFile());
    const std::string email = "limited-" + std::to_string(::getpid()) + "@example.com";
    const std::string other = "free-" + std::to_string(::getpid()) + "@example.com";
    for (const std::string& address : {email, other})
        ASSERT_EQ(client.post("/api/regester", {{"email", address}, {"name", "n"}, {"password", "right"}})
                      .json["stat"]["regestersuccess"],
                  true);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(
            client.post("/api/login", {{"email", email}, {"password", "guess"}}).json["stat"]["loginsuccess"],
            false);
    const auto refused = client.post("/api/login", {{"email", email}, {"password", "right"}}).json;
    EXPECT_EQ(refused["stat"]["loginsuccess"], false)
        << "the right password is refused while the limit holds";
    EXPECT_EQ(refused["message"], "nooo");
    EXPECT_EQ(
        client.post("/api/login", {{"email", other}, {"password", "right"}}).json["stat"]["loginsuccess"],
        true);

    const auto log = server.output();
    EXPECT_EQ(log.find("guess"), std::string::npos) << "no password in the log";
    EXPECT_EQ(log.find("right"), std::string::npos) << "no password in the log";
}

// Two servers on one database: replies one of them keeps in memory never hide the other's writes.
TEST(ServerLifecycleTest, ReadsStayFreshWhenAnotherServerWritesTheSameDatabase) {
    TempDir dir;
    ServerProcess first(dir.path());
    ServerProcess second(dir.path());
    ApiClient a("localhost", first.port(), first.caFile());
    ApiClient b("localhost", second.port(), second.caFile());

    auto reply = a.post("/api/regester", {{"email", "shared-" + std::to_string(::getpid()) + "@example.com"},
                                          {"name", "n"},
                                          {"password", "p"}});
    const std::string user = std::to_string(reply.json["data"][0]["id"].get<std::int64_t>());
    reply = a.post("/api/addcust",
                   {{"name", "one"}, {"date_", ""}, {"address", ""}, {"phone", ""}, {"id_user", user}});
    const std::string party = std::to_string(reply.json["data"][0]["id"].get<std::int64_t>());

    for (int round = 1; round <= 3; ++round) {
        ApiClient& writer = round % 2 ? a : b;
        ApiClient& reader = round % 2 ? b : a;
        EXPECT_EQ(reader.get("/api/getAllcus", {{"id_user", user}}).json["data"].size(), std::size_t(round));
        const auto before = reader.get("/api/getcus_mon", {{"id_custmer", party}}).json["total"]["total_mon"];
        EXPECT_EQ(before, 10 * (round - 1));
        writer.post("/api/cust_mon",
                    {{"detels", ""}, {"mone_cunt", "10"}, {"id_custmer", party}, {"id_user", user}});
        writer.post("/api/addcust", {{"name", "p" + std::to_string(round)},
                                     {"date_", ""},
                                     {"address", ""},
                                     {"phone", ""},
                                     {"id_user", user}});
        EXPECT_EQ(reader.get("/api/getcus_mon", {{"id_custmer", party}}).json["total"]["total_mon"],
                  10 * round)
            << "round " << round;
    }
    const auto view = b.get("/api/getcus_mon", {{"id_custmer", party}}).json;
    const std::string entry = std::to_string(view["money"][0]["id"].get<std::int64_t>());
    a.post("/api/delet_cus_mon", {{"id_m", entry}, {"id_custmer", party}});
    EXPECT_EQ(b.get("/api/getcus_mon", {{"id_custmer", party}}).json["money"].size(), 2u);
    a.post("/api/delet_cus", {{"id_user", user}, {"id_custmer", party}});
    EXPECT_TRUE(b.get("/api/getcus_mon", {{"id_custmer", party}}).json["money"].empty());
    EXPECT_EQ(b.get("/api/getAllcus", {{"id_user", user}}).json["data"].size(), 3u);
}

} // namespace
} // namespace ledgora::test
