#pragma once
#include "Config/GetMoney.h"
#include "Statement.h"

#include <QObject>
#include <QString>

// What the ledger screen's two buttons do with the ledger reply they were given (the one the screen
// shows): the statement saved and opened, the reminder offered. They tell the user over `screen`
// (nothing when it is gone).
namespace statement {

// Writes the statement's PDF and CSV into the statements folder and opens the PDF with the URL
// launcher. Then tells where the two files are, or that the folder could not be written (naming
// it; nothing is left there).
void saveAndOpen(const QObject* screen, const Party& party, const GetMoney& ledger);

} // namespace statement

namespace reminder {

// Builds the reminder from the backend's net debt. Nothing due: says so, sends nothing. Else shows
// the message with its two ways, WhatsApp and SMS, each opening its link to `phoneDigits` (the
// international number) with the URL launcher.
void offer(const QObject* screen, const statement::Party& party, const QString& phoneDigits,
           const GetMoney& ledger);

} // namespace reminder
