#pragma once

#include "support/test_database.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace ledgora::test {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs `ledgora-server ARGS...` (an operator command) to its end; returns its exit status.
int runServerCommand(std::vector<std::string> args);

// A ledgora-server child process on a free port, with its output collected.
class ServerProcess {
public:
    // Starts the server with `--data-dir dataDir --port 0 --db <testDatabase>` plus `extraArgs`,
    // and waits until it reports that it listens. Throws when it does not.
    explicit ServerProcess(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs = {});
    // The server that shared-server.sh --start runs in `folder` (a CTest fixture), followed
    // through its log; it is neither stopped nor killed from here.
    static std::unique_ptr<ServerProcess> attach(const std::filesystem::path& folder);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    const std::filesystem::path& caFile() const { return caFile_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::string& database() const { return database_; }

    // Sends SIGTERM and returns the exit status (-1 when it did not exit normally).
    int terminate();
    // Sends SIGTERM and returns at once.
    void requestStop();
    // The exit status once the process has ended (-1 when not normally), or nothing when it still
    // runs after `timeout`.
    std::optional<int> exitWithin(std::chrono::seconds timeout);
    // Kills the process at once, as a crash would.
    void kill();

    std::string output() const;
    // Waits for a line of output matching `pattern` that appeared after `from` bytes of output;
    // returns the first capture group.
    std::optional<std::string> waitForMatch(const std::regex& pattern, std::size_t from,
                                            std::chrono::seconds timeout = std::chrono::seconds(20)) const;
    std::size_t outputSize() const;

private:
    ServerProcess() = default;
    int waitForExit();
    // Reads the port and the CA file from the output once the server listens.
    void awaitListening();

    pid_t pid_ = -1;
    int port_ = 0;
    std::filesystem::path caFile_;
    std::filesystem::path dataDir_;
    std::string database_;
    int outputFd_ = -1;
    std::atomic<bool> detached_{false}; // an attached log: read until this is set, not to its end
    std::thread reader_;
    mutable std::mutex mutex_;
    mutable std::condition_variable grew_;
    std::string output_;
    bool closed_ = false;
};

} // namespace ledgora::test
