/*
 * Gives a test direct control over the bytes on a connection to a local server, either inside TLS
 * or, without the handshake, on the bare TCP socket. Both receive functions collect data through
 * readSome(), which works against a deadline. Bytes read past a marker wait in pending_ for the
 * next receive call. Once closed_ is set, by a failed read or write, nothing more is sent or read.
 */
#include "raw_connection.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace ledgora::test {

RawConnection::RawConnection(int port, const std::filesystem::path& caFile, bool handshake) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to the server");
    if (!handshake)
        return;
    context_ = SSL_CTX_new(TLS_client_method());
    SSL_CTX_load_verify_locations(context_, caFile.c_str(), nullptr);
    // Makes the handshake fail on a certificate the CA did not sign. SSL_set1_host() below adds
    // the check of the name, while the TLS extension only tells the server which name is wanted.
    SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
    ssl_ = SSL_new(context_);
    SSL_set_fd(ssl_, fd_);
    SSL_set_tlsext_host_name(ssl_, "localhost");
    SSL_set1_host(ssl_, "localhost");
    if (SSL_connect(ssl_) != 1)
        throw std::runtime_error("TLS handshake failed");
}

RawConnection::~RawConnection() {
    if (ssl_)
        SSL_free(ssl_);
    if (context_)
        SSL_CTX_free(context_);
    // SSL_set_fd() leaves the descriptor with its caller, so SSL_free() has not closed it.
    if (fd_ >= 0)
        close(fd_);
}

bool RawConnection::send(const std::string& bytes) {
    if (closed_)
        return false;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const int n =
            ssl_ ? SSL_write(ssl_, bytes.data() + sent, static_cast<int>(bytes.size() - sent))
                 : static_cast<int>(::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL));
        if (n <= 0) {
            closed_ = true;
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Appends one chunk and returns true. False means the deadline passed or the connection ended;
// closed_ tells which.
bool RawConnection::readSome(std::string& into, std::chrono::steady_clock::time_point deadline) {
    char buffer[16384];
    while (!closed_) {
        // OpenSSL may already hold decrypted bytes taken off the socket. poll() cannot see those
        // and could wait out the deadline although data is there.
        if (!(ssl_ && SSL_pending(ssl_) > 0)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd wait{fd_, POLLIN, 0};
            if (poll(&wait, 1, static_cast<int>(left.count())) <= 0)
                return false;
        }
        const int n =
            ssl_ ? SSL_read(ssl_, buffer, sizeof buffer) : static_cast<int>(read(fd_, buffer, sizeof buffer));
        if (n <= 0) {
            // No application data has come yet, so the loop waits again with the time that is left
            // instead of taking this for a close.
            if (ssl_ && SSL_get_error(ssl_, n) == SSL_ERROR_WANT_READ)
                continue;
            closed_ = true;
            return false;
        }
        into.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    return false;
}

std::string RawConnection::receive(std::chrono::milliseconds timeout) {
    std::string received = std::move(pending_);
    pending_.clear();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Ends only on a close or the deadline, so a connection that stays open costs the full
    // timeout.
    while (readSome(received, deadline)) {
    }
    return received;
}

std::string RawConnection::receiveUntil(const std::string& marker, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string received = std::move(pending_);
    pending_.clear();
    for (;;) {
        if (const std::size_t at = received.find(marker); at != std::string::npos) {
            // With the marker "XY", "abcXYdef" returns "abcXY" and keeps "def" for later.
            pending_ = received.substr(at + marker.size());
            received.resize(at + marker.size());
            return received;
        }
        // After a timeout or close the text comes back without the marker, so callers must look
        // for it.
        if (!readSome(received, deadline))
            return received;
    }
}

bool RawConnection::closedWithin(std::chrono::milliseconds timeout) {
    // A close shows only after the data before it has been read, so that data, pending_ included,
    // is drained and dropped.
    receive(timeout);
    return closed_;
}

} // namespace ledgora::test
