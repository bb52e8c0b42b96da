#pragma once
#include <QDate>
#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>

// Where a statement's two files go and how they get there: the user's documents folder, a name from
// the party and the day, never over an existing file (" (2)", " (3)", … added to both names), and
// never half-written (each file is written under a temporary name in the same folder, then renamed
// once complete; a failure removes what was written).
namespace statement {

// The user's documents folder, or the folder tests set.
QString statementsFolder();
// Empty: the documents folder again.
void setStatementsFolderForTests(const QString& folder);

// The text with what a file name cannot hold on Windows or Linux (\ / : * ? " < > | and control
// characters) replaced by "_", and the blanks and dots that Windows drops from a name's end removed.
QString fileNameSafe(const QString& text);

// The name the two files share, without extension: "2024-03-05 - كشف حساب - <party>". A long party
// name is cut so that the whole name stays within what file systems take.
QString baseName(const QString& partyName, QDate day);

struct SavedFiles {
    QString pdf;
    QString csv;
};

// Writes `base`.pdf and `base`.csv into `folder` (made when missing) with the two writers. Nothing
// when the folder cannot be made or written, or a writer fails: then no file of the statement is
// left behind.
using Writer = std::function<bool(QIODevice&)>;
std::optional<SavedFiles> saveStatement(const QString& folder, const QString& base, const Writer& pdf,
                                        const Writer& csv);

} // namespace statement
