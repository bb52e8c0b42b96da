// TlsStream, the server's TLS connection, against Asio's own TLS client over loopback: data in
// and out whatever the pieces, handshakes that clients leave, deadlines and closes as the server
// relies on them (what beast::tcp_stream did before).

#include "support/suite_tls.h"
#include "tls_stream.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_suffix.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ledgora {
namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using asio::awaitable;
using boost::beast::error_code;
using namespace std::chrono_literals;

constexpr auto tuple = asio::as_tuple(asio::use_awaitable);

// Bytes whose period (251) matches no record or buffer size, so a piece lost, repeated or moved
// shows.
std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('!' + i % 251 % 90);
    return bytes;
}

// One side waits until the other says so; a signal given before the wait began is not lost.
struct Signal {
    explicit Signal(asio::io_context& io)
        : timer(io, asio::steady_timer::time_point::max()) {}
    awaitable<void> wait() {
        if (!given)
            co_await timer.async_wait(tuple);
    }
    void give() {
        given = true;
        timer.cancel();
    }
    asio::steady_timer timer;
    bool given = false;
};

class TlsStreamTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tls_.make("ledgora-tls-stream"); }
    static void TearDownTestSuite() { tls_.remove(); }

    TlsStreamTest() {
        serverContext_.use_certificate_chain_file(tls_.files().serverCertificate.string());
        serverContext_.use_private_key_file(tls_.files().serverKey.string(), ssl::context::pem);
        clientContext_.load_verify_file(tls_.files().caCertificate.string());
        clientContext_.set_verify_mode(ssl::verify_peer);
    }

    // The server's end of a new loopback connection in a TlsStream, and the client's plain socket.
    // With `socketBytes`, both sides' kernel buffers are that small, so that writes must wait.
    struct Connection {
        std::unique_ptr<TlsStream> server;
        tcp::socket client;
    };
    Connection connect(int socketBytes = 0) {
        tcp::socket client(io_, tcp::v4());
        if (socketBytes)
            client.set_option(asio::socket_base::receive_buffer_size(socketBytes));
        client.connect(acceptor_.local_endpoint());
        tcp::socket accepted = acceptor_.accept();
        if (socketBytes)
            accepted.set_option(asio::socket_base::send_buffer_size(socketBytes));
        return {std::make_unique<TlsStream>(std::move(accepted), serverContext_.native_handle()),
                std::move(client)};
    }

    ssl::stream<tcp::socket> clientTls(tcp::socket socket) {
        return ssl::stream<tcp::socket>(std::move(socket), clientContext_);
    }

    // Runs the coroutines to their ends; a side still waiting after 20 s fails the test.
    void run(std::initializer_list<std::function<awaitable<void>()>> sides) {
        io_.restart();
        std::size_t finished = 0;
        std::exception_ptr failure;
        for (const auto& side : sides)
            asio::co_spawn(io_, side(), [&](std::exception_ptr error) {
                if (error && !failure)
                    failure = error;
                // Not waiting for the streams' deadline timers, which stay armed until they fire.
                if (++finished == sides.size())
                    io_.stop();
            });
        io_.run_for(20s);
        ASSERT_EQ(finished, sides.size()) << "a side was still waiting";
        if (failure)
            std::rethrow_exception(failure);
    }

    asio::io_context io_;
    tcp::acceptor acceptor_{io_, {asio::ip::address_v4::loopback(), 0}};
    ssl::context serverContext_{ssl::context::tls_server};
    ssl::context clientContext_{ssl::context::tls_client};

    inline static SuiteTls tls_;
};

