/*
 * Ties a QML-visible banner to the current ad service by the id that createBanner returns.
 * BannerAds::load creates the banner and starts it; the service later calls onLoaded, which marks
 * it loaded, or onFailed, which releases it. Banners keep only the id and look the service up on
 * every call, so replace the service before any banner exists.
 */
#include "BannerAd.h"

#include <QDebug>
#include <QJSEngine>
#include <QPointer>

BannerAd::BannerAd(const QString& unitId, QObject* owner)
    : QObject(owner)
    , unitId_(unitId) {
    // The service may call back after the screen and its banner are gone.
    QPointer<BannerAd> self(this);
    // id_ is 0 until this call returns, so the callbacks must not run inside it: a failure would
    // then release the wrong id.
    id_ = AdService::current().createBanner(
        unitId_, AdSize{}, AdRequest{},
        [self] {
            if (self)
                self->onLoaded();
        },
        [self](const QString& error) {
            if (self)
                self->onFailed(error);
        });
}

BannerAd::~BannerAd() {
    release();
}

QUrl BannerAd::view() const {
    return released_ ? QUrl() : AdService::current().bannerView(id_);
}

QString BannerAd::toString() const {
    return QStringLiteral("BannerAd(%1)").arg(unitId_);
}

void BannerAd::load() {
    AdService::current().load(id_);
}

void BannerAd::release() {
    // A failed banner is released by its callback and again by the destructor; the second call
    // stops here.
    if (released_)
        return;
    // Set before the signal, so that a handler reading view() already gets the empty address.
    released_ = true;
    AdService::current().release(id_);
    emit changed();
}

void BannerAd::onLoaded() {
    qDebug().noquote() << toString() + QStringLiteral(" loaded.");
    loaded_ = true;
    emit changed();
}

void BannerAd::onFailed(const QString& error) {
    qDebug().noquote() << QStringLiteral("BannerAd failed to load: ") + error;
    release();
}

bool BannerAds::serviceExists() {
    return AdService::current().exists();
}

BannerAd* BannerAds::load(const QString& unitId, QObject* owner) {
    // The owner becomes the QObject parent: it deletes the banner, and QML's garbage collector
    // leaves the banner alone.
    auto* banner = new BannerAd(unitId, owner);
    banner->load();
    return banner;
}
