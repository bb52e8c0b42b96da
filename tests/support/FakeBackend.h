#pragma once
#include <QString>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class SSLServer;
}

// An HTTPS backend for tests, in this process, on 127.0.0.1 and a free port. It answers each path
// with a scripted reply and records every request as it arrived on the wire.
class FakeBackend {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    struct Reply {
        int status = 200;
        Pairs headers{{"Content-Type", "application/json; charset=utf-8"}};
        std::string body = "{}";
    };

    struct Request {
        std::string method;
        std::string path;
        std::string rawQuery; // as sent, without "?"; empty when none
        bool hasQuery = false;
        std::string body;
        Pairs form;  // the body as form fields, decoded, in order
        Pairs query; // the query as fields, decoded, in order
        Pairs headers;
        std::string header(const std::string& name) const;
    };

    // Trusted: signed by the test CA for 127.0.0.1. Untrusted: self-signed. WrongHost: signed by the
    // test CA for another host name. Expired: signed by the test CA, no longer valid.
    enum class Certificate { Trusted, Untrusted, WrongHost, Expired };

    // Starts serving. With `pointClientHere`, sets LEDGORA_BACKEND_HOST to this server and
    // LEDGORA_EXTRA_CA_FILE to the test CA (before the first request of the process).
    explicit FakeBackend(Certificate certificate = Certificate::Trusted, bool pointClientHere = true);
    ~FakeBackend();
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    int port() const { return port_; }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

    // The reply for a path (any method); paths without one get {} with status 200.
    void reply(const std::string& path, Reply reply);
    void reply(const std::string& path, const std::string& jsonBody);

    // Holds back the reply to the next request that reaches `path` (recorded at once, answered only
    // once released), so that a test decides when each reply comes. Holds on one path are released
    // in the order they were made; release() before the request arrived withdraws the hold.
    void hold(const std::string& path);
    void release(const std::string& path);
    // Every hold released or withdrawn (a case's start, however the previous one ended).
    void releaseAll();

    std::vector<Request> requests() const;
    Request lastRequest() const;
    void clearRequests();

    // Form decoding as servers do it: "+" is a blank, %XX a byte.
    static Pairs parseFields(const std::string& encoded);

private:
    struct Hold {
        bool claimed = false; // a request is waiting on it
        bool released = false;
    };
    void waitIfHeld(const std::string& path, std::unique_lock<std::mutex>& lock);

    std::unique_ptr<httplib::SSLServer> server_;
    std::thread* thread_ = nullptr;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<Request> requests_;
    std::map<std::string, std::deque<std::shared_ptr<Hold>>> holds_;
    std::condition_variable released_;
};
