/*
 * Serves HTTPS with one coroutine per connection, each on its own strand, while accepting and
 * shutdown share the control_ strand. A connection does its TLS handshake, then loops over
 * requests: read the headers, refuse early or read the body, decode the fields, run the route,
 * send the reply. The open_ counter covers a connection from accept until its coroutine ends; it
 * caps new ones and tells a shutdown when the I/O context may stop. The connection list is shared
 * under mutex_, but closing a connection is always posted to that connection's strand.
 */
#include "http_server.h"

#include "gzip.h"
#include "log.h"
#include "replies.h"
#include "storage/database.h"
#include "text.h"
#include "tls_stream.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace ledgora {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using asio::awaitable;

namespace {

constexpr auto awaitTuple = asio::as_tuple(asio::use_awaitable);
// Not Asio's ssl::stream: it keeps four 17 KB buffers per connection for as long as the connection
// lives, most of what an idle one would cost.
using Stream = TlsStream;

// A reply body shared with the reply cache: sent without a copy.
struct SharedBody {
    using value_type = std::shared_ptr<const std::string>;

    static std::uint64_t size(const value_type& body) { return body ? body->size() : 0; }

    class writer {
    public:
        using const_buffers_type = asio::const_buffer;
        template <bool isRequest, class Fields>
        writer(const http::header<isRequest, Fields>&, const value_type& body)
            : body_(body) {}
        void init(beast::error_code& ec) { ec = {}; }
        // The whole body goes out as one buffer; the false in the pair says that no more follow. A
        // null or empty body gives none, in step with size() reporting 0.
        boost::optional<std::pair<const_buffers_type, bool>> get(beast::error_code& ec) {
            ec = {};
            if (!body_ || body_->empty())
                return boost::none;
            return std::make_pair(asio::const_buffer(body_->data(), body_->size()), false);
        }

