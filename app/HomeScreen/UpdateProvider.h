#pragma once
#include "shell/ViewModels.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The update check: compares the newest release number with this build's.
class UpdateProvider : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_VIEW_MODEL(UpdateProvider)
    Q_PROPERTY(int version READ version CONSTANT)

public:
    static constexpr int kAppVersion = 3;
    int version() const { return version_; }

    // Starts one check whose dialog, if any, opens over `screen`.
    Q_INVOKABLE void check(QObject* screen);
    // Asks for the newest release; offers the download page when it is newer than this build. No
    // dialog when the screen is gone by the time the reply arrives.
    QCoro::Task<void> updateProvider(QPointer<QObject> screen);
    // Opens the download page of the platform: the maker's on Windows, else the mobile store's.
    static void _launchUrl();

private:
    int version_ = kAppVersion;
};
