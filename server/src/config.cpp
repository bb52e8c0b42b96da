/*
 * Builds the server's settings from environment variables and the command line, and supplies the
 * help text. One table pairs flags with variables, and both sources pass through a single function
 * that checks a value and stores it in the Config. Variables go first, so a flag read later
 * overwrites them. Checks that span two settings, and the choice of a default data folder, wait
 * until the whole command line has been read. The first error ends the parse and is returned as
 * text, without a Config.
 */
#include "config.h"

#include "ids.h"
#include "storage/open_database.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace ledgora {

namespace {

struct Option {
    std::string_view flag;
    // A C string rather than a view, because EnvLookup takes a const char*.
    const char* env;
    std::string_view help;
};

// One table drives the flags, the variables and the help text.
const std::vector<Option> options = {
    {"--listen", "LEDGORA_SERVER_LISTEN", "HOST[:PORT]   address to listen on (default 127.0.0.1:8443)"},
    {"--port", "LEDGORA_SERVER_PORT", "PORT          port; 0 picks a free one (printed when ready)"},
    {"--db", "LEDGORA_SERVER_DB",
     "PATH|URI      SQLite file, or postgresql://... (default <data-dir>/ledgora.sqlite3)"},
    {"--data-dir", "LEDGORA_SERVER_DATA_DIR",
     "DIR           data folder (default $XDG_DATA_HOME/ledgora-server)"},
    {"--cert", "LEDGORA_SERVER_CERT",
     "FILE          TLS certificate chain (PEM); without it a development CA is used"},
    {"--key", "LEDGORA_SERVER_KEY", "FILE          TLS private key (PEM)"},
    {"--smtp-url", "LEDGORA_SERVER_SMTP_URL",
     "URL           smtp://host:587 or smtps://host:465; without it codes go to the log"},
    {"--smtp-user", "LEDGORA_SERVER_SMTP_USER", "USER          SMTP user"},
    {"--smtp-password", "LEDGORA_SERVER_SMTP_PASSWORD", "PASSWORD      SMTP password (prefer the variable)"},
    {"--smtp-from", "LEDGORA_SERVER_SMTP_FROM", "ADDRESS       sender of reset codes"},
    {"--release", "LEDGORA_SERVER_RELEASE", "N             newest client release number (default 3)"},
    {"--log-level", "LEDGORA_SERVER_LOG_LEVEL", "LEVEL         error, warn, info or debug (default info)"},
    {"--threads", "LEDGORA_SERVER_THREADS", "N             network threads (default: one per core)"},
    {"--max-connections", "LEDGORA_SERVER_MAX_CONNECTIONS",
     "N             open connections at most; more are closed at once (default 10000)"},
    {"--trusted-proxies", "LEDGORA_SERVER_TRUSTED_PROXIES",
     "ADDR,...      proxies whose X-Forwarded-For names the client (default none)"},
    {"--registrations-per-address", "LEDGORA_SERVER_REGISTRATIONS_PER_ADDRESS",
     "N             registrations per client address per 15 minutes (default 20)"},
    {"--header-timeout", "LEDGORA_SERVER_HEADER_TIMEOUT",
     "TIME          TLS handshake and a request's headers (default 10s; TIME is N, Ns or Nms)"},
    {"--idle-timeout", "LEDGORA_SERVER_IDLE_TIMEOUT",
     "TIME          a kept-alive connection between requests (default 15s)"},
    {"--body-timeout", "LEDGORA_SERVER_BODY_TIMEOUT", "TIME          a request's body (default 30s)"},
    {"--reply-timeout", "LEDGORA_SERVER_REPLY_TIMEOUT", "TIME          sending a reply (default 30s)"},
    {"--shutdown-grace", "LEDGORA_SERVER_SHUTDOWN_GRACE",
     "TIME          on a stop, for requests in flight (default 5s)"},
    {"--password-hash-memory", "LEDGORA_SERVER_PASSWORD_HASH_MEMORY",
     "SIZE          memory of one new password hash (default 64MiB; SIZE is NKiB or NMiB, 8KiB at least)"},
    {"--password-hash-passes", "LEDGORA_SERVER_PASSWORD_HASH_PASSES",
     "N             passes of one new password hash over its memory (default 2)"},
};

// Flags of the operator commands (no variables).
const std::vector<std::string_view> commandFlags = {"--party", "--entry", "--email"};

// Reads a decimal number that must fill the whole text and lie in low..high, both included.
// from_chars skips no blanks and takes no plus sign, so " 80" and "+80" fail.
std::optional<int> parseInt(std::string_view text, int low, int high) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The pointer check refuses trailing characters: "80x" parses as 80 but stops before the x.
    // Empty text and numbers too big for an int are caught by the error code.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// "N" or "Ns" seconds, "Nms" milliseconds; at least 1 ms, at most a day.
std::optional<std::chrono::milliseconds> parseDuration(std::string_view text) {
    int scale = 1000;
    // "ms" has to be tested before "s", since "500ms" ends with both; the other order would leave
    // "500m", which is no number.
    if (text.ends_with("ms")) {
        text.remove_suffix(2);
        scale = 1;
    } else if (text.ends_with('s')) {
        text.remove_suffix(1);
    }
    // The upper bound is a day in the unit given: 86400 for seconds, 86400000 for milliseconds.
    // "86400s" passes and "86401" does not.
    const auto count = parseInt(text, 1, 86'400'000 / scale);
    if (!count)
        return std::nullopt;
    return std::chrono::milliseconds(std::int64_t{*count} * scale);
}

// "NKiB" or "NMiB", from argon2id's floor of 8 KiB up to 4 GiB.
std::optional<std::size_t> parseMemory(std::string_view text) {
    std::size_t scale = 0;
    if (text.ends_with("KiB"))
        scale = 1024;
    else if (text.ends_with("MiB"))
        scale = 1024 * 1024;
    else
        return std::nullopt;
    text.remove_suffix(3);
    // The bounds are counted in the unit given: 4 GiB is 4194304 KiB or 4096 MiB, and both fit an
    // int.
    const auto most = static_cast<int>((std::size_t{4} << 30) / scale);
    // Rounded up, so that a floor smaller than one unit becomes 1 and not 0: with 8 KiB, the least
    // count is 8 for KiB and 1 for MiB.
    const auto least = static_cast<int>((PasswordCost::kLeastMemory + scale - 1) / scale);
    const auto count = parseInt(text, least, most);
    if (!count)
        return std::nullopt;
    return static_cast<std::size_t>(*count) * scale;
}

// Names match exactly, in lower case; "Info" or an empty text is refused.
std::optional<LogLevel> parseLevel(std::string_view text) {
    if (text == "error")
        return LogLevel::error;
    if (text == "warn")
        return LogLevel::warn;
    if (text == "info")
        return LogLevel::info;
    if (text == "debug")
        return LogLevel::debug;
    return std::nullopt;
}

// Applies one setting; returns an error text or "".
std::string apply(Config& config, std::string_view flag, const std::string& value) {
    if (flag == "--listen") {
        std::string host = value;
        std::string port;
        // Brackets keep the colons of an IPv6 address apart from the one before the port: in
        // "[::1]:8443" the bracket closes at index 4, so the host is "::1" and the port text
        // starts at index 6.
        if (value.starts_with('[')) { // [::1]:8443
            const auto close = value.find(']');
            if (close == std::string::npos)
                return "bad --listen address: " + value;
            host = value.substr(1, close - 1);
            if (close + 1 < value.size() && value[close + 1] == ':')
                port = value.substr(close + 2);
        } else if (const auto colon = value.rfind(':');
                   colon != std::string::npos && value.find(':') == colon) {
            // Reached only when the text has exactly one colon. A bare "::1" has more, so it stays
            // whole as the host and names no port.
            host = value.substr(0, colon);
            port = value.substr(colon + 1);
        }
        if (host.empty())
            return "bad --listen address: " + value;
        config.host = host;
        // Goes through the --port branch for the same range check. Without a port here, the one
        // already in the config stays, so "--port 9000 --listen localhost" listens on 9000.
        if (!port.empty())
            return apply(config, "--port", port);
    } else if (flag == "--port") {
        const auto port = parseInt(value, 0, 65535);
        if (!port)
            return "bad port: " + value;
        config.port = *port;
    } else if (flag == "--db") {
        config.database = value;
    } else if (flag == "--data-dir") {
        config.dataDir = value;
    } else if (flag == "--cert") {
        config.certFile = value;
    } else if (flag == "--key") {
        config.keyFile = value;
    } else if (flag == "--smtp-url") {
        config.smtp.url = value;
    } else if (flag == "--smtp-user") {
        config.smtp.user = value;
    } else if (flag == "--smtp-password") {
        config.smtp.password = value;
    } else if (flag == "--smtp-from") {
        config.smtp.from = value;
    } else if (flag == "--release") {
        const auto release = parseInt(value, 0, 1'000'000'000);
        if (!release)
            return "bad release number: " + value;
        config.newestRelease = *release;
    } else if (flag == "--log-level") {
        const auto level = parseLevel(value);
        if (!level)
            return "bad log level: " + value;
        config.logLevel = *level;
    } else if (flag == "--threads") {
        const auto threads = parseInt(value, 1, 1024);
        if (!threads)
            return "bad thread count: " + value;
        config.threads = *threads;
    } else if (flag == "--max-connections") {
        const auto connections = parseInt(value, 1, 1'000'000);
        if (!connections)
            return "bad connection count: " + value;
        config.maxConnections = *connections;
    } else if (flag == "--trusted-proxies") {
        // A new list replaces the earlier one, so a flag overrides the variable here too instead
        // of adding to it.
        config.trustedProxies.clear();
        std::string_view rest = value;
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            // Without a comma the length is npos, and substr takes all that is left. Empty items
            // are skipped, so "a,,b," gives a and b.
            const std::string_view item = rest.substr(0, comma);
            if (!item.empty())
                config.trustedProxies.emplace_back(item);
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
    } else if (flag == "--registrations-per-address") {
        const auto limit = parseInt(value, 1, 1'000'000'000);
        if (!limit)
            return "bad registration limit: " + value;
        config.registrationsPerAddress = *limit;
    } else if (flag == "--header-timeout" || flag == "--idle-timeout" || flag == "--body-timeout" ||
               flag == "--reply-timeout" || flag == "--shutdown-grace") {
        const auto duration = parseDuration(value);
        if (!duration)
            return "bad " + std::string(flag.substr(2)) + ": " + value;
        // The conditional chain yields a reference to the chosen field, so one assignment serves
        // all five flags. shutdownGrace is the last alternative: a new duration flag needs its own
        // test in the chain, or its value lands there.
        Deadlines& d = config.deadlines;
        (flag == "--header-timeout"  ? d.header
         : flag == "--idle-timeout"  ? d.idle
         : flag == "--body-timeout"  ? d.body
         : flag == "--reply-timeout" ? d.reply
                                     : d.shutdownGrace) = *duration;
    } else if (flag == "--password-hash-memory") {
        const auto memory = parseMemory(value);
        if (!memory)
            return "bad password hash memory: " + value;
        config.passwordCost.memoryBytes = *memory;
    } else if (flag == "--password-hash-passes") {
        const auto passes = parseInt(value, 1, 100);
        if (!passes)
            return "bad password hash passes: " + value;
        // The range 1 to 100 checked above means the cast to unsigned cannot change the value.
        config.passwordCost.passes = static_cast<unsigned>(*passes);
    } else if (flag == "--party" || flag == "--entry") {
        // The ids start at 0 in the Config, which the final check of parseConfig reads as not
        // given.
        const auto id = parseId(value);
        if (!id)
            return "bad id: " + value;
        (flag == "--party" ? config.restoreParty : config.restoreEntry) = *id;
    } else if (flag == "--email") {
        config.unlockEmail = value;
    }
    // Each flag in the two tables has a branch above. A flag added to a table without one would be
    // accepted and have no effect.
    return {};
}

// A variable that is set but empty counts as unset here, so the data folder never becomes a path
// relative to an empty base.
std::filesystem::path defaultDataDir(const EnvLookup& env) {
    if (const char* xdg = env("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "ledgora-server";
    if (const char* home = env("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/ledgora-server";
    return std::filesystem::current_path() / "ledgora-server-data";
}

} // namespace

std::filesystem::path Config::tlsDir() const {
    if (!database.empty() && !storage::isPostgresUri(database)) {
        // Made absolute first, because a bare file name such as "books.sqlite3" has an empty
        // parent; this way it resolves to the current folder.
        const auto parent = std::filesystem::absolute(database).parent_path();
        if (!parent.empty())
            return parent;
    }
    return dataDir;
}

std::string Config::databaseLocation() const {
    return database.empty() ? (dataDir / "ledgora.sqlite3").string() : database;
}

ConfigResult parseConfig(int argc, const char* const* argv, const EnvLookup& env) {
    Config config;
    for (const Option& option : options) {
        // A null pointer means unset. A variable set to the empty text is still applied: an empty
        // port is an error, while an empty database text selects the default file.
        if (const char* value = env(option.env)) {
            if (auto error = apply(config, option.flag, value); !error.empty())
                return {std::nullopt, std::string(option.env) + ": " + error};
        }
    }
    int first = 1;
    // A command counts only as the first argument; further on, the same word in the place of a
    // flag is an unknown option.
    if (argc > 1 && (std::string_view(argv[1]) == "restore" || std::string_view(argv[1]) == "unlock")) {
        config.command = argv[1];
        first = 2;
    }
    for (int i = first; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help")
            return {std::nullopt, {}, true};
        std::string value;
        const auto equals = arg.find('=');
        std::string_view flag = arg.substr(0, equals);
        const auto known = std::find_if(options.begin(), options.end(),
                                        [&](const Option& option) { return option.flag == flag; });
        // The operator flags are known only once a command was given, so a normal start refuses
        // "--email" instead of ignoring it.
        const bool commandFlag =
            !config.command.empty() &&
            std::find(commandFlags.begin(), commandFlags.end(), flag) != commandFlags.end();
        if (known == options.end() && !commandFlag)
            return {std::nullopt, "unknown option: " + std::string(arg)};
        if (equals != std::string_view::npos) {
            value = std::string(arg.substr(equals + 1));
        } else if (i + 1 < argc) {
            // The next argument is taken as the value whatever it looks like, even if it starts
            // with dashes, and the loop then passes over it.
            value = argv[++i];
        } else {
            return {std::nullopt, "missing value for " + std::string(flag)};
        }
        if (auto error = apply(config, flag, value); !error.empty())
            return {std::nullopt, error};
    }
    // Filled in only now, when neither a variable nor a flag has named a folder.
    if (config.dataDir.empty())
        config.dataDir = defaultDataDir(env);
    if (config.certFile.empty() != config.keyFile.empty())
        return {std::nullopt, "give both --cert and --key, or neither"};
    if (config.smtp.configured() && config.smtp.from.empty())
        return {std::nullopt, "--smtp-url needs --smtp-from"};
    // Both sides are equal when neither id is given or when both are, so exactly one must be set:
    // party 5 with entry 0 compares false with true and passes.
    if (config.command == "restore" && (config.restoreParty == 0) == (config.restoreEntry == 0))
        return {std::nullopt, "restore needs --party ID or --entry ID"};
    if (config.command == "unlock" && config.unlockEmail.empty())
        return {std::nullopt, "unlock needs --email ADDRESS"};
    return {config, {}};
}

std::string usageText() {
    std::string text =
        "usage: ledgora-server [options]\n"
        "       ledgora-server restore --party ID | --entry ID [--db ... | --data-dir ...]\n"
        "       ledgora-server unlock --email ADDRESS [--db ... | --data-dir ...]\n\n"
        "restore brings back a deleted party (with its entries) or a deleted ledger entry;\n"
        "unlock lets an account stopped by wrong reset codes ask for codes again.\n\n"
        "Each option may also be given as the environment variable shown; the option wins.\n\n";
    // Walks the same table that parseConfig matches against, so a new entry shows up in the help
    // by itself.
    for (const Option& option : options) {
        text += "  " + std::string(option.flag) + " " + std::string(option.help) + "\n";
        text += "      " + std::string(option.env) + "\n";
    }
    return text;
}

} // namespace ledgora
