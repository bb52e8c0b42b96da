/*
 * Turns the amount reader's verdict into the hint text, empty for a number.
 */
#include "AmountRule.h"

#include "amount.h"

QString AmountRule::hint(const QString& amount) {
    // The local keeps the UTF-8 bytes alive while readAmount reads them by pointer and size.
    const QByteArray text = amount.toUtf8();
    switch (ledgora::readAmount({text.constData(), static_cast<std::size_t>(text.size())}).kind) {
    case ledgora::AmountReading::Kind::number:
        return {};
    case ledgora::AmountReading::Kind::outOfRange:
        return QStringLiteral("المبلغ أكبر من المسموح");
    case ledgora::AmountReading::Kind::notNumber:
        break;
    }
    return QStringLiteral("اكتب المبلغ بالأرقام");
}
