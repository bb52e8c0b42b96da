/*
 * Runs a TLS server on a thread of its own and answers from a table of scripted replies. One
 * handler serves GET, POST, PUT and DELETE: it records the request, copies the reply for its path,
 * then may wait on a hold. Server threads and the test share the replies, requests and holds,
 * guarded by mutex_. A reply must be set before its request arrives, as changing it during a hold
 * no longer affects that request.
 */
#include "FakeBackend.h"

#include "TestCa.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QtGlobal>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <thread>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Works on bytes: "a+b%20c" gives "a b c", and "%D8%B3" gives the two UTF-8 bytes of one letter. A
// "%" without two hex digits after it, as in "5%" or "%zz", is kept as it is.
std::string formDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            // Skips the two digits; the loop's own increment passes the "%".
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Header names ignore case. The sizes are compared first because this form of std::equal reads as
// much of b as a is long.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

} // namespace

// The first match wins. A missing header and an empty one both give "".
std::string FakeBackend::Request::header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (sameName(k, name))
            return v;
    return {};
}

// Splits before decoding, so an encoded "&" or "=" stays inside its field. Only the first "="
// divides: "a=b=c&d" gives a with "b=c" and d with "". An empty text gives no fields, but a
// trailing "&" adds an empty one.
FakeBackend::Pairs FakeBackend::parseFields(const std::string& encoded) {
    Pairs out;
    if (encoded.empty())
        return out;
    std::size_t start = 0;
    while (start <= encoded.size()) {
        std::size_t end = encoded.find('&', start);
        if (end == std::string::npos)
            end = encoded.size();
        const std::string part = encoded.substr(start, end - start);
        const std::size_t eq = part.find('=');
        if (eq == std::string::npos)
            out.emplace_back(formDecode(part), "");
        else
            out.emplace_back(formDecode(part.substr(0, eq)), formDecode(part.substr(eq + 1)));
        start = end + 1;
    }
    return out;
}

FakeBackend::FakeBackend(Certificate certificate, bool pointClientHere) {
    const auto& ca = TestCa::instance();
    const auto [cert, key] = [&]() -> std::pair<QString, QString> {
        switch (certificate) {
        case Certificate::Untrusted:
            return {ca.untrustedCert, ca.untrustedKey};
        case Certificate::WrongHost:
            return {ca.wrongHostCert, ca.wrongHostKey};
        case Certificate::Expired:
            return {ca.expiredCert, ca.expiredKey};
        case Certificate::Trusted:
            break;
        }
        return {ca.serverCert, ca.serverKey};
    }();
    server_ =
        std::make_unique<httplib::SSLServer>(cert.toLocal8Bit().constData(), key.toLocal8Bit().constData());
    if (!server_->is_valid())
        throw std::runtime_error("fake backend: TLS set-up failed");
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Request r;
        r.method = req.method;
        const std::string& target = req.target;
        const std::size_t q = target.find('?');
        // Taken from the raw target, so a path with %XX must be scripted in that form. Without "?"
        // the length is npos and the whole target is kept.
        r.path = target.substr(0, q);
        if (q != std::string::npos) {
            r.hasQuery = true;
            r.rawQuery = target.substr(q + 1);
            r.query = parseFields(r.rawQuery);
        }
        r.body = req.body;
        // Done whatever the content type, so for a JSON body the form fields mean nothing.
        r.form = parseFields(req.body);
        for (const auto& [k, v] : req.headers)
            r.headers.emplace_back(k, v);
        Reply reply;
        {
            std::unique_lock lock(mutex_);
            requests_.push_back(r);
            if (const auto it = replies_.find(r.path); it != replies_.end())
                reply = it->second;
            // Comes last under the lock: the request is already visible to the test while its
            // answer is held back.
            waitIfHeld(r.path, lock);
        }
        res.status = reply.status;
        std::string contentType;
        for (const auto& [k, v] : reply.headers) {
            if (sameName(k, "Content-Type"))
                contentType = v;
            else
                res.set_header(k, v);
        }
        // set_content always sends a content type; an empty one is dropped below.
        res.body = reply.body;
        if (!contentType.empty())
            res.set_header("Content-Type", contentType);
    };
    // A reply's headers and body go out at once, not one after the other's acknowledgement.
    server_->set_tcp_nodelay(true);
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    // Binding apart from listening makes the port known before the thread starts.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("fake backend: cannot bind");
    thread_ = new std::thread([this] { server_->listen_after_bind(); });
    // The constructor returns only once the server runs, so a first request cannot come too early.
    while (!server_->is_running())
        std::this_thread::yield();
    if (pointClientHere) {
        // Set only now because host() contains the port just bound.
        qputenv("LEDGORA_BACKEND_HOST", host().toUtf8());
        qputenv("LEDGORA_EXTRA_CA_FILE", ca.caFile.toUtf8());
    }
}

