/*
 * Runs ledgora-server as a child process, or follows one already running through its log, so that
 * tests can wait on what it prints. A reader thread appends the output to a buffer under a mutex
 * and wakes the waiters, which search that buffer by regular expression. Startup relies on the
 * same search: the port is read from the output before a server is handed to a test. A positive
 * process id marks a child that still has to be reaped, and every signal is guarded by it.
 */
#include "server_process.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef LEDGORA_SERVER_BINARY
#error "LEDGORA_SERVER_BINARY must name the ledgora-server executable"
#endif

namespace ledgora::test {

namespace {

// In a forked child: becomes ledgora-server with `args` (the binary first); exits 127 when it cannot.
[[noreturn]] void execServer(std::vector<std::string>& args) {
    // The pointers lead into the strings of `args`, which must stay unchanged until execv, and
    // execv needs the closing null.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // _exit skips the exit handlers and stdio buffers the child inherited, which belong to the
    // test process.
    _exit(127);
}

} // namespace

TempDir::TempDir() {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "ledgora-server-test.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

int runServerCommand(std::vector<std::string> args) {
    args.insert(args.begin(), LEDGORA_SERVER_BINARY);
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0)
        execServer(args);
    int status = 0;
    waitpid(pid, &status, 0);
    // A command ended by a signal has no exit status and gives -1; a binary that could not be run
    // gives 127.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ServerProcess::ServerProcess(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs)
    : dataDir_(dataDir)
    , database_(testDatabase(dataDir)) {
    // The suites register many accounts from one address; a test of that limit sets it again. They
    // also hash at the least cost: argon2id's own, not ours, is what 64 MiB per hash would test.
    std::vector<std::string> args = {LEDGORA_SERVER_BINARY,
                                     "--data-dir",
                                     dataDir.string(),
                                     "--port",
                                     "0",
                                     "--db",
                                     database_,
                                     "--registrations-per-address",
                                     "1000000",
                                     "--password-hash-memory",
                                     "8KiB",
                                     "--password-hash-passes",
                                     "1"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());

    int fds[2];
    // Close-on-exec keeps other children from inheriting the write end, which would hold the pipe
    // open after this server has ended.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // The server dies with the test process, even when that one is killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The copies dup2 makes do not carry close-on-exec, so stdout and stderr survive execv
        // while the original descriptors go.
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execServer(args);
    }
    // While the parent held its own write end, the reader would never see the end of the output
    // and joining it would hang.
    close(fds[1]);
    outputFd_ = fds[0];
    reader_ = std::thread([this] {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(outputFd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            std::lock_guard lock(mutex_);
            output_.append(buffer, static_cast<std::size_t>(n));
            grew_.notify_all();
        }
        // The end of the pipe wakes the waiters too, so a server that dies early fails a wait at
        // once, not after its full timeout.
        std::lock_guard lock(mutex_);
        closed_ = true;
        grew_.notify_all();
    });

    awaitListening();
}

std::unique_ptr<ServerProcess> ServerProcess::attach(const std::filesystem::path& folder) {
    std::unique_ptr<ServerProcess> server(new ServerProcess);
    server->dataDir_ = folder / "data";
    // A missing file leaves the name empty, which the check below turns into an exception.
    std::ifstream(folder / "database") >> server->database_;
    server->outputFd_ = open((folder / "server.log").c_str(), O_RDONLY | O_CLOEXEC);
    if (server->outputFd_ < 0 || server->database_.empty())
        throw std::runtime_error("no shared server in " + folder.string());
    server->reader_ = std::thread([s = server.get()] {
        char buffer[4096];
        while (!s->detached_) {
            const ssize_t n = read(s->outputFd_, buffer, sizeof buffer);
            // A read of nothing only means that the log has not grown yet, so the loop goes on
            // until the destructor sets `detached_`. `closed_` stays false here, and an unmatched
            // wait lasts its whole timeout.
            if (n <= 0) { // the end of the log so far
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            std::lock_guard lock(s->mutex_);
            s->output_.append(buffer, static_cast<std::size_t>(n));
            s->grew_.notify_all();
        }
    });
    server->awaitListening();
    return server;
}

void ServerProcess::awaitListening() {
    const auto port =
        waitForMatch(std::regex(R"(listening on https://[^\s]+:(\d+))"), 0, std::chrono::seconds(60));
    if (!port) {
        // Reaps the child and joins the reader before the throw, since destroying a joinable
        // thread ends the program. It does nothing for an attached server.
        kill();
        throw std::runtime_error("server did not start:\n" + output());
    }
    port_ = std::stoi(*port);
    // The line is optional: after a second without it the CA path stays empty.
    if (const auto ca = waitForMatch(std::regex(R"(development CA: ([^\n]+))"), 0, std::chrono::seconds(1)))
        caFile_ = *ca;
}

ServerProcess::~ServerProcess() {
    detached_ = true;
    if (pid_ > 0)
        kill();
    if (reader_.joinable())
        reader_.join();
    // Closed only after the join, because the reader uses this descriptor until it returns.
    if (outputFd_ >= 0)
        close(outputFd_);
}

// Needs a positive `pid_`, which the callers check: waitpid with -1 would reap any child of the
// test process.
int ServerProcess::waitForExit() {
    int status = 0;
    waitpid(pid_, &status, 0);
    // Once reaped, the id may be given to another process, so it is forgotten before anything can
    // signal it again.
    pid_ = -1;
    // The reader stops at the end of the pipe, so after the join output() holds all that was read
    // from the server.
    if (reader_.joinable())
        reader_.join();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ServerProcess::terminate() {
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, SIGTERM);
    return waitForExit();
}

void ServerProcess::requestStop() {
    if (pid_ > 0)
        ::kill(pid_, SIGTERM);
}

std::optional<int> ServerProcess::exitWithin(std::chrono::seconds timeout) {
    if (pid_ <= 0)
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        // On timeout `pid_` is kept, so the process can still be signalled or waited for later.
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
    if (reader_.joinable())
        reader_.join();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServerProcess::kill() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    waitForExit();
}

std::string ServerProcess::output() const {
    std::lock_guard lock(mutex_);
    return output_;
}

std::size_t ServerProcess::outputSize() const {
    std::lock_guard lock(mutex_);
    return output_.size();
}

std::optional<std::string> ServerProcess::waitForMatch(const std::regex& pattern, std::size_t from,
                                                       std::chrono::seconds timeout) const {
    std::unique_lock lock(mutex_);
    std::optional<std::string> found;
    grew_.wait_for(lock, timeout, [&] {
        std::smatch match;
        // Clamped because substr throws when the start lies past the end. The search covers all
        // output after `from`, including what came before this call.
        const std::string tail = output_.substr(std::min(from, output_.size()));
        if (std::regex_search(tail, match, pattern)) {
            // The pattern must have a capture group, since its text is the result.
            found = match[1];
            return true;
        }
        return closed_;
    });
    return found;
}

} // namespace ledgora::test
