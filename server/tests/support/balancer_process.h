#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ledgora::test {

// HAProxy run in the foreground with packaging/haproxy/ledgora-server.cfg in front of the given
// instances (HOST:PORT each, two of them), on a free port of 127.0.0.1.
class BalancerProcess {
public:
    // Whether an haproxy binary is on PATH (Debian's haproxy package).
    static bool available();

    // `certificateWithKey` is the PEM the balancer shows its clients; `instanceCa` signed the
    // instances' certificates. Returns once the balancer answers /api/update; throws when it does not.
    BalancerProcess(const std::filesystem::path& folder, const std::filesystem::path& certificateWithKey,
                    const std::filesystem::path& instanceCa, const std::vector<std::string>& instances,
                    const std::filesystem::path& clientCa);
    ~BalancerProcess();
    BalancerProcess(const BalancerProcess&) = delete;
    BalancerProcess& operator=(const BalancerProcess&) = delete;

    int port() const { return port_; }

private:
    void stop();

    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace ledgora::test
