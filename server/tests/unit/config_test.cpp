/*
 * Checks how parseConfig turns arguments and environment variables into settings: defaults,
 * precedence, accepted spellings and refusals. The tests go through one helper that supplies a
 * made-up environment, so the variables of the machine running them play no part. Tests that read
 * settings first assert that a configuration came back, showing the parser's error if not.
 */
#include "config.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ledgora {
namespace {

// Puts the program name in front, as in a real argv, and gives HOME a fixed value unless the
// caller set one. The lookup returns null for an unset name; other pointers lead into `env`, which
// lives until parseConfig has returned.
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
    // Mixes "--name value" with "--name=value". The port in --listen beats both the listen address
    // and the separate port in the environment, while the log level, given only there, still
    // counts. The TLS folder follows the database file: /srv/l/data.db gives /srv/l.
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
    // Without a port the default 8443 applies. Brackets are stripped from an IPv6 host, and a bare
    // "::1" is all host: its last colon does not start a port.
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

// Tests and cautious operators shorten the deadlines and the stop's grace period.
TEST(ConfigTest, ReadsDeadlinesInSecondsOrMilliseconds) {
    using std::chrono::milliseconds;
    const auto defaults = parse({});
    ASSERT_TRUE(defaults.config) << defaults.error;
    const Deadlines& d = defaults.config->deadlines;
    EXPECT_EQ(std::vector<milliseconds>({d.header, d.idle, d.body, d.reply, d.shutdownGrace}),
              std::vector<milliseconds>({milliseconds(10'000), milliseconds(15'000), milliseconds(30'000),
                                         milliseconds(30'000), milliseconds(5'000)}));

    // A bare number means seconds, so "2" is 2000 ms, like a value with "s"; "250ms" is taken as
    // it stands. The header timeout of 9 in the environment loses to the option, and the grace
    // period comes from the environment alone.
    const auto result = parse(
        {"--header-timeout", "2", "--idle-timeout=3s", "--body-timeout", "250ms", "--reply-timeout", "4s"},
        {{"LEDGORA_SERVER_HEADER_TIMEOUT", "9"}, {"LEDGORA_SERVER_SHUTDOWN_GRACE", "100ms"}});
    ASSERT_TRUE(result.config) << result.error;
    const Deadlines& set = result.config->deadlines;
    EXPECT_EQ(std::vector<milliseconds>({set.header, set.idle, set.body, set.reply, set.shutdownGrace}),
              std::vector<milliseconds>({milliseconds(2'000), milliseconds(3'000), milliseconds(250),
                                         milliseconds(4'000), milliseconds(100)}));
}

TEST(ConfigTest, ReadsThePasswordHashCost) {
    const auto defaults = parse({});
    ASSERT_TRUE(defaults.config) << defaults.error;
    // 64 shifted left by 20 is 64 MiB in bytes; below, 8 shifted by 10 is 8192 bytes, or 8 KiB.
    EXPECT_EQ(defaults.config->passwordCost.memoryBytes, std::size_t{64} << 20);
    EXPECT_EQ(defaults.config->passwordCost.passes, 2u);

    // Memory is set in both places to show precedence, passes only in the environment to show that
    // it is read at all.
    const auto set =
        parse({"--password-hash-memory", "8KiB"}, {{"LEDGORA_SERVER_PASSWORD_HASH_PASSES", "1"},
                                                   {"LEDGORA_SERVER_PASSWORD_HASH_MEMORY", "256MiB"}});
    ASSERT_TRUE(set.config) << set.error;
    EXPECT_EQ(set.config->passwordCost.memoryBytes, std::size_t{8} << 10) << "the option wins";
    EXPECT_EQ(set.config->passwordCost.passes, 1u);
}

TEST(ConfigTest, RefusesBadSettings) {
    // Each entry is a command line of its own. Several sit just past a limit: 65536 is one above
    // the highest TCP port, 86401 seconds is a day and one second, and 4097MiB is 1 MiB over 4
    // GiB. Others break the form: a fraction, a unit without a number, a memory size without a
    // unit, or an option without its value.
    const std::vector<std::vector<const char*>> bad = {
        {"--port", "65536"},
        {"--port", "12x"},
        {"--log-level", "loud"},
        {"--cert", "a.pem"},
        {"--smtp-url", "smtp://mail"},
        {"--bogus", "1"},
        {"--release"},
        {"--header-timeout", "0"},
        {"--idle-timeout", "5m"},
        {"--shutdown-grace", "1.5s"},
        {"--body-timeout", "ms"},
        {"--reply-timeout", "86401"},
        {"--password-hash-memory", "7KiB"},
        {"--password-hash-memory", "64"},
        {"--password-hash-memory", "5GiB"},
        {"--password-hash-memory", "4097MiB"},
        {"--password-hash-passes", "0"},
    };
    for (const auto& args : bad)
        EXPECT_FALSE(parse(args).config) << args[0];
    // Values from the environment are checked as well: a negative port is refused there too.
    EXPECT_FALSE(parse({}, {{"LEDGORA_SERVER_PORT", "-1"}}).config);
}

} // namespace
} // namespace ledgora
