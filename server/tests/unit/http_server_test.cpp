// HttpServer in process: what it tells its owner about its connections.

#include "http_server.h"
#include "support/suite_tls.h"
#include "support/wait.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace ledgora {
namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

class HttpServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tls_.make("ledgora-http-server"); }
    static void TearDownTestSuite() { tls_.remove(); }

    // Starts a server on a free loopback port with no routes; returns the port.
    int start(HttpServerOptions options) {
        options.host = "127.0.0.1";
        options.port = 0;
        options.certFile = tls_.files().serverCertificate.string();
        options.keyFile = tls_.files().serverKey.string();
        server_.emplace(io_, RouteTable{}, std::move(options));
        const int port = server_->start();
        ioThread_ = std::thread([this] { io_.run(); });
        return port;
    }

    void TearDown() override {
        if (server_)
            server_->shutdown();
        if (ioThread_.joinable())
            ioThread_.join(); // the shutdown stops the context once no connection is left
    }

    asio::io_context io_;
    std::optional<HttpServer> server_;
    std::thread ioThread_;

    inline static SuiteTls tls_;
};

// The server gives back the memory a burst of handshakes freed when it is told that they ended: it
// must hear of every one, the failed ones too (a flood of them frees as much).
TEST_F(HttpServerTest, TellsOfEveryHandshakeThatEndsDoneOrFailed) {
    std::atomic<int> ended{0};
    HttpServerOptions options;
    options.handshakeEnded = [&] { ++ended; };
    const tcp::endpoint server(asio::ip::address_v4::loopback(), static_cast<unsigned short>(start(options)));

    asio::io_context clientIo;
    ssl::context clientContext(ssl::context::tls_client);
    clientContext.load_verify_file(tls_.files().caCertificate.string());
    clientContext.set_verify_mode(ssl::verify_peer);
    struct Case {
        const char* what;
        std::function<void(tcp::socket)> client;
    };
    const Case cases[] = {
        {"completes it",
         [&](tcp::socket socket) {
             ssl::stream<tcp::socket> tls(std::move(socket), clientContext);
             tls.handshake(ssl::stream_base::client);
         }},
        {"closes before a word", [](tcp::socket socket) { socket.close(); }},
        {"speaks plain HTTP",
         [](tcp::socket socket) {
             asio::write(socket, asio::buffer(std::string("GET / HTTP/1.1\r\nHost: x\r\n\r\n")));
         }},
    };
    int told = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tcp::socket socket(clientIo);
        socket.connect(server);
        c.client(std::move(socket));
        const bool heard = test::waitUntil([&] { return ended.load() > told; });
        EXPECT_TRUE(heard) << "not told of its end";
        if (heard) {
            EXPECT_EQ(ended.load(), told + 1) << "told more than once";
        }
        told = ended.load();
    }
}

} // namespace
} // namespace ledgora
