#include "Clients.h"

#include <QCoreApplication>

namespace backend {
namespace {
int gSharedCreated = 0;
int gOneShotLive = 0;
} // namespace

QNetworkAccessManager* SharedClient::get() {
    if (!manager_) {
        // Owned by the application object so it goes before Qt shuts down, never earlier.
        manager_ = new QNetworkAccessManager(QCoreApplication::instance());
        ++gSharedCreated;
    }
    return manager_;
}

int SharedClient::createdCount() {
    return gSharedCreated;
}

OneShotClient::OneShotClient()
    : manager_(new QNetworkAccessManager) {
    ++gOneShotLive;
    QObject::connect(manager_, &QObject::destroyed, [] { --gOneShotLive; });
}

OneShotClient::~OneShotClient() {
    // Deleted from the event loop: the reply that just finished may still be inside its own signal
    // emission, and a manager destroyed there takes the reply down with it.
    manager_->deleteLater();
}

int OneShotClient::liveCount() {
    return gOneShotLive;
}

} // namespace backend
