#pragma once

#include <boost/asio/compose.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/error.hpp>

#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace ledgora {

namespace tls_detail {

// What the stream's socket BIO writes through. While a write makes its records they are gathered
// here, so that a reply of several records leaves in one send instead of one per record; the
// buffer exists only until it has drained, so an idle connection holds none.
struct Sink {
    int descriptor = -1;
    bool gathering = false;
    std::vector<char> pending;
    std::size_t sent = 0; // of `pending`, already on the socket
};

} // namespace tls_detail

// The server side of a TLS connection over a TCP socket, holding no buffers of its own: OpenSSL
// reads and writes the socket's descriptor itself (non-blocking, waiting on Asio's reactor when it
// would block) and gives its record buffers back as soon as they are empty. An idle connection thus
// costs only OpenSSL's session state, where Asio's ssl::stream keeps four buffers of 17 KB each for
// the stream's life. Meets Asio's AsyncReadStream and AsyncWriteStream, so Beast's HTTP reads and
// writes run over it.
//
// Deadlines behave as beast::tcp_stream's: expires_after() sets the time by which the operations
// pending then or started later must end; when it passes during one the connection is closed and
// the operation fails with beast::error::timeout, and one started after it fails so at once. Time
// spent between operations does not count until the next one starts.
//
// At most one read-side (handshake, read, wait) and one write operation may be pending at a time,
// all on the stream's executor (a strand).
class TlsStream {
public:
    using executor_type = boost::asio::ip::tcp::socket::executor_type;
    using clock = std::chrono::steady_clock;

    // The context's certificate, versions, ciphers and modes apply; the stream adds the modes it
    // relies on (partial writes, record buffers given back when empty).
    TlsStream(boost::asio::ip::tcp::socket socket, SSL_CTX* context);
    ~TlsStream();
    TlsStream(const TlsStream&) = delete;
    TlsStream& operator=(const TlsStream&) = delete;

    executor_type get_executor() noexcept { return state_->socket.get_executor(); }

    void expires_after(clock::duration timeout) { state_->deadline = clock::now() + timeout; }
    void expires_never() { state_->deadline = clock::time_point::max(); }

    // Ends the connection at once, without a TLS close alert: pending operations complete with
    // operation_aborted, later ones with bad_descriptor.
    void close() noexcept { state_->close(); }

    // The server side of the handshake.
    template <class Token> auto async_handshake(Token&& token) {
        return start<void(boost::beast::error_code)>(Handshake{}, std::forward<Token>(token));
    }

    template <class MutableBuffers, class Token>
    auto async_read_some(const MutableBuffers& buffers, Token&& token) {
        return start<void(boost::beast::error_code, std::size_t)>(Read{firstBuffer(buffers)},
                                                                  std::forward<Token>(token));
    }

    // Writes the first buffer (64 KB of it at most); small buffers before a large one are copied
    // into one record with as much of the large one as fills it (Beast's header pieces, then the
    // head of the body), and the rest of the large one follows, to 64 KB in all. The records are
    // gathered and sent together; the write completes once they are all on the socket, wholly
    // unless an error comes first.
    template <class ConstBuffers, class Token>
    auto async_write_some(const ConstBuffers& buffers, Token&& token) {
        return start<void(boost::beast::error_code, std::size_t)>(Write::of(buffers),
                                                                  std::forward<Token>(token));
    }

    // Completes once a read can go on without waiting for the peer (data already with OpenSSL, or
    // bytes on the socket) and takes nothing: the caller needs no buffer while the peer is silent.
    template <class Token> auto async_wait_readable(Token&& token) {
        return start<void(boost::beast::error_code)>(WaitReadable{}, std::forward<Token>(token));
    }

private:
    enum class Progress { done, wantRead, wantWrite };

    struct State : std::enable_shared_from_this<State> {
        State(boost::asio::ip::tcp::socket s, SSL_CTX* context);
        ~State();

        // One step of each operation; `done` with `ec` set on failure.
        Progress handshake(boost::beast::error_code& ec);
        Progress read(void* data, std::size_t size, std::size_t& n, boost::beast::error_code& ec);
        Progress write(const void* data, std::size_t size, std::size_t& n, boost::beast::error_code& ec);
        // Sends what the sink has gathered: `done` once it has all gone (and the buffer is freed).
        Progress flush(boost::beast::error_code& ec);
        void dropPending() noexcept;
        Progress settle(int result, boost::beast::error_code& ec);

        // Checked as an operation starts: false (and ec set) when it must fail at once.
        bool usable(boost::beast::error_code& ec);
        void beginWait();
        void endWait(boost::beast::error_code& ec);
        void armTimer();
        void close() noexcept;

        boost::asio::ip::tcp::socket socket;
        tls_detail::Sink sink; // the BIO's, so it outlives `ssl`
        SSL* ssl = nullptr;
        boost::asio::steady_timer timer;
        clock::time_point deadline = clock::time_point::max();
        unsigned waiting = 0;   // operations waiting on the socket
        unsigned timerTick = 0; // which arming of the timer is current
        bool timerArmed = false;
        bool timedOut = false;
    };

    struct Handshake {
        Progress step(State& state, boost::beast::error_code& ec, std::size_t&) {
            return state.handshake(ec);
        }
    };

    struct Read {
        boost::asio::mutable_buffer buffer;
        Progress step(State& state, boost::beast::error_code& ec, std::size_t& n) {
            return state.read(buffer.data(), buffer.size(), n, ec);
        }
    };

    struct Write {
        static constexpr std::size_t recordSize = 16 * 1024;
        static constexpr std::size_t largest = 64 * 1024; // per operation, so other connections get a turn

