#pragma once
#include "core/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What screen readers are given to say. The screens stretch some Arabic words with the kashida
// (U+0640, "الـعـمـلاء"); a reader spells that character out, so names leave it out.
class Spoken : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(Spoken)

    // The text without kashidas and without blanks at either end.
    Q_INVOKABLE static QString plain(const QString& text);
};