// Beast reads a request with whatever buffer it has prepared; what OpenSSL has decrypted but not
// handed out yet is on no socket, so the idle wait must see it too, or it would wait for a request
// that has already come.
TEST_F(TlsStreamTest, ReadsInPiecesAsSmallAsAsked) {
    Connection connection = connect();
    const std::string sent = pattern(100'000); // several records, more than one socket read
    std::string received;
    error_code serverError;
    Signal serverDone(io_);
    run({[&]() -> awaitable<void> {
             TlsStream& stream = *connection.server;
             stream.expires_after(10s);
             std::tie(serverError) = co_await stream.async_handshake(tuple);
             std::array<char, 7> piece;
             while (!serverError && received.size() < sent.size()) {
                 std::tie(serverError) = co_await stream.async_wait_readable(tuple);
                 if (serverError)
                     break;
                 auto [error, n] = co_await stream.async_read_some(asio::buffer(piece), tuple);
                 serverError = error;
                 received.append(piece.data(), n);
             }
             serverDone.give();
         },
         [&]() -> awaitable<void> {
             auto tls = clientTls(std::move(connection.client));
             co_await tls.async_handshake(ssl::stream_base::client, asio::use_awaitable);
             co_await asio::async_write(tls, asio::buffer(sent), asio::use_awaitable);
             co_await serverDone.wait(); // a close now, with tickets unread, would reset the connection
         }});
    EXPECT_FALSE(serverError) << serverError.message();
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent) << "the bytes came out of order";
}