        std::unique_ptr<char[]> joined; // small buffers and the head of the next, copied together
        std::size_t joinedSize = 0;
        boost::asio::const_buffer rest; // written in place after `joined`
        std::size_t written = 0;

        std::size_t size() const { return joinedSize + rest.size(); }

        template <class ConstBuffers> static Write of(const ConstBuffers& buffers) {
            auto it = boost::asio::buffer_sequence_begin(buffers);
            const auto end = boost::asio::buffer_sequence_end(buffers);
            while (it != end && boost::asio::const_buffer(*it).size() == 0)
                ++it;
            if (it == end)
                return {};
            const boost::asio::const_buffer first(*it);
            if (first.size() >= recordSize)
                return {{}, 0, boost::asio::buffer(first, largest), 0};
            // [it, next) fit in one record together; `next`, if any, does not fit beside them.
            std::size_t total = 0;
            auto next = it;
            for (; next != end; ++next) {
                const std::size_t size = boost::asio::const_buffer(*next).size();
                if (total + size > recordSize)
                    break;
                total += size;
            }
            if (next == end && total == first.size())
                return {{}, 0, first, 0};
            std::size_t head = 0;
            boost::asio::const_buffer rest;
            if (next != end) {
                const boost::asio::const_buffer large(*next);
                head = recordSize - total;
                rest = boost::asio::buffer(large + head, largest - recordSize);
            }
            Write write{std::make_unique_for_overwrite<char[]>(total + head), total + head, rest, 0};
            std::size_t offset = 0;
            for (; it != next; ++it) {
                const boost::asio::const_buffer piece(*it);
                std::memcpy(write.joined.get() + offset, piece.data(), piece.size());
                offset += piece.size();
            }
            if (head != 0)
                std::memcpy(write.joined.get() + offset, boost::asio::const_buffer(*next).data(), head);
            return write;
        }

        Progress step(State& state, boost::beast::error_code& ec, std::size_t& n) {
            for (;;) {
                if (!state.sink.pending.empty()) {
                    const Progress progress = state.flush(ec);
                    if (progress != Progress::done || ec)
                        return progress;
                }
                if (written == size()) {
                    n = written;
                    return Progress::done;
                }
                const Progress progress = make(state, ec);
                if (ec)
                    return Progress::done;
                // OpenSSL waits on the peer (never on the sink): what it made first goes out first.
                if (progress != Progress::done && state.sink.pending.empty())
                    return progress;
            }
        }

        // Makes the records of what is left, into the sink.
        Progress make(State& state, boost::beast::error_code& ec) {
            // Each record adds at most its header, type and tag; one buffer then holds them all.
            state.sink.pending.reserve(size() - written + (size() - written) / recordSize * 64 + 128);
            state.sink.gathering = true;
            Progress progress = Progress::done;
            while (written < size() && progress == Progress::done && !ec) {
                const char* data = written < joinedSize
                                       ? joined.get() + written
                                       : static_cast<const char*>(rest.data()) + (written - joinedSize);
                const std::size_t left = written < joinedSize ? joinedSize - written : size() - written;
                std::size_t part = 0;
                progress = state.write(data, left, part, ec);
                written += part;
            }
            state.sink.gathering = false;
            if (ec)
                state.dropPending();
            return progress;
        }
    };

    struct WaitReadable {
        bool waited = false;
        Progress step(State& state, boost::beast::error_code&, std::size_t&) {
            if (waited || SSL_has_pending(state.ssl))
                return Progress::done;
            waited = true;
            return Progress::wantRead;
        }
    };

    // Drives one operation: a step, a wait on the socket when OpenSSL would block, again; the
    // result of a step that needed no wait is posted, so a handler never runs inside its initiation.
    template <class Operation> struct Driver {
        std::shared_ptr<State> state;
        Operation operation;
        enum { starting, waiting, finishing } phase = starting;
        boost::beast::error_code result;
        std::size_t bytes = 0;

        template <class Self> void operator()(Self& self, boost::beast::error_code ec = {}) {
            switch (phase) {
            case starting:
                if (!state->usable(result))
                    return post(self);
                break;
            case waiting:
                state->endWait(ec);
                if (ec) {
                    result = ec;
                    return finish(self);
                }
                break;
            case finishing:
                return finish(self);
            }
            const bool first = phase == starting;
            const Progress progress = operation.step(*state, result, bytes);
            if (progress == Progress::done)
                return first ? post(self) : finish(self);
            phase = waiting;
            state->beginWait();
            state->socket.async_wait(progress == Progress::wantRead ? boost::asio::socket_base::wait_read
                                                                    : boost::asio::socket_base::wait_write,
                                     std::move(self));
        }

        template <class Self> void post(Self& self) {
            phase = finishing;
            boost::asio::post(state->socket.get_executor(), std::move(self));
        }

        template <class Self> void finish(Self& self) {
            if constexpr (std::is_same_v<Operation, Handshake> || std::is_same_v<Operation, WaitReadable>)
                self.complete(result);
            else
                self.complete(result, result ? 0 : bytes);
        }
    };

    template <class Signature, class Operation, class Token> auto start(Operation operation, Token&& token) {
        return boost::asio::async_compose<Token, Signature>(Driver<Operation>{state_, std::move(operation)},
                                                            token, state_->socket);
    }

    template <class MutableBuffers>
    static boost::asio::mutable_buffer firstBuffer(const MutableBuffers& buffers) {
        for (auto it = boost::asio::buffer_sequence_begin(buffers);
             it != boost::asio::buffer_sequence_end(buffers); ++it) {
            const boost::asio::mutable_buffer buffer(*it);
            if (buffer.size() != 0)
                return buffer;
        }
        return {};
    }

    // Shared with the timer's handler, which may run after the stream is gone.
    std::shared_ptr<State> state_;
};

} // namespace ledgora
