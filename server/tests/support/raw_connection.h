#pragma once

#include <chrono>
#include <filesystem>
#include <string>

struct ssl_st;
struct ssl_ctx_st;

namespace ledgora::test {

// A connection to 127.0.0.1:port that sends exactly the bytes it is given, as a hostile client
// would: optionally TLS (certificate checked against the CA), optionally no handshake at all.
class RawConnection {
public:
    RawConnection(int port, const std::filesystem::path& caFile, bool handshake = true);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False when the server has closed the connection.
    bool send(const std::string& bytes);
    // What the server sends until it closes the connection or `timeout` passes.
    std::string receive(std::chrono::milliseconds timeout);
    // Reads until `marker` has come (returned with all before it, the rest kept for the next read),
    // the server closes the connection or `timeout` passes (then: what came, without the marker).
    std::string receiveUntil(const std::string& marker, std::chrono::milliseconds timeout);
    // True when the server closed the connection within `timeout` (anything it sent is dropped).
    bool closedWithin(std::chrono::milliseconds timeout);

private:
    // Waits up to `timeout` for bytes and appends them; false on close or timeout.
    bool readSome(std::string& into, std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    std::string pending_;
    ssl_ctx_st* context_ = nullptr;
    ssl_st* ssl_ = nullptr;
    bool closed_ = false;
};

} // namespace ledgora::test