    private:
        // A reference into the response, not a share of the string: the response must stay alive
        // until the write has ended. send() awaits the write while its caller holds the response.
        const value_type& body_;
    };
};

using Response = http::response<SharedBody>;

// The body must be in place before prepare_payload(), which measures it for Content-Length. The
// Vary header makes caches keep replies for clients with and without gzip apart.
Response jsonResponse(int status, std::shared_ptr<const std::string> body, bool gzipped = false,
                      bool varies = false) {
    Response response;
    response.version(11);
    response.result(static_cast<unsigned>(status));
    response.set(http::field::content_type, jsonContentType);
    if (varies)
        response.set(http::field::vary, "Accept-Encoding");
    if (gzipped)
        response.set(http::field::content_encoding, "gzip");
    response.body() = std::move(body);
    response.prepare_payload();
    return response;
}

Response jsonResponse(int status, std::string body) {
    return jsonResponse(status, std::make_shared<const std::string>(std::move(body)));
}

Response emptyResponse(int status) {
    Response response;
    response.version(11);
    response.result(static_cast<unsigned>(status));
    response.prepare_payload();
    return response;
}

// Compares only the first 33 characters, ignoring case, so "Application/X-WWW-Form-Urlencoded;
// charset=UTF-8" passes. The size check keeps std::equal from reading past the end of a shorter
// type, such as the empty one of a missing header.
bool isFormContentType(std::string_view type) {
    constexpr std::string_view form = "application/x-www-form-urlencoded";
    if (type.size() < form.size())
        return false;
    return std::equal(form.begin(), form.end(), type.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

// One connection's entry in the list the shutdown walks through. Touched only on the
// connection's own strand.
struct Connection {
    asio::any_io_executor executor;
    TlsStream* stream = nullptr; // null once the connection has ended
    bool busy = false;           // a request's headers are in and it is being answered
};

// The accept loop, the connections and the pending shutdown handlers each hold a share, so the
// object lives until the last of them has ended, even when the HttpServer is gone.
class HttpServer::Impl : public std::enable_shared_from_this<Impl> {
public:
    Impl(asio::io_context& io, RouteTable routes, HttpServerOptions options)
        : io_(io)
        , routes_(std::move(routes))
        , options_(std::move(options))
        , tls_(ssl::context::tls_server)
        , control_(asio::make_strand(io))
        , acceptor_(control_)
        , graceTimer_(control_) {
        SSL_CTX* tls = tls_.native_handle();
        // Modern suites only; AES-128-GCM first, as it is as safe in practice and the fastest with AES-NI.
        SSL_CTX_set_min_proto_version(tls, TLS1_2_VERSION);
        // This list is for TLS 1.3 and the next one for TLS 1.2. OpenSSL keeps the two apart, so a
        // change of preference has to be made in both.
        SSL_CTX_set_ciphersuites(
            tls, "TLS_AES_128_GCM_SHA256:TLS_CHACHA20_POLY1305_SHA256:TLS_AES_256_GCM_SHA384");
        SSL_CTX_set_cipher_list(tls, "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
                                     "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
                                     "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305");
        SSL_CTX_set_options(tls, SSL_OP_CIPHER_SERVER_PREFERENCE | SSL_OP_NO_RENEGOTIATION);
        // Idle connections give their TLS buffers back: thousands of them cost little memory.
        SSL_CTX_set_mode(tls, SSL_MODE_RELEASE_BUFFERS);
        beast::error_code ec;
        tls_.use_certificate_chain_file(options_.certFile, ec);
        // The key is tried only when the certificate has loaded, so ec keeps the first failure for
        // the message. Throwing here ends construction before a port is opened.
        if (!ec)
            tls_.use_private_key_file(options_.keyFile, ssl::context::pem, ec);
        if (ec)
            throw std::runtime_error("cannot load the TLS certificate " + options_.certFile + " and key " +
                                     options_.keyFile + ": " + ec.message());
    }

    // Binding and listening happen in the call itself, so a bad address or a taken port reaches
    // the caller as an exception. shared_from_this() needs an object that is already owned, so the
    // accept loop cannot be started from the constructor.
    int start() {
        beast::error_code ec;
        const auto address = asio::ip::make_address(options_.host, ec);
        if (ec)
            throw std::runtime_error("cannot listen on " + options_.host + ": not an IP address");
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(options_.port));
        acceptor_.open(endpoint.protocol());
        acceptor_.set_option(tcp::acceptor::reuse_address(true));
        // Keeps IPv4 clients off an IPv6 listener whatever the system default is, so an IPv4
        // listener can use the same port beside it.
        if (endpoint.protocol() == tcp::v6())
            acceptor_.set_option(asio::ip::v6_only(true));
        acceptor_.bind(endpoint, ec);
        if (!ec)
            acceptor_.listen(asio::socket_base::max_listen_connections, ec);
        if (ec)
            throw std::runtime_error("cannot listen on " + options_.host + ":" +
                                     std::to_string(options_.port) + ": " + ec.message());
        asio::co_spawn(control_, acceptLoop(shared_from_this()), asio::detached);
        return acceptor_.local_endpoint().port();
    }

    void shutdown() {
        asio::post(control_, [self = shared_from_this()] { self->beginShutdown(); });
    }

    std::size_t openConnections() const { return open_.load(); }

private:
    // Each socket gets a strand of its own: connections run in parallel while the handlers of one
    // never overlap. Only this coroutine raises open_, so the limit test and the increment below
    // cannot overshoot.
    static awaitable<void> acceptLoop(std::shared_ptr<Impl> self) {
        for (;;) {
            auto [ec, socket] =
                co_await self->acceptor_.async_accept(asio::make_strand(self->io_), awaitTuple);
            // Tested before ec, so a socket accepted just as the stop began is dropped as well.
            if (self->stopping_)
                co_return;
            if (ec) {
                if (ec == asio::error::operation_aborted)
                    co_return;
                // Out of descriptors or a connection reset before it was taken: pause briefly, go on.
                asio::steady_timer pause(self->control_, std::chrono::milliseconds(50));
                // Without the pause an error that persists would make this loop spin.
                co_await pause.async_wait(awaitTuple);
                continue;
            }
            if (self->open_.load() >= self->options_.maxConnections) {
                beast::error_code ignored;
                socket.close(ignored);
                continue;
            }
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            ++self->open_;
            auto executor = socket.get_executor();
            asio::co_spawn(executor, serveConnection(self, std::move(socket)), asio::detached);
        }
    }

    void beginShutdown() {
        // Only the first call gets through, so a second shutdown() does not restart the grace
        // period.
        if (stopping_.exchange(true))
            return;
        beast::error_code ignored;
        acceptor_.close(ignored);
        // The flag is set before this walk, and a new connection enters the list before it reads
        // the flag. Each one is therefore either found here or sees the stop itself.
        closeConnections(false);
        graceTimer_.expires_after(options_.deadlines.shutdownGrace);
        graceTimer_.async_wait([self = shared_from_this()](beast::error_code) {
            self->closeConnections(true);
            // Anything still running (a stuck database call) does not hold the process.
            self->io_.stop();
        });
        // With no connection open there is no Registration left to report the end. Without this
        // check an empty server would wait out the whole grace period.
        stopWhenQuiet();
    }

    // Closes the connections that are not answering a request (all of them when `all`).
    void closeConnections(bool all) {
        std::lock_guard lock(mutex_);
        for (const auto& connection : connections_) {
            // busy is read in the posted handler, on the connection's strand, so it cannot change
            // between the test and the close. The handler shares the entry, which may outlive the
            // stream, hence the null check.
            asio::post(connection->executor, [connection, all] {
                if (connection->stream && (all || !connection->busy))
                    connection->stream->close();
            });
        }
    }

    void stopWhenQuiet() {
        if (stopping_ && open_.load() == 0)
            io_.stop();
    }

    // Undoes on scope exit what accepting and registering did, so an early co_return or an
    // exception in serveConnection() still takes the entry off the list and lowers the count.
    struct Registration {
        std::shared_ptr<Impl> server;
        std::shared_ptr<Connection> connection;
        ~Registration() {
            {
                std::lock_guard lock(server->mutex_);
                server->connections_.erase(connection);
            }
            // A close posted earlier may still be waiting on this strand; the null tells it that
            // the stream is gone.
            connection->stream = nullptr;
            if (--server->open_ == 0 && server->stopping_ && !server->io_.stopped())
                asio::post(server->control_, [s = server] { s->stopWhenQuiet(); });
        }
    };

    // The header counts only when the direct peer is itself a listed proxy, since anyone else
    // could write what they like into it. With proxies P and Q, peer P and the header "a, b, Q", Q
    // is skipped and b is returned; a is never looked at.
    std::string clientAddress(const std::string& peer,
                              const http::request<http::string_body>& request) const {
        if (options_.trustedProxies.empty() ||
            std::find(options_.trustedProxies.begin(), options_.trustedProxies.end(), peer) ==
                options_.trustedProxies.end())
            return peer;
        // The rightmost address that is not one of our proxies is the client. Several
        // X-Forwarded-For lines are one list in their order: a proxy that adds its own line after the
        // client's (HAProxy does) must win over what the client wrote.
        std::string joined;
        for (auto [line, end] = request.equal_range("X-Forwarded-For"); line != end; ++line) {
            if (!joined.empty())
                joined += ',';
            joined += line->value();
        }
        // Cut from the right, one hop a turn: "a, b, Q" leaves "a, b", then "a". The hops are
        // views into joined, so the result is copied out on return.
        std::string_view chain = joined;
        while (!chain.empty()) {
            const std::size_t comma = chain.rfind(',');
            const std::string_view hop =
                trimBlanks(comma == std::string_view::npos ? chain : chain.substr(comma + 1));
            chain = comma == std::string_view::npos ? std::string_view{} : chain.substr(0, comma);
            if (hop.empty())
                continue;
            if (std::find(options_.trustedProxies.begin(), options_.trustedProxies.end(), hop) ==
                options_.trustedProxies.end())
                return std::string(hop);
        }
        // The header was missing or held nothing but proxies and blanks, so the direct peer is the
        // best answer left.
        return peer;
    }

    static awaitable<void> serveConnection(std::shared_ptr<Impl> self, tcp::socket socket) {
        beast::error_code ec;
        // Address and executor are taken before the socket moves into the stream. If the address
        // cannot be read, the peer is called "?" from here on.
        const auto remote = socket.remote_endpoint(ec);
        const std::string peer = ec ? std::string("?") : remote.address().to_string();
        auto connection = std::make_shared<Connection>();
        connection->executor = socket.get_executor();
        Stream stream(std::move(socket), self->tls_.native_handle());
        connection->stream = &stream;
        {
            std::lock_guard lock(self->mutex_);
            self->connections_.insert(connection);
        }
        // Declared after the stream, so destroyed before it: the entry's pointer is cleared while
        // the stream still exists.
        Registration registration{self, connection};
        if (self->stopping_)
            co_return;

        stream.expires_after(self->options_.deadlines.header);
        auto [handshakeError] = co_await stream.async_handshake(awaitTuple);
        if (self->options_.handshakeEnded)
            self->options_.handshakeEnded();
        if (handshakeError)
            co_return;

        beast::flat_buffer buffer(64 * 1024);
        // The handshake and the first request's headers share one deadline.
        for (bool first = true;; first = false) {
            // Bytes left in the buffer belong to a request that has already begun, so the idle
            // wait is skipped for them. The buffer outlives a single request for that reason.
            if (buffer.size() == 0 && !first) {
                if (self->stopping_)
                    break;
                stream.expires_after(self->options_.deadlines.idle);
                // While the client is silent the connection holds no read buffer: it takes one
                // once the next request has begun to come in.
                buffer.shrink_to_fit();
                auto [waitError] = co_await stream.async_wait_readable(awaitTuple);
                if (waitError)
                    break;
                // These first bytes still come under the idle deadline; serveRequest() then starts
                // the header one.
                auto [readError, n] = co_await stream.async_read_some(buffer.prepare(4096), awaitTuple);
                if (readError)
                    break;
                buffer.commit(n);
            }
            const bool keepAlive = co_await self->serveRequest(stream, buffer, *connection, peer, first);
            // Cleared after each request, so that a shutdown may close the connection while it
            // idles.
            connection->busy = false;
            if (!keepAlive || self->stopping_)
                break;
        }
        stream.close();
    }

    // Reads one request and answers it; false when the connection must close.
    awaitable<bool> serveRequest(Stream& stream, beast::flat_buffer& buffer, Connection& connection,
                                 const std::string& peer, bool first) {
        // A Beast parser takes in just one message, so each request gets a new one. The limits are
        // checked while parsing and have to be set before the first read.
        http::request_parser<http::string_body> parser;
        parser.header_limit(static_cast<std::uint32_t>(options_.maxHeaderBytes));
        parser.body_limit(options_.maxBodyBytes);

        if (!first)
            stream.expires_after(options_.deadlines.header);
        auto [headerError, headerBytes] =
            co_await http::async_read_header(stream, buffer, parser, awaitTuple);
        if (headerError) {
            if (headerError == http::error::header_limit) {
                // No target yet: the request line itself was too long.
                const bool lineTooLong = parser.get().target().empty();
                Response response = jsonResponse(
                    lineTooLong ? 414 : 431,
                    replies::message(lineTooLong ? "request line too long" : "headers too large"));
                if (co_await send(stream, response, false))
                    co_await drain(stream);
            } else if (headerError == http::error::body_limit) {
                // A Content-Length over the limit shows as soon as the headers are parsed, before
                // any of the body is taken in.
                Response response = jsonResponse(413, replies::message("request too large"));
                if (co_await send(stream, response, false))
                    co_await drain(stream);
            } else if (&headerError.category() ==
                           &http::make_error_code(http::error::bad_target).category() &&
                       headerError != http::error::end_of_stream &&
                       headerError != http::error::partial_message) {
                // What is left here are parse errors. A timeout or a broken connection has another
                // error category, and the two excluded codes mean that the client stopped sending,
                // so those close without a reply.
                Response response = jsonResponse(400, replies::message("bad request"));
                co_await send(stream, response, false);
            }
            co_return false;
        }

        // The request has come in whole (but for its body): a stop now lets it finish.
        connection.busy = true;
        auto& request = parser.get();
        bool keepAlive = request.keep_alive();
        const std::string_view target = request.target();
        // For "/a?x=1" mark is 2, path is "/a" and query is "x=1". Without a question mark path
        // takes the whole target and query stays empty.
        const std::size_t mark = target.find('?');
        const std::string path(target.substr(0, mark));
        const std::string_view query =
            mark == std::string_view::npos ? std::string_view{} : target.substr(mark + 1);
        const auto method = request.method();
        // True when the headers announce a body, even if its bytes are already in the buffer,
        // since only the headers have been parsed so far.
        const bool bodyPending = !parser.is_done();

        // Refusals before the body is read. A body left unread would be taken for the next request:
        // the connection closes after the reply then.
        std::optional<Response> refusal;
        const Route* route = nullptr;
        // Any method but GET maps to post here; the first test below refuses the others before
        // wanted is used.
        const Method wanted = method == http::verb::get ? Method::get : Method::post;
        if (method != http::verb::get && method != http::verb::post) {
            refusal = jsonResponse(405, replies::message("method not allowed"));
        } else if (const auto found = routes_.find(path); found == routes_.end()) {
            refusal = jsonResponse(404, replies::message("not found"));
        } else if (found->second.method != wanted) {
            refusal = jsonResponse(405, replies::message("method not allowed"));
            refusal->set(http::field::allow, found->second.method == Method::get ? "GET" : "POST");
        } else if (wanted == Method::post && !isFormContentType(request[http::field::content_type])) {
            refusal = jsonResponse(415, replies::message("expected application/x-www-form-urlencoded"));
        } else {
            route = &found->second;
        }
        if (refusal) {
            const bool keep = keepAlive && !bodyPending;
            logRequest(peer, request.method_string(), path, refusal->result_int());
            co_await send(stream, *refusal, keep);
            co_return keep;
        }

        if (bodyPending) {
            // Such a client holds its body back until told to go on. Asking for it only after the
            // refusals spares a refused client the upload.
            if (beast::iequals(request[http::field::expect], "100-continue")) {
                http::response<http::empty_body> proceed{http::status::continue_, 11};
                stream.expires_after(options_.deadlines.reply);
                auto [continueError, continueBytes] = co_await http::async_write(stream, proceed, awaitTuple);
                if (continueError)
                    co_return false;
            }
            stream.expires_after(options_.deadlines.body);
            auto [bodyError, bodyBytes] = co_await http::async_read(stream, buffer, parser, awaitTuple);
            if (bodyError) {
                // A chunked body states no length, so its size shows only while it is read; a
                // declared length over the limit was turned away with the headers.
                if (bodyError == http::error::body_limit) {
                    Response response = jsonResponse(413, replies::message("request too large"));
                    if (co_await send(stream, response, false))
                        co_await drain(stream);
                }
                co_return false;
            }
        }

        auto fields = decodeFormFields(wanted == Method::get ? query : std::string_view(request.body()));
        if (!fields) {
            Response response = jsonResponse(
                400, replies::message(wanted == Method::get ? "malformed query" : "malformed form body"));
            logRequest(peer, request.method_string(), path, response.result_int());
            // The request has been read to its end, so the next one starts cleanly and a malformed
            // form need not cost the client its connection.
            const bool sent = co_await send(stream, response, keepAlive);
            co_return sent&& keepAlive;
        }
        // The raw text is done with once decoded; its memory goes back before the route runs
        // rather than after the reply.
        request.body().clear();
        request.body().shrink_to_fit();

        const ApiRequest apiRequest{std::move(*fields), clientAddress(peer, request),
                                    acceptsGzip(request[http::field::accept_encoding])};
        Response response = co_await answer(*route, apiRequest);
        // Looked at again after the route has run: a stop begun meanwhile makes this reply
        // announce the close.
        keepAlive = keepAlive && !stopping_;
        logRequest(peer, request.method_string(), path, response.result_int());
        const bool sent = co_await send(stream, response, keepAlive);
        co_return sent&& keepAlive;
    }

    // Turns failures of the route into replies, so they cost one request and not the connection.
    // The catches go from narrow to wide: std::exception takes what the ones above let through.
    awaitable<Response> answer(const Route& route, const ApiRequest& request) {
        const auto refusal = [&route](const char* fallback) {
            return route.storageFailureBody ? route.storageFailureBody() : replies::message(fallback);
        };
        try {
            ApiReply reply = co_await route.handle(request);
            if (reply.sharedBody)
                co_return jsonResponse(reply.status, std::move(reply.sharedBody), reply.gzipped, true);
            co_return jsonResponse(reply.status, std::move(reply.body));
        } catch (const FieldTooLong& error) {
            log(LogLevel::debug, "field too long: ", error.what());
            co_return emptyResponse(413);
        } catch (const PoolBusy&) {
            co_return jsonResponse(503, refusal("busy"));
        } catch (const storage::StorageError& error) {
            log(LogLevel::error, "storage failure: ", error.what());
            co_return jsonResponse(500, refusal("storage error"));
        } catch (const std::exception& error) {
            log(LogLevel::error, "request failed: ", error.what());
            co_return jsonResponse(500, replies::message("internal error"));
        }
    }

    // Reads and drops what the client still sends (for a short while, a bounded amount), so that a
    // client writing a refused body gets to read the refusal instead of a reset connection.
    awaitable<void> drain(Stream& stream) {
        // One deadline for the whole loop, not one for each read, so a client that trickles bytes
        // is still cut off after two seconds.
        stream.expires_after(std::chrono::seconds(2));
        std::vector<char> scratch(16 * 1024);
        // With the default 1 MiB body limit this stops at about 4 MiB. The test comes before each
        // read, so the total may pass the bound by less than one 16 KiB chunk.
        for (std::size_t total = 0; total < 4 * options_.maxBodyBytes;) {
            auto [error, n] = co_await stream.async_read_some(asio::buffer(scratch), awaitTuple);
            if (error)
                break;
            total += n;
        }
    }

    // Tells the client through the Connection header what the caller is going to do. False means
    // that the write failed, and the connection must then close whatever keepAlive said.
    awaitable<bool> send(Stream& stream, Response& response, bool keepAlive) {
        response.keep_alive(keepAlive);
        stream.expires_after(options_.deadlines.reply);
        auto [error, bytes] = co_await http::async_write(stream, response, awaitTuple);
        co_return !error;
    }

    static void logRequest(const std::string& peer, std::string_view method, const std::string& path,
                           unsigned status) {
        // Only the path: no query, no body, so no field value ever reaches the log.
        log(LogLevel::debug, peer, " ", method, " ", path, " ", status);
    }

    asio::io_context& io_;
    RouteTable routes_;
    HttpServerOptions options_;
    ssl::context tls_;
    // Has to stay declared before the acceptor and the timer, which are constructed from it.
    asio::strand<asio::io_context::executor_type> control_;
    tcp::acceptor acceptor_;
    asio::steady_timer graceTimer_;
    std::atomic<std::size_t> open_{0};
    std::atomic<bool> stopping_{false};
    // Guards connections_, which connections change from their own strands while a shutdown walks
    // it from control_.
    std::mutex mutex_;
    std::unordered_set<std::shared_ptr<Connection>> connections_;
};

HttpServer::HttpServer(asio::io_context& io, RouteTable routes, HttpServerOptions options)
    : impl_(std::make_shared<Impl>(io, std::move(routes), std::move(options))) {}

// Gives up only this share of Impl: running coroutines keep theirs, so closing connections takes a
// call to shutdown() first.
HttpServer::~HttpServer() = default;

int HttpServer::start() {
    return impl_->start();
}

void HttpServer::shutdown() {
    impl_->shutdown();
}

std::size_t HttpServer::openConnections() const {
    return impl_->openConnections();
}

} // namespace ledgora
