#pragma once
#include "Statement.h"

#include <QByteArray>
#include <QIODevice>

// A statement for spreadsheets: UTF-8 with a byte-order mark (so spreadsheet programs read the Arabic
// as UTF-8), CRLF line ends, fields quoted as RFC 4180 says: a field holding a comma, a double quote,
// a CR or an LF is enclosed in double quotes and its double quotes doubled. The first row names the
// columns; then one row per entry: date, kind ("دين" or "سداد"), details, amount as received; the
// last row holds the three totals, each after its name.
namespace statement {

// False when the device refused to take all of it.
bool writeCsv(const Statement& statement, QIODevice& out);

// One field as it is written.
QByteArray csvField(const QString& text);

} // namespace statement
