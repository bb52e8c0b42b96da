#pragma once
#include "AdService.h"
#include "core/QmlSingleton.h"

#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// One banner, owned by the screen that created it. Held until released: by its screen, or by the
// failed callback. A held banner fills its slot; a released one leaves the slot empty.
class BannerAd : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by BannerAds.create")
    Q_PROPERTY(QString unitId READ unitId CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool released READ released NOTIFY changed)
    Q_PROPERTY(QUrl view READ view NOTIFY changed)

public:
    BannerAd(const QString& unitId, QObject* owner);
    ~BannerAd() override;

    QString unitId() const { return unitId_; }
    bool loaded() const { return loaded_; }
    bool released() const { return released_; }
    QUrl view() const;
    QString toString() const;

    // Asks the service to load; returns at once.
    void load();
    Q_INVOKABLE void release();

signals:
    void changed();

private:
    void onLoaded();
    void onFailed(const QString& error);

    QString unitId_;
    AdService::BannerId id_ = 0;
    bool loaded_ = false;
    bool released_ = false;
};

// What a screen's loadAd uses: creates a banner owned by `owner` (the screen), stores nothing else,
// loads it.
class BannerAds : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(BannerAds)

public:
    Q_INVOKABLE static BannerAd* load(const QString& unitId, QObject* owner);
    // Whether this platform has an advertising service (AdService::exists).
    Q_INVOKABLE static bool serviceExists();
};
