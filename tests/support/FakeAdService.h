/*
 * Records what is asked of the advertising service and leaves each outcome to the test.
 * createBanner() stores both callbacks under a new id, load() and release() only set flags, and
 * succeed() or fail() runs a callback later. Released banners stay in the map, so a test can still
 * inspect them or send them a late answer.
 */
#pragma once
#include "AdHelper/AdService.h"

#include <map>
#include <stdexcept>

// An advertising service that tests steer: every banner waits until the test loads or fails it.
class FakeAdService : public AdService {
public:
    struct Banner {
        QString unitId;
        AdSize size;
        Loaded onLoaded;
        Failed onFailed;
        bool loadCalled = false;
        bool released = false;
    };

    bool failInitialize = false;
    int initializeCalls = 0;
    std::map<BannerId, Banner> banners;

    QCoro::Task<void> initialize() override {
        // Counted before the possible failure, so failed attempts count too.
        ++initializeCalls;
        if (failInitialize)
            throw std::runtime_error("advertising initialisation failed");
        co_return;
    }
    BannerId createBanner(const QString& unitId, AdSize size, AdRequest, Loaded onLoaded,
                          Failed onFailed) override {
        const BannerId id = next_++;
        banners[id] = {unitId, size, std::move(onLoaded), std::move(onFailed)};
        return id;
    }
    // at() throws for an id that createBanner() did not hand out.
    void load(BannerId id) override { banners.at(id).loadCalled = true; }
    QUrl bannerView(BannerId) override { return QUrl(QStringLiteral("qrc:/test/FakeBannerView.qml")); }
    void release(BannerId id) override { banners.at(id).released = true; }

    void succeed(BannerId id) { banners.at(id).onLoaded(); }
    void fail(BannerId id, const QString& error) { banners.at(id).onFailed(error); }

private:
    BannerId next_ = 1;
};
