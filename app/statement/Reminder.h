#pragma once
#include <QString>

#include <optional>

// A payment reminder: a short message with the party's name and the net debt as the backend computed
// it, and the two ways to send it, a WhatsApp link and an SMS link. For a customer the message asks
// for what the customer owes; for a supplier it tells what the user owes the supplier.
namespace reminder {

// The message, or nothing when nothing is due: a net debt of 0 or less (the party owes nothing, or
// has paid more than its debts).
std::optional<QString> message(const QString& name, qint64 netDebt, bool supplier);

// What the reminder says when nothing is due.
QString nothingDue(bool supplier);

// https://wa.me/<digits>?text=<message>, the message percent-encoded as UTF-8 (every byte outside
// the unreserved set escaped, so the message arrives as written, "+" and "&" included).
QString whatsAppLink(const QString& internationalDigits, const QString& message);
// sms:+<digits>?body=<message>, the same encoding.
QString smsLink(const QString& internationalDigits, const QString& message);

} // namespace reminder
