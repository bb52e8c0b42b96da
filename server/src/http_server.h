#pragma once

#include "deadlines.h"
#include "routes.h"

#include <boost/asio/io_context.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ledgora {

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    int port = 8443; // 0: any free port
    std::string certFile;
    std::string keyFile;
    std::size_t maxBodyBytes = 1024 * 1024;
    std::size_t maxHeaderBytes = 8 * 1024; // request line and headers
    std::size_t maxConnections = 10'000;   // beyond it new connections are closed at once
    Deadlines deadlines;
    std::vector<std::string> trustedProxies; // peers whose X-Forwarded-For names the client
    // Called on an I/O thread as each TLS handshake ends, done or failed (it must be quick): a
    // handshake frees most of what it allocated, so a burst of them leaves heap behind.
    std::function<void()> handshakeEnded;
};

// HTTPS front of the route table on Asio: decodes queries and form bodies, dispatches by exact
// path, and turns failures into JSON replies. Every phase of a request has a deadline, so slow or
// idle clients hold only a little memory and never a thread.
class HttpServer {
public:
    HttpServer(boost::asio::io_context& io, RouteTable routes, HttpServerOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the listening socket and starts accepting; returns the port (the chosen one when
    // options.port is 0).
    int start();
    // Stops accepting, closes idle connections at once and gives requests in flight up to the
    // grace period; then stops the I/O context. Safe to call from any thread.
    void shutdown();

    std::size_t openConnections() const;

private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};

} // namespace ledgora