// A write's records are gathered and sent together, small pieces before a large one sharing their
// record with its head: every shape of reply arrives whole and in order, whether the socket takes
// it at once or blocks in the middle of a gathered send (a socket that takes a few KB at a time:
// every record that could not go at once is offered again as it was). Beast's reply (header, then
// body) is taken in one operation while it fits in 64 KB.
TEST_F(TlsStreamTest, WritesEveryShapeOfReplyWholeAndInOrder) {
    struct Case {
        const char* what;
        std::vector<std::size_t> pieces;
        std::size_t firstWriteTakes;
    };
    const Case cases[] = {
        {"header pieces, then a body of three records", {17, 27, 42'000}, 42'044},
        {"a header, then a body that ends its record exactly", {200, 16'184}, 16'384},
        {"a header, then a body one byte past a record", {200, 16'185}, 16'385},
        {"small pieces spilling over one record", {9'000, 9'000, 9'000}, 18'000},
        {"empty pieces around a header and a body", {0, 30, 0, 50'000, 0}, 50'030},
        {"one buffer larger than a write takes", {200'000}, 65'536},
        {"a header, then a body larger than a write takes", {100, 200'000}, 65'536},
        {"header pieces, then a body of a megabyte", {17, 27, 1 << 20}, 65'536},
    };
    for (const int socketBytes : {0, 4096}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (socketBytes ? ", into a full socket" : ""));
            Connection connection = connect(socketBytes);
            std::size_t total = 0;
            for (const std::size_t size : c.pieces)
                total += size;
            const std::string whole = pattern(total);
            std::vector<asio::const_buffer> pieces;
            for (std::size_t offset = 0; const std::size_t size : c.pieces) {
                pieces.push_back(asio::buffer(whole.data() + offset, size));
                offset += size;
            }
            std::size_t first = 0;
            std::size_t written = 0;
            std::string received;
            error_code serverError;
            error_code clientError;
            run({[&]() -> awaitable<void> {
                     TlsStream& stream = *connection.server;
                     stream.expires_after(10s);
                     std::tie(serverError) = co_await stream.async_handshake(tuple);
                     if (serverError)
                         co_return;
                     std::tie(serverError, first) = co_await stream.async_write_some(pieces, tuple);
                     if (serverError)
                         co_return;
                     boost::beast::buffers_suffix<std::vector<asio::const_buffer>> left(pieces);
                     left.consume(first);
                     std::tie(serverError, written) = co_await asio::async_write(stream, left, tuple);
                     written += first;
                 },
                 [&]() -> awaitable<void> {
                     auto tls = clientTls(std::move(connection.client));
                     co_await tls.async_handshake(ssl::stream_base::client, asio::use_awaitable);
                     std::tie(clientError, std::ignore) = co_await asio::async_read(
                         tls, asio::dynamic_buffer(received), asio::transfer_exactly(total), tuple);
                 }});
            EXPECT_FALSE(serverError) << serverError.message();
            EXPECT_FALSE(clientError) << clientError.message();
            EXPECT_EQ(first, c.firstWriteTakes);
            EXPECT_EQ(written, total);
            EXPECT_EQ(received.size(), total);
            EXPECT_TRUE(received == whole) << "the bytes came out of order";
        }
    }
}

// A client that leaves during the handshake ends it with an error at once, never by the deadline.
TEST_F(TlsStreamTest, AHandshakeTheClientLeavesEndsWithAnError) {
    // The first bytes of a TLS 1.2+ ClientHello: a handshake record of 200 bytes, 11 of them sent.
    static const char partHello[] = "\x16\x03\x01\x00\xc8\x01\x00\x00\xc4\x03\x03";
    struct Case {
        const char* what;
        std::function<void(tcp::socket&)> client;
    };
    const Case cases[] = {
        {"closes before a word", [](tcp::socket& socket) { socket.close(); }},
        {"closes after part of its hello",
         [](tcp::socket& socket) {
             asio::write(socket, asio::buffer(partHello, sizeof partHello - 1));
             socket.close();
         }},
        {"resets the connection after part of its hello",
         [](tcp::socket& socket) {
             asio::write(socket, asio::buffer(partHello, sizeof partHello - 1));
             socket.set_option(asio::socket_base::linger(true, 0));
             socket.close();
         }},
        {"speaks plain HTTP and waits",
         [](tcp::socket& socket) {
             asio::write(socket, asio::buffer(std::string("GET / HTTP/1.1\r\n\r\n")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connection connection = connect();
        c.client(connection.client);
        error_code error;
        run({[&]() -> awaitable<void> {
            connection.server->expires_after(15s);
            std::tie(error) = co_await connection.server->async_handshake(tuple);
        }});
        EXPECT_TRUE(error);
        EXPECT_NE(error, error_code(boost::beast::error::timeout));
    }
}

// The server's slowloris and idle limits: a deadline that passes during an operation closes the
// connection and fails the operation with `timeout`; one that has passed before an operation
// starts fails it at once even when data is waiting, as beast::tcp_stream does. Afterwards
// OpenSSL never touches the descriptor again (its number may already be another connection's).
TEST_F(TlsStreamTest, ADeadlineClosesTheConnectionAsTcpStreamDoes) {
    enum class Operation { handshake, read, waitReadable, write, readAfterTheDeadline };
    struct Case {
        const char* what;
        Operation operation;
    };
    const Case cases[] = {
        {"a client silent before its hello", Operation::handshake},
        {"a client silent after the handshake", Operation::read},
        {"an idle connection", Operation::waitReadable},
        {"a client that does not read its reply", Operation::write},
        {"a read started after the deadline, with data waiting", Operation::readAfterTheDeadline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connection connection = connect(4096);
        Signal clientReady(io_);
        Signal serverDone(io_);
        error_code error;
        error_code later;
        error_code clientSaw;
        const std::string reply = pattern(1 << 20);
        run({[&]() -> awaitable<void> {
                 TlsStream& stream = *connection.server;
                 if (c.operation != Operation::handshake) {
                     stream.expires_after(10s);
                     auto [handshake] = co_await stream.async_handshake(tuple);
                     EXPECT_FALSE(handshake) << handshake.message();
                     co_await clientReady.wait();
                 }
                 stream.expires_after(c.operation == Operation::readAfterTheDeadline ? 0ms : 50ms);
                 std::array<char, 64> piece;
                 switch (c.operation) {
                 case Operation::handshake:
                     std::tie(error) = co_await stream.async_handshake(tuple);
                     break;
                 case Operation::read:
                 case Operation::readAfterTheDeadline:
                     std::tie(error, std::ignore) =
                         co_await stream.async_read_some(asio::buffer(piece), tuple);
                     break;
                 case Operation::waitReadable:
                     std::tie(error) = co_await stream.async_wait_readable(tuple);
                     break;
                 case Operation::write:
                     std::tie(error, std::ignore) =
                         co_await asio::async_write(stream, asio::buffer(reply), tuple);
                     break;
                 }
                 stream.expires_after(10s);
                 std::tie(later, std::ignore) = co_await stream.async_read_some(asio::buffer(piece), tuple);
                 serverDone.give();
             },
             [&]() -> awaitable<void> {
                 std::array<char, 64> piece;
                 if (c.operation == Operation::handshake) {
                     co_await serverDone.wait();
                     std::tie(clientSaw, std::ignore) =
                         co_await connection.client.async_read_some(asio::buffer(piece), tuple);
                     co_return;
                 }
                 auto tls = clientTls(std::move(connection.client));
                 co_await tls.async_handshake(ssl::stream_base::client, asio::use_awaitable);
                 if (c.operation == Operation::readAfterTheDeadline)
                     co_await asio::async_write(tls, asio::buffer(std::string("GET")), asio::use_awaitable);
                 clientReady.give();
                 co_await serverDone.wait();
                 // Whatever was sent before: read to the end, which the close makes.
                 for (;;) {
                     std::tie(clientSaw, std::ignore) =
                         co_await tls.async_read_some(asio::buffer(piece), tuple);
                     if (clientSaw)
                         break;
                 }
             }});
        EXPECT_EQ(error, error_code(boost::beast::error::timeout)) << error.message();
        EXPECT_EQ(later, error_code(asio::error::bad_descriptor)) << later.message();
        EXPECT_TRUE(clientSaw) << "the client's connection is still open";
    }
}

// The server's stop closes the connections waiting for a request: their reads end at once.
TEST_F(TlsStreamTest, CloseEndsTheOperationsPendingOnIt) {
    Connection connection = connect();
    Signal handshaken(io_);
    error_code error;
    error_code clientSaw;
    run({[&]() -> awaitable<void> {
             TlsStream& stream = *connection.server;
             stream.expires_after(10s);
             auto [handshake] = co_await stream.async_handshake(tuple);
             EXPECT_FALSE(handshake) << handshake.message();
             handshaken.give();
             std::array<char, 64> piece;
             std::tie(error, std::ignore) = co_await stream.async_read_some(asio::buffer(piece), tuple);
         },
         [&]() -> awaitable<void> {
             auto tls = clientTls(std::move(connection.client));
             co_await tls.async_handshake(ssl::stream_base::client, asio::use_awaitable);
             co_await handshaken.wait();
             connection.server->close();
             std::array<char, 64> piece;
             for (;;) {
                 std::tie(clientSaw, std::ignore) = co_await tls.async_read_some(asio::buffer(piece), tuple);
                 if (clientSaw)
                     break;
             }
         }});
    EXPECT_EQ(error, error_code(asio::error::operation_aborted)) << error.message();
    EXPECT_TRUE(clientSaw);
}

// Beast takes `eof` for a client that has finished (no reply owed to it); a connection cut without
// the close alert is reported as Asio's ssl::stream reported it.
TEST_F(TlsStreamTest, TellsAClientsCloseAlertFromACutConnection) {
    struct Case {
        const char* what;
        bool alert;
        error_code expected;
    };
    const Case cases[] = {
        {"close alert", true, error_code(asio::error::eof)},
        {"cut without an alert", false, error_code(asio::ssl::error::stream_truncated)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connection connection = connect();
        error_code error;
        run({[&]() -> awaitable<void> {
                 TlsStream& stream = *connection.server;
                 stream.expires_after(10s);
                 auto [handshake] = co_await stream.async_handshake(tuple);
                 EXPECT_FALSE(handshake) << handshake.message();
                 std::array<char, 64> piece;
                 std::tie(error, std::ignore) = co_await stream.async_read_some(asio::buffer(piece), tuple);
                 stream.close();
             },
             [&]() -> awaitable<void> {
                 auto tls = clientTls(std::move(connection.client));
                 co_await tls.async_handshake(ssl::stream_base::client, asio::use_awaitable);
                 if (c.alert)
                     co_await tls.async_shutdown(tuple); // ends once the server has closed
                 else
                     tls.next_layer().close();
             }});
        EXPECT_EQ(error, c.expected) << error.message();
    }
}

} // namespace
} // namespace ledgora
