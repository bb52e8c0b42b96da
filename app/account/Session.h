#pragma once
#include "core/QmlSingleton.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// Ending the session from the home screen's drawer.
class Session : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(Session)

public:
    // Empties the stored user id (the name stays) and leaves for the login screen with nothing
    // under it.
    Q_INVOKABLE static void logout();
};
