#pragma once
#include "core/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// How the party screens show a phone number: one left-to-right run in the order it was typed, in a
// desktop cell as after the Arabic label of a compact card (bidi::phone).
class PhoneText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(PhoneText)

    Q_INVOKABLE static QString shown(const QString& phone);
};
