#pragma once

#include "deadlines.h"
#include "log.h"
#include "mailer.h"
#include "password_hash.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ledgora {

struct Config {
    std::string host = "127.0.0.1";
    int port = 8443;               // 0: any free port
    std::string database;          // SQLite file path or postgresql:// URI; empty: <dataDir>/ledgora.sqlite3
    std::filesystem::path dataDir; // default database and development certificates
    std::string certFile;          // both empty: development CA and certificate in the data folder
    std::string keyFile;
    SmtpSettings smtp;
    int newestRelease = 3;
    LogLevel logLevel = LogLevel::info;
    int threads = 0; // I/O threads; 0: one per core
    int maxConnections = 10'000;
    std::vector<std::string> trustedProxies; // peers whose X-Forwarded-For names the client
    int registrationsPerAddress = 20;        // per 15 minutes
    Deadlines deadlines;
    PasswordCost passwordCost;

    // Operator commands instead of serving: "restore" (restoreParty or restoreEntry) or "unlock".
    std::string command;
    std::int64_t restoreParty = 0;
    std::int64_t restoreEntry = 0;
    std::string unlockEmail;

    // Where the development certificates go: the SQLite file's folder, else the data folder.
    std::filesystem::path tlsDir() const;
    std::string databaseLocation() const;
};

struct ConfigResult {
    std::optional<Config> config; // empty on error or when help was asked for
    std::string error;
    bool help = false;
};

using EnvLookup = std::function<const char*(const char*)>;

// Reads LEDGORA_SERVER_* variables, then the command line (which wins).
ConfigResult parseConfig(int argc, const char* const* argv, const EnvLookup& env);

std::string usageText();

} // namespace ledgora
