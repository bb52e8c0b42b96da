#include "tls_stream.h"

#include <boost/asio/error.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/beast/core/error.hpp>

#include <openssl/bio.h>
#include <openssl/err.h>

#include <sys/socket.h>

#include <cerrno>
#include <new>

namespace ledgora {

namespace asio = boost::asio;
using boost::beast::error_code;
using tcp = asio::ip::tcp;

namespace {

// OpenSSL's own socket BIO writes with write(), which raises SIGPIPE when the peer has gone; this
// one sends with MSG_NOSIGNAL, as Asio does, so a client that resets its connection cannot stop
// the process. The descriptor is the Asio socket's, which alone closes it. While a write makes its
// records, or what one gathered has not all gone yet (a read's alert then), what OpenSSL writes is
// appended to the sink and taken as written: the records leave in order, in one send.
tls_detail::Sink& sinkOf(BIO* bio) {
    return *static_cast<tls_detail::Sink*>(BIO_get_data(bio));
}

bool retriable(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

int bioWrite(BIO* bio, const char* data, int size) {
    BIO_clear_retry_flags(bio);
    tls_detail::Sink& sink = sinkOf(bio);
    if (sink.gathering || !sink.pending.empty()) {
        sink.pending.insert(sink.pending.end(), data, data + size);
        return size;
    }
    const ssize_t sent = ::send(sink.descriptor, data, static_cast<std::size_t>(size), MSG_NOSIGNAL);
    if (sent < 0 && retriable(errno))
        BIO_set_retry_write(bio);
    return static_cast<int>(sent);
}

int bioRead(BIO* bio, char* data, int size) {
    BIO_clear_retry_flags(bio);
    const ssize_t received = ::recv(sinkOf(bio).descriptor, data, static_cast<std::size_t>(size), 0);
    if (received < 0 && retriable(errno))
        BIO_set_retry_read(bio);
    else if (received == 0)
        BIO_set_flags(bio, BIO_FLAGS_IN_EOF); // so OpenSSL tells a peer gone without its close alert
    return static_cast<int>(received);
}

long bioControl(BIO* bio, int command, long, void*) {
    switch (command) {
    case BIO_CTRL_FLUSH:
        return 1; // nothing is held back
    case BIO_CTRL_EOF:
        return BIO_test_flags(bio, BIO_FLAGS_IN_EOF) != 0;
    default:
        return 0;
    }
}

BIO_METHOD* socketMethod() {
    static BIO_METHOD* const method = [] {
        BIO_METHOD* made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "ledgora socket");
        if (made) {
            BIO_meth_set_write(made, bioWrite);
            BIO_meth_set_read(made, bioRead);
            BIO_meth_set_ctrl(made, bioControl);
        }
        return made;
    }();
    return method;
}

} // namespace

TlsStream::TlsStream(tcp::socket socket, SSL_CTX* context)
    : state_(std::make_shared<State>(std::move(socket), context)) {}

TlsStream::~TlsStream() {
    // The timer's handler holds the state: cancelled, it lets the state go now, not at the deadline.
    ++state_->timerTick;
    state_->timer.cancel();
}

TlsStream::State::State(tcp::socket s, SSL_CTX* context)
    : socket(std::move(s))
    , timer(socket.get_executor()) {
    error_code ec;
    socket.non_blocking(true, ec);
    BIO_METHOD* method = socketMethod();
    BIO* bio = ec || !method ? nullptr : BIO_new(method);
    ssl = bio ? SSL_new(context) : nullptr;
    if (!ssl) {
        BIO_free(bio);
        return; // usable() refuses every operation
    }
    sink.descriptor = socket.native_handle();
    BIO_set_data(bio, &sink);
    BIO_set_init(bio, 1);
    SSL_set_bio(ssl, bio, bio); // one reference, taken by the SSL object
    // Released buffers: the read and write record buffers (17 KB each) are freed whenever they are
    // empty. No partial writes: the sink takes every record, so a write makes all of its records in
    // one call, in one record buffer.
    SSL_clear_mode(ssl, SSL_MODE_ENABLE_PARTIAL_WRITE);
    SSL_set_mode(ssl, SSL_MODE_RELEASE_BUFFERS);
    // One recv takes what has come (up to a record buffer), not a record's header and body apart.
    SSL_set_read_ahead(ssl, 1);
    SSL_set_accept_state(ssl);
}

TlsStream::State::~State() {
    SSL_free(ssl); // writes nothing: a connection ends without a close alert, as before
}

bool TlsStream::State::usable(error_code& ec) {
    if (!ssl) {
        ec = asio::error::no_memory;
        return false;
    }
    // Once closed, the descriptor's number may already belong to another connection: OpenSSL must
    // not touch it again.
    if (!socket.is_open()) {
        ec = asio::error::bad_descriptor;
        return false;
    }
    if (deadline != clock::time_point::max() && deadline <= clock::now()) {
        error_code ignored;
        socket.close(ignored);
        ec = boost::beast::error::timeout;
        return false;
    }
    return true;
}

void TlsStream::State::beginWait() {
    ++waiting;
    // An armed timer that fires before the deadline re-arms itself then; only an earlier deadline
    // needs a new arming.
    if (deadline != clock::time_point::max() && (!timerArmed || timer.expiry() > deadline))
        armTimer();
}

void TlsStream::State::endWait(error_code& ec) {
    --waiting;
    if (!socket.is_open()) {
        dropPending();
        ec = timedOut ? error_code(boost::beast::error::timeout)
             : ec     ? ec
                      : error_code(asio::error::operation_aborted);
    }
}

void TlsStream::State::armTimer() {
    timer.expires_at(deadline); // a wait armed before ends with operation_aborted and an old tick
    const unsigned tick = ++timerTick;
    timerArmed = true;
    timer.async_wait([state = shared_from_this(), tick](error_code ec) {
        if (tick != state->timerTick)
            return;
        state->timerArmed = false;
        // Between operations a passed deadline is left to the next one to find, as Beast does.
        if (ec || state->waiting == 0 || state->deadline == clock::time_point::max())
            return;
        if (state->deadline > clock::now())
            return state->armTimer(); // moved later meanwhile
        state->timedOut = true;
        error_code ignored;
        state->socket.close(ignored); // the waits end with operation_aborted
    });
}

void TlsStream::State::close() noexcept {
    error_code ignored;
    if (socket.is_open()) {
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }
    dropPending();
    ++timerTick;
    timerArmed = false;
    timer.cancel();
}

void TlsStream::State::dropPending() noexcept {
    std::vector<char>().swap(sink.pending);
    sink.sent = 0;
}

TlsStream::Progress TlsStream::State::flush(error_code& ec) {
    while (sink.sent < sink.pending.size()) {
        const ssize_t sent = ::send(sink.descriptor, sink.pending.data() + sink.sent,
                                    sink.pending.size() - sink.sent, MSG_NOSIGNAL);
        if (sent >= 0) {
            sink.sent += static_cast<std::size_t>(sent);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return Progress::wantWrite;
        } else if (errno != EINTR) {
            ec = error_code(errno, asio::error::get_system_category());
            break;
        }
    }
    dropPending(); // freed once drained: an idle connection keeps no buffer
    return Progress::done;
}

TlsStream::Progress TlsStream::State::handshake(error_code& ec) {
    ERR_clear_error();
    errno = 0;
    const int result = SSL_do_handshake(ssl);
    return result == 1 ? Progress::done : settle(result, ec);
}

TlsStream::Progress TlsStream::State::read(void* data, std::size_t size, std::size_t& n, error_code& ec) {
    n = 0;
    if (size == 0)
        return Progress::done;
    ERR_clear_error();
    errno = 0;
    const int result = SSL_read_ex(ssl, data, size, &n);
    return result == 1 ? Progress::done : settle(result, ec);
}

TlsStream::Progress TlsStream::State::write(const void* data, std::size_t size, std::size_t& n,
                                            error_code& ec) {
    n = 0;
    ERR_clear_error();
    errno = 0;
    const int result = SSL_write_ex(ssl, data, size, &n);
    return result == 1 ? Progress::done : settle(result, ec);
}

TlsStream::Progress TlsStream::State::settle(int result, error_code& ec) {
    const int systemError = errno;
    switch (SSL_get_error(ssl, result)) {
    case SSL_ERROR_WANT_READ:
        return Progress::wantRead;
    case SSL_ERROR_WANT_WRITE:
        return Progress::wantWrite;
    case SSL_ERROR_ZERO_RETURN: // the peer's close alert
        ec = asio::error::eof;
        break;
    case SSL_ERROR_SYSCALL:
        ec = systemError != 0 ? error_code(systemError, asio::error::get_system_category())
                              : error_code(asio::ssl::error::stream_truncated);
        break;
    case SSL_ERROR_SSL: {
        const unsigned long error = ERR_get_error();
        // The peer went without its close alert: what Asio's ssl::stream reports then too.
        if (ERR_GET_REASON(error) == SSL_R_UNEXPECTED_EOF_WHILE_READING)
            ec = asio::ssl::error::stream_truncated;
        else
            ec = error_code(static_cast<int>(error), asio::error::get_ssl_category());
        break;
    }
    default:
        ec = asio::ssl::error::stream_truncated;
        break;
    }
    return Progress::done;
}

} // namespace ledgora
