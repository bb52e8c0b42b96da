#pragma once
#include "AdService.h"

#include <QObject>

#include <map>

// Desktop systems have no advertising service: initialising fails, and every load fails soon after
// it is asked for, into the error log.
class DesktopAdService : public AdService {
public:
    static constexpr const char* kUnavailable = "no advertising service on this platform";

    bool exists() const override { return false; }
    QCoro::Task<void> initialize() override;
    BannerId createBanner(const QString& unitId, AdSize size, AdRequest request, Loaded onLoaded,
                          Failed onFailed) override;
    void load(BannerId banner) override;
    QUrl bannerView(BannerId) override { return {}; }
    void release(BannerId banner) override;

private:
    struct Pending {
        Failed onFailed;
    };
    std::map<BannerId, Pending> banners_;
    BannerId next_ = 1;
    // The context of the service's timer callbacks: they go with the service, so a replaced service
    // never hears of them.
    QObject context_;
};
