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
    // This build's number (the build's version, set once in the top CMakeLists.txt).
    int version() const;

    // Starts one check whose dialog, if any, opens over `screen`.
    Q_INVOKABLE void check(QObject* screen);
    // Asks for the newest release; offers the download page when it is newer than this build. No
    // dialog when the screen is gone by the time the reply arrives.
    QCoro::Task<void> updateProvider(QPointer<QObject> screen);
    // Opens the download page of the platform: the maker's on Windows, else the mobile store's.
    static void _launchUrl();
};
