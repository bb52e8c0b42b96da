#pragma once
#include "core/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The entry sheet's check of the amount before it records anything: the amount must read as a
// number by the backend's amount rule (docs/api.md: ASCII, Arabic-Indic, Eastern Arabic-Indic or
// full-width digits, one leading sign, one decimal point "." or "٫", blanks, bidi marks and group
// separators ignored), the very reader the server counts totals with. Text that is not a number
// would be stored and then count for nothing in the totals.
class AmountRule : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    LEDGORA_QML_SINGLETON(AmountRule)

    // What to show under the amount field while the record button waits: the empty text when the
    // amount is a number within the totals' range.
    Q_INVOKABLE static QString hint(const QString& amount);
};
