#pragma once
#include "core/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The party sheet's check before it adds or edits: a party needs a name that is not blank.
class PartyRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(PartyRules)

    // Why the sheet's button waits, or the empty text when the name will do: blanks of any kind
    // (spaces, tabs, no-break spaces, line ends) alone are no name.
    Q_INVOKABLE static QString nameWait(const QString& name);
};
