#pragma once
#include <QString>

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
        // Held back this long before answering (lets tests overlap requests).
        int delayMs = 0;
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

    std::vector<Request> requests() const;
    Request lastRequest() const;
    void clearRequests();

    // Form decoding as servers do it: "+" is a blank, %XX a byte.
    static Pairs parseFields(const std::string& encoded);

private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread* thread_ = nullptr;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<Request> requests_;
};
