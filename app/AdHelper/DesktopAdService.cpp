/*
 * Stands in for an ad service by failing each load through the normal callback path. createBanner
 * stores the failure callback under a new id, load queues a zero timer, and the timer looks the id
 * up again and reports the failure. Ids start at 1 and are not reused.
 */
#include "DesktopAdService.h"

#include "core/ErrorLog.h"

#include <QTimer>
#include <stdexcept>

QCoro::Task<void> DesktopAdService::initialize() {
    throw std::runtime_error(std::string("advertising initialisation failed: ") + kUnavailable);
    // Makes this a coroutine, so the exception is kept in the task and reaches whoever awaits it.
    co_return;
}

AdService::BannerId DesktopAdService::createBanner(const QString&, AdSize, AdRequest, Loaded,
                                                   Failed onFailed) {
    const BannerId id = next_++;
    // The loaded callback is dropped, since no load succeeds here.
    banners_[id] = {std::move(onFailed)};
    return id;
}

void DesktopAdService::load(BannerId banner) {
    // The outcome arrives later, never inside load() itself.
    QTimer::singleShot(0, &context_, [this, banner] {
        const auto it = banners_.find(banner);
        // The banner was released between load() and the timer, so nobody is told and nothing is
        // logged.
        if (it == banners_.end())
            return;
        ErrorLog::write(QStringLiteral("banner load failed: %1").arg(QLatin1String(kUnavailable)));
        // Copied because the callback may call release(), as BannerAd does, which erases the map
        // entry and would destroy the function while it runs.
        const auto onFailed = it->second.onFailed;
        if (onFailed)
            onFailed(QString::fromLatin1(kUnavailable));
    });
}

void DesktopAdService::release(BannerId banner) {
    banners_.erase(banner);
}
