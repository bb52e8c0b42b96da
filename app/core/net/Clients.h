#pragma once
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <map>
#include <memory>

namespace backend {

// A service class's own HTTP client: created by the class's first request, then kept (and its
// connections with it) until the application ends. Hold one as a static member of the service class.
class SharedClient {
public:
    QNetworkAccessManager* get();
    // How many shared clients exist in this run.
    static int createdCount();

private:
    // Made again if the application has closed it.
    QPointer<QNetworkAccessManager> manager_;
};

// One shared client per kind of something (a kind of party), each made by the first request of its
// kind and kept like a SharedClient. The kinds are objects that live for the run; their addresses
// tell them apart.
class SharedClients {
public:
    QNetworkAccessManager* get(const void* kind) { return clients_[kind].get(); }

private:
    std::map<const void*, SharedClient> clients_;
};

// A reply held by the coroutine that awaits it. The coroutine resumes inside the reply's own signal,
// so the reply may only be deleted later, from the event loop.
struct LaterDeleter {
    void operator()(QObject* o) const { o->deleteLater(); }
};
using HeldReply = std::unique_ptr<QNetworkReply, LaterDeleter>;

// A client for exactly one request, closed (deleted) once its reply has arrived or failed.
class OneShotClient {
public:
    OneShotClient();
    ~OneShotClient();
    OneShotClient(const OneShotClient&) = delete;
    OneShotClient& operator=(const OneShotClient&) = delete;
    QNetworkAccessManager* get() { return manager_; }
    // One-shot clients that have not been closed yet.
    static int liveCount();

private:
    QNetworkAccessManager* manager_;
};

} // namespace backend
