#include "config.h"

#include "storage/open_database.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace ledgora {

namespace {

struct Option {
    std::string_view flag;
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
    {"--threads", "LEDGORA_SERVER_THREADS",
     "N             request threads = connections served at once (default 64)"},
};

std::optional<int> parseInt(std::string_view text, int low, int high) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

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
        if (value.starts_with('[')) { // [::1]:8443
            const auto close = value.find(']');
            if (close == std::string::npos)
                return "bad --listen address: " + value;
            host = value.substr(1, close - 1);
            if (close + 1 < value.size() && value[close + 1] == ':')
                port = value.substr(close + 2);
        } else if (const auto colon = value.rfind(':');
                   colon != std::string::npos && value.find(':') == colon) {
            host = value.substr(0, colon);
            port = value.substr(colon + 1);
        }
        if (host.empty())
            return "bad --listen address: " + value;
        config.host = host;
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
    }
    return {};
}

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
        if (const char* value = env(option.env)) {
            if (auto error = apply(config, option.flag, value); !error.empty())
                return {std::nullopt, std::string(option.env) + ": " + error};
        }
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help")
            return {std::nullopt, {}, true};
        std::string value;
        const auto equals = arg.find('=');
        std::string_view flag = arg.substr(0, equals);
        const auto known = std::find_if(options.begin(), options.end(),
                                        [&](const Option& option) { return option.flag == flag; });
        if (known == options.end())
            return {std::nullopt, "unknown option: " + std::string(arg)};
        if (equals != std::string_view::npos) {
            value = std::string(arg.substr(equals + 1));
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return {std::nullopt, "missing value for " + std::string(flag)};
        }
        if (auto error = apply(config, flag, value); !error.empty())
            return {std::nullopt, error};
    }
    if (config.dataDir.empty())
        config.dataDir = defaultDataDir(env);
    if (config.certFile.empty() != config.keyFile.empty())
        return {std::nullopt, "give both --cert and --key, or neither"};
    if (config.smtp.configured() && config.smtp.from.empty())
        return {std::nullopt, "--smtp-url needs --smtp-from"};
    return {config, {}};
}

std::string usageText() {
    std::string text =
        "usage: ledgora-server [options]\n\n"
        "Each option may also be given as the environment variable shown; the option wins.\n\n";
    for (const Option& option : options) {
        text += "  " + std::string(option.flag) + " " + std::string(option.help) + "\n";
        text += "      " + std::string(option.env) + "\n";
    }
    return text;
}

} // namespace ledgora
