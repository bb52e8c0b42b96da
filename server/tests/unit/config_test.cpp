#include "config.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ledgora {
namespace {

ConfigResult parse(std::vector<const char*> args, std::map<std::string, std::string> env = {}) {
    args.insert(args.begin(), "ledgora-server");
    env.try_emplace("HOME", "/home/trader");
    return parseConfig(static_cast<int>(args.size()), args.data(), [&env](const char* name) -> const char* {
        const auto found = env.find(name);
        return found == env.end() ? nullptr : found->second.c_str();
    });
}

TEST(ConfigTest, DefaultsServeLocallyFromTheUsersDataFolder) {
    const auto result = parse({});
    ASSERT_TRUE(result.config) << result.error;
    EXPECT_EQ(result.config->host, "127.0.0.1");
    EXPECT_EQ(result.config->port, 8443);
    EXPECT_EQ(result.config->newestRelease, 3);
    EXPECT_EQ(result.config->databaseLocation(), "/home/trader/.local/share/ledgora-server/ledgora.sqlite3");
    EXPECT_EQ(result.config->tlsDir(), "/home/trader/.local/share/ledgora-server");
}

TEST(ConfigTest, FlagsOverrideEnvironment) {
    const auto result = parse({"--listen", "0.0.0.0:9000", "--release=7", "--db", "/srv/l/data.db"},
                              {{"LEDGORA_SERVER_LISTEN", "127.0.0.1:1"},
                               {"LEDGORA_SERVER_RELEASE", "5"},
                               {"LEDGORA_SERVER_LOG_LEVEL", "debug"},
                               {"LEDGORA_SERVER_PORT", "0"}});
    ASSERT_TRUE(result.config) << result.error;
    EXPECT_EQ(result.config->host, "0.0.0.0");
    EXPECT_EQ(result.config->port, 9000);
    EXPECT_EQ(result.config->newestRelease, 7);
    EXPECT_EQ(result.config->logLevel, LogLevel::debug);
    EXPECT_EQ(result.config->tlsDir(), "/srv/l");
}

TEST(ConfigTest, ReadsListenForms) {
    struct Case {
        const char* listen;
        const char* host;
        int port;
    } cases[] = {{"localhost", "localhost", 8443},
                 {"[::1]:0", "::1", 0},
                 {"::1", "::1", 8443},
                 {"10.0.0.2:443", "10.0.0.2", 443}};
    for (const auto& c : cases) {
        const auto result = parse({"--listen", c.listen});
        ASSERT_TRUE(result.config) << c.listen << ": " << result.error;
        EXPECT_EQ(result.config->host, c.host) << c.listen;
        EXPECT_EQ(result.config->port, c.port) << c.listen;
    }
}

TEST(ConfigTest, RefusesBadSettings) {
    const std::vector<std::vector<const char*>> bad = {
        {"--port", "65536"},           {"--port", "12x"}, {"--log-level", "loud"}, {"--cert", "a.pem"},
        {"--smtp-url", "smtp://mail"}, {"--bogus", "1"},  {"--release"},
    };
    for (const auto& args : bad)
        EXPECT_FALSE(parse(args).config) << args[0];
    EXPECT_FALSE(parse({}, {{"LEDGORA_SERVER_PORT", "-1"}}).config);
}

} // namespace
} // namespace ledgora
