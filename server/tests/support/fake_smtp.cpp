/*
 * Runs a small mail server on one background thread, which plays each session to its end before it
 * accepts the next. The test reads the session count and messages, and sets the hold and stop
 * flags, under the same mutex the thread uses. The condition variable wakes the thread while it
 * holds back a greeting. Shutdown sets the stop flag, wakes and joins the thread, and then closes
 * the listener.
 */
#include "fake_smtp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace ledgora::test {

namespace {

bool sendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // send() may take only part of the text, hence the loop; MSG_NOSIGNAL turns a closed peer
        // into an error instead of a SIGPIPE.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads up to and including `end`; false when the peer closes or stays silent for 10 s.
bool readUntil(int fd, std::string& buffer, const std::string& end, std::string& taken) {
    for (;;) {
        // One read can bring more than asked for. If two lines arrive together, the first is taken
        // and the second stays in `buffer` for the next call.
        if (const std::size_t at = buffer.find(end); at != std::string::npos) {
            taken = buffer.substr(0, at + end.size());
            buffer.erase(0, at + end.size());
            return true;
        }
        pollfd wait{fd, POLLIN, 0};
        // The 10 s start again with each chunk, so they limit silence and not the whole read.
        if (poll(&wait, 1, 10'000) <= 0)
            return false;
        char chunk[4096];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0)
            return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

} // namespace

FakeSmtpServer::FakeSmtpServer(int refusals, bool holdGreeting)
    : refusals_(refusals)
    , held_(holdGreeting) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot start the fake mail server");
    port_ = ntohs(address.sin_port);
    // Started last, since serve() uses the listener at once.
    thread_ = std::thread([this] { serve(); });
}

FakeSmtpServer::~FakeSmtpServer() {
    {
        // Changing the flag under the mutex keeps the wakeup from falling between serve()'s check
        // of it and its wait.
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    released_.notify_all();
    thread_.join();
    close(listener_);
}

void FakeSmtpServer::release() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    released_.notify_all();
}

int FakeSmtpServer::sessions() const {
    std::lock_guard lock(mutex_);
    return sessions_;
}

std::vector<std::string> FakeSmtpServer::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void FakeSmtpServer::serve() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopped_)
                return;
        }
        pollfd wait{listener_, POLLIN, 0};
        // The short timeout lets the loop notice stopped_ when no client connects.
        if (poll(&wait, 1, 50) <= 0)
            continue;
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        bool refuse = false;
        {
            std::unique_lock lock(mutex_);
            // Compares the count before this session: with refusals_ at 2, counts 0 and 1 are
            // refused and the third session is served. Counting before the wait lets sessions()
            // show a client that is still held.
            refuse = sessions_++ < refusals_;
            released_.wait(lock, [this] { return !held_ || stopped_; });
        }
        // Called without the lock, because session() takes the mutex itself to store a message.
        session(fd, refuse);
        close(fd);
    }
}

void FakeSmtpServer::session(int fd, bool refuse) {
    if (refuse) {
        sendAll(fd, "421 fake.test busy, try again later\r\n");
        return;
    }
    if (!sendAll(fd, "220 fake.test ESMTP\r\n"))
        return;
    std::string buffer;
    std::string line;
    while (readUntil(fd, buffer, "\r\n", line)) {
        const std::string verb = line.substr(0, 4);
        std::string reply = "250 OK\r\n";
        if (verb == "EHLO")
            reply = "250-fake.test\r\n250 8BITMIME\r\n";
        else if (verb == "QUIT")
            reply = "221 bye\r\n";
        else if (verb == "DATA") {
            std::string message;
            if (!sendAll(fd, "354 go on\r\n") || !readUntil(fd, buffer, "\r\n.\r\n", message))
                return;
            // The message is stored before the "250" goes out, so a client that saw its mail
            // accepted can rely on messages() having it. The stored text keeps the closing dot
            // line.
            std::lock_guard lock(mutex_);
            messages_.push_back(message);
        } else if (verb != "HELO" && verb != "MAIL" && verb != "RCPT" && verb != "RSET" && verb != "NOOP")
            reply = "502 not here\r\n";
        if (!sendAll(fd, reply) || verb == "QUIT")
            return;
    }
}

} // namespace ledgora::test
