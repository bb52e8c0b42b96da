#pragma once

#include "routes.h"

#include <cstddef>
#include <memory>
#include <string>

namespace httplib {
class SSLServer;
}

namespace ledgora {

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    int port = 8443; // 0: any free port
    std::string certFile;
    std::string keyFile;
    int threads = 64; // also the number of connections served at once
    std::size_t maxBodyBytes = 1024 * 1024;
};

// HTTPS front of the route table: decodes queries and form bodies, dispatches by exact path,
// and turns failures into JSON replies.
class HttpServer {
public:
    HttpServer(RouteTable routes, HttpServerOptions options);
    ~HttpServer();

    // Binds the listening socket; returns the port (the chosen one when options.port is 0).
    int bind();
    // Serves until stop(); returns false when serving failed.
    bool run();
    // Safe to call from any thread.
    void stop();

private:
    RouteTable routes_;
    HttpServerOptions options_;
    std::unique_ptr<httplib::SSLServer> server_;
};

} // namespace ledgora
