/*
 * Builds the reminder text for a positive balance and packs it into WhatsApp or SMS links.
 */
#include "Reminder.h"

#include <QUrl>

namespace reminder {

std::optional<QString> message(const QString& name, qint64 netDebt, bool supplier) {
    // A zero or negative balance has no message; nothingDue() words that case.
    if (netDebt <= 0)
        return std::nullopt;
    const QString amount = QString::number(netDebt);
    return supplier ? QStringLiteral("السلام عليكم %1، رصيدكم المستحق لكم لدينا %2 جنيها.").arg(name, amount)
                    : QStringLiteral("السلام عليكم %1، رصيدكم المستحق لدينا %2 جنيها.").arg(name, amount);
}

QString nothingDue(bool supplier) {
    return supplier ? QStringLiteral("لا يوجد مبلغ مستحق لهذا المورد، فلا حاجة إلى تذكير")
                    : QStringLiteral("لا يوجد مبلغ مستحق على هذا العميل، فلا حاجة إلى تذكير");
}

namespace {
QString encoded(const QString& message) {
    return QString::fromLatin1(QUrl::toPercentEncoding(message));
}
} // namespace

QString whatsAppLink(const QString& internationalDigits, const QString& message) {
    // Encoded text is full of sequences such as %20, which chained arg() calls could take for
    // place markers; the two-argument form substitutes both values in one pass.
    return QStringLiteral("https://wa.me/%1?text=%2").arg(internationalDigits, encoded(message));
}

QString smsLink(const QString& internationalDigits, const QString& message) {
    return QStringLiteral("sms:+%1?body=%2").arg(internationalDigits, encoded(message));
}

} // namespace reminder
