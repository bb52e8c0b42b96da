/*
 * Starts haproxy as a child process on a local port and holds the constructor back until a request
 * through it succeeds. The configuration reads its addresses and certificates from environment
 * variables set in the child, so the test process keeps its own environment. The child's output
 * goes to a log in the given folder, which is quoted when the start fails. stop() serves both that
 * failure path and the destructor.
 */
#include "support/balancer_process.h"

#include "support/api_client.h"
#include "support/wait.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef LEDGORA_HAPROXY_CONFIG
#error "LEDGORA_HAPROXY_CONFIG must name packaging/haproxy/ledgora-server.cfg"
#endif

namespace ledgora::test {

namespace {

// A port of 127.0.0.1 that nothing listens on right now (the balancer takes it a moment later).
int freePort() {
    // The port stays 0 in the address, so bind() lets the kernel choose one and getsockname()
    // reads it back.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no free port");
    close(fd);
    return ntohs(address.sin_port);
}

} // namespace

bool BalancerProcess::available() {
    return std::system("command -v haproxy >/dev/null 2>&1") == 0;
}

BalancerProcess::BalancerProcess(const std::filesystem::path& folder,
                                 const std::filesystem::path& certificateWithKey,
                                 const std::filesystem::path& instanceCa,
                                 const std::vector<std::string>& instances,
                                 const std::filesystem::path& clientCa)
    : port_(freePort()) {
    // Checked before the fork, so a wrong call leaves no child behind.
    if (instances.size() != 2)
        throw std::invalid_argument("the configuration names two instances");
    const std::string log = (folder / "haproxy.log").string();
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Takes the balancer down even when the test process dies without running the destructor;
        // the setting survives the exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setenv("LEDGORA_LB_LISTEN", ("127.0.0.1:" + std::to_string(port_)).c_str(), 1);
        setenv("LEDGORA_LB_CERT", certificateWithKey.c_str(), 1);
        setenv("LEDGORA_SERVER_CA", instanceCa.c_str(), 1);
        setenv("LEDGORA_SERVER_1", instances[0].c_str(), 1);
        setenv("LEDGORA_SERVER_2", instances[1].c_str(), 1);
        // Stderr follows stdout into the log, so the parent can quote both.
        if (FILE* out = freopen(log.c_str(), "w", stdout))
            dup2(fileno(out), STDERR_FILENO);
        execlp("haproxy", "haproxy", "-f", LEDGORA_HAPROXY_CONFIG, "-db", static_cast<char*>(nullptr));
        // Reached only when the exec fails. _exit() skips the exit handlers and buffered output
        // the child inherited from the test process.
        _exit(127);
    }
    bool exited = false;
    const bool answers = waitUntil([&] {
        // A child that has ended stops the wait early: true ends the polling and `exited` marks it
        // as a failure. It is reaped by now, so pid_ is cleared to keep stop() from signalling a
        // reused number.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return exited = true;
        }
        try {
            ApiClient probe("localhost", port_, clientCa);
            return probe.get("/api/update").status == 200;
        } catch (const std::exception&) {
            return false;
        }
    });
    if (!answers || exited) {
        // The destructor does not run when a constructor throws, so the child has to be ended
        // here.
        stop();
        std::ifstream output(log);
        throw std::runtime_error("haproxy did not answer:\n" +
                                 std::string(std::istreambuf_iterator<char>(output), {}));
    }
}

BalancerProcess::~BalancerProcess() {
    stop();
}

void BalancerProcess::stop() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    // Reaps the killed child so that no zombie stays; clearing pid_ makes a second call do
    // nothing.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

} // namespace ledgora::test
