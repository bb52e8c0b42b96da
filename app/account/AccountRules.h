#pragma once
#include "core/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The checks the account forms make before anything is sent. Each returns the message to show under
// the field, or the empty text when the value passes.
class AccountRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(AccountRules)

    static constexpr int kMinimumPasswordLength = 6;

    // At least six characters: characters, not UTF-16 units, so one outside the basic plane counts once.
    Q_INVOKABLE static QString passwordError(const QString& password);
    // The name of a new account must not be empty.
    Q_INVOKABLE static QString nameError(const QString& name);
};