FakeBackend::~FakeBackend() {
    // Must come first: a handler still waiting on a hold would keep the server from finishing, and
    // join() would not return.
    releaseAll();
    // The server's stop waits for its kept-alive connections to go idle for 5 s: the clients of
    // this process close their idle connections first.
    if (auto* app = QCoreApplication::instance()) {
        // Reaches the network managers that descend from the application object.
        for (auto* client : app->findChildren<QNetworkAccessManager*>())
            client->clearConnectionCache();
        QCoreApplication::processEvents();
    }
    server_->stop();
    thread_->join();
    delete thread_;
}

void FakeBackend::reply(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

void FakeBackend::reply(const std::string& path, const std::string& jsonBody) {
    Reply r;
    r.body = jsonBody;
    reply(path, std::move(r));
}

void FakeBackend::hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Each call adds one hold, so two calls hold two requests. Ownership is shared because a
    // waiting request needs its hold even after the queue has dropped it.
    holds_[path].push_back(std::make_shared<Hold>());
}

void FakeBackend::release(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        auto& holds = holds_[path];
        // A released hold can still be queued until its request wakes and removes it, so such
        // holds are passed over.
        const auto next =
            std::find_if(holds.begin(), holds.end(), [](const auto& hold) { return !hold->released; });
        if (next == holds.end())
            return;
        (*next)->released = true;
        // With no request waiting, the hold is removed here, and the next request is answered at
        // once. A claimed one is removed by its own request.
        if (!(*next)->claimed)
            holds.erase(next);
    }
    // Requests on different paths wait on this one condition, so all are woken and each checks its
    // own hold.
    released_.notify_all();
}

void FakeBackend::releaseAll() {
    {
        std::lock_guard lock(mutex_);
        for (auto& [path, holds] : holds_)
            for (auto& hold : holds)
                hold->released = true;
        holds_.clear();
    }
    released_.notify_all();
}

// Called with the request recorded: the first hold on its path not taken yet is this request's.
void FakeBackend::waitIfHeld(const std::string& path, std::unique_lock<std::mutex>& lock) {
    const auto found = holds_.find(path);
    if (found == holds_.end())
        return;
    auto& holds = found->second;
    const auto free =
        std::find_if(holds.begin(), holds.end(), [](const auto& hold) { return !hold->claimed; });
    if (free == holds.end())
        return;
    // A copy of the pointer, not a reference into the queue, which can change during the wait.
    const std::shared_ptr<Hold> hold = *free;
    hold->claimed = true;
    // Waiting gives up mutex_, so other requests and release() can go on.
    released_.wait(lock, [&] { return hold->released; });
    // Looked up again because releaseAll() may have emptied the map meanwhile, leaving the earlier
    // reference invalid.
    if (const auto again = holds_.find(path); again != holds_.end())
        std::erase(again->second, hold);
}

// Returns a copy, so a test can read it while further requests arrive.
std::vector<FakeBackend::Request> FakeBackend::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

FakeBackend::Request FakeBackend::lastRequest() const {
    std::lock_guard lock(mutex_);
    if (requests_.empty())
        throw std::runtime_error("fake backend: no request arrived");
    return requests_.back();
}

void FakeBackend::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}
