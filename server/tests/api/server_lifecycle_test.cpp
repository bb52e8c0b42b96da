#include "support/api_client.h"
#include "support/server_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace ledgora::test {
namespace {

std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ServerLifecycleTest, ServesBothLoopbackNamesWithItsDevelopmentCaAndStopsCleanly)
{
    TempDir dir;
    std::string caText;
    {
        ServerProcess server(dir.path(), {"--release", "9"});
        ASSERT_EQ(server.caFile(), dir.path() / "dev-ca.pem");
        caText = readFile(server.caFile());
        for (const char *host : {"localhost", "127.0.0.1"}) {
            ApiClient client(host, server.port(), server.caFile());
            EXPECT_EQ(client.get("/api/update").json["status"], "9") << host;
        }
        EXPECT_EQ(server.terminate(), 0) << server.output();
    }
    ServerProcess again(dir.path());
    EXPECT_EQ(readFile(again.caFile()), caText) << "the CA the client trusts survives a restart";
    EXPECT_EQ(again.terminate(), 0);
}

TEST(ServerLifecycleTest, RefusesCertificatesFromAnotherCa)
{
    TempDir dir;
    TempDir otherDir;
    ServerProcess server(dir.path());
    ServerProcess other(otherDir.path());
    ApiClient client("localhost", server.port(), other.caFile());
    EXPECT_THROW(client.get("/api/update"), std::runtime_error);
}

TEST(ServerLifecycleTest, LimitsFailedLoginsPerEmail)
{
    TempDir dir;
    ServerProcess server(dir.path(), {"--log-level", "debug"});
    ApiClient client("localhost", server.port(), server.caFile());
    const std::string email = "limited-" + std::to_string(::getpid()) + "@example.com";
    const std::string other = "free-" + std::to_string(::getpid()) + "@example.com";
    for (const std::string &address : {email, other})
        ASSERT_EQ(client.post("/api/regester", {{"email", address}, {"name", "n"}, {"password", "right"}})
                      .json["stat"]["regestersuccess"],
                  true);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(client.post("/api/login", {{"email", email}, {"password", "guess"}}).json["stat"]["loginsuccess"], false);
    const auto refused = client.post("/api/login", {{"email", email}, {"password", "right"}}).json;
    EXPECT_EQ(refused["stat"]["loginsuccess"], false) << "the right password is refused while the limit holds";
    EXPECT_EQ(refused["message"], "nooo");
    EXPECT_EQ(client.post("/api/login", {{"email", other}, {"password", "right"}}).json["stat"]["loginsuccess"], true);

    const auto log = server.output();
    EXPECT_EQ(log.find("guess"), std::string::npos) << "no password in the log";
    EXPECT_EQ(log.find("right"), std::string::npos) << "no password in the log";
}

} // namespace
} // namespace ledgora::test
