#pragma once
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// The outside banner-advertising service, as the screens use it.
struct AdSize {
    int width = 320;
    int height = 50;
};
// The default request: no keywords, no content address, no other targeting.
struct AdRequest {};

class AdService {
public:
    using BannerId = int;
    using Loaded = std::function<void()>;
    using Failed = std::function<void(const QString& error)>;

    virtual ~AdService() = default;
    // Whether the platform has an advertising service at all (the desktop has none: every load fails).
    virtual bool exists() const { return true; }
    // Throws when the service cannot start.
    virtual QCoro::Task<void> initialize() = 0;
    virtual BannerId createBanner(const QString& unitId, AdSize size, AdRequest request, Loaded onLoaded,
                                  Failed onFailed) = 0;
    // Starts loading and returns at once; exactly one of the banner's callbacks follows later.
    virtual void load(BannerId banner) = 0;
    // The QML component that draws the banner inside its slot (empty: nothing to draw).
    virtual QUrl bannerView(BannerId banner) = 0;
    virtual void release(BannerId banner) = 0;

    // The service of this run: the platform's, or a fake in tests.
    static AdService& current();
    static void setCurrent(std::unique_ptr<AdService> service);
};
