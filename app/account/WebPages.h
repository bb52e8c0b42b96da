#pragma once
#include "core/QmlSingleton.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The web addresses of the account and home screens. The maker's pages are opened in the platform's default
// way (through the URL-launcher plug-in). When the launcher refuses an address, the operation fails with
// "Could not launch <address>", which goes to the error log; nothing is shown.
class WebPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(WebPages)
    // The home screen's two card animations (fetched by address).
    Q_PROPERTY(QUrl customersAnimation READ customersAnimation CONSTANT)
    Q_PROPERTY(QUrl suppliersAnimation READ suppliersAnimation CONSTANT)

public:
    static QUrl customersAnimation();
    static QUrl suppliersAnimation();

    Q_INVOKABLE static void openDownloadPage();
    Q_INVOKABLE static void openWebsite();
    // Starts opening `address`; a refusal ends in the error log.
    static void open(const QString& address);
};
