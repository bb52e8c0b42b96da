#pragma once
#include <QNetworkAccessManager>
#include <QPointer>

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
