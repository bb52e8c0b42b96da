#pragma once
#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// Ending the session from the home screen's drawer.
class Session : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Session* create(QQmlEngine*, QJSEngine*) { return new Session; }

    // Empties the stored user id (the name stays) and leaves for the login screen with nothing
    // under it.
    Q_INVOKABLE static void logout();

private:
    Session() = default;
};
