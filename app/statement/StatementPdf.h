#pragma once
#include "Statement.h"

#include <QIODevice>

// A statement as a PDF (Qt's own PDF writer, the text laid out by QTextDocument): A4 portrait, right
// to left, in Tajawal, which is embedded. The first page opens with the title, the party's name,
// phone and address and the date the statement was made; the later pages with the title and the
// party's name. Every page then carries the table's column headings and its rows (date, kind,
// details, amount), and at its foot "صفحة i من n". The backend's three totals close the last page.
//
// Pages are laid out and drawn one at a time (the entries' heights are measured first, to know how
// many pages there are), so a long ledger does not sit in memory as one large document.
namespace statement {

// False when the device could not take the whole document.
bool writePdf(const Statement& statement, QIODevice& out);

} // namespace statement
