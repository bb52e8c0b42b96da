#include "StatementFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <memory>

namespace statement {
namespace {

QString& folderForTests() {
    static QString folder;
    return folder;
}

// Long enough for any name people give; short enough that the whole file name, in UTF-8 with the
// rest of it, stays under the 255 bytes most file systems allow.
constexpr int kPartyNameLength = 80;

// A file written completely under a temporary name in `folder`; removed again unless kept.
std::unique_ptr<QTemporaryFile> written(const QString& folder, const Writer& writer) {
    auto file = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/.statement-XXXXXX.part"));
    if (!file->open())
        return nullptr;
    if (!writer(*file) || !file->flush() || file->error() != QFileDevice::NoError)
        return nullptr;
    file->close();
    return file->error() == QFileDevice::NoError ? std::move(file) : nullptr;
}

enum class Placed { Done, Taken, Failed };

// Renames the complete temporary file to `target`, never over an existing file.
Placed place(QTemporaryFile& file, const QString& target) {
    if (QFile::exists(target))
        return Placed::Taken;
    if (QFile::rename(file.fileName(), target)) {
        file.setAutoRemove(false);
        return Placed::Done;
    }
    // Someone else's file may have appeared under that name meanwhile.
    return QFile::exists(target) ? Placed::Taken : Placed::Failed;
}

} // namespace

QString statementsFolder() {
    if (!folderForTests().isEmpty())
        return folderForTests();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void setStatementsFolderForTests(const QString& folder) {
    folderForTests() = folder;
}

QString fileNameSafe(const QString& text) {
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        const bool forbidden =
            c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\\/:*?\"<>|").contains(c);
        safe += forbidden ? QLatin1Char('_') : c;
    }
    while (!safe.isEmpty() && (safe.back() == QLatin1Char('.') || safe.back().isSpace()))
        safe.chop(1);
    return safe;
}

QString baseName(const QString& partyName, QDate day) {
    QString party = partyName.trimmed();
    if (party.size() > kPartyNameLength) {
        int cut = kPartyNameLength;
        if (party.at(cut - 1).isHighSurrogate())
            --cut;
        party.truncate(cut);
    }
    party = fileNameSafe(party).trimmed();
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    // The date first: after Arabic letters its digits would read as Arabic numbers and show in the
    // reverse order ("15-12-2024") wherever the name is shown; first, it also sorts the files by day.
    return party.isEmpty() ? QStringLiteral("%1 - كشف حساب").arg(date)
                           : QStringLiteral("%1 - كشف حساب - %2").arg(date, party);
}

std::optional<SavedFiles> saveStatement(const QString& folder, const QString& base, const Writer& pdf,
                                        const Writer& csv) {
    if (!QDir().mkpath(folder))
        return std::nullopt;
    const auto pdfFile = written(folder, pdf);
    if (!pdfFile)
        return std::nullopt;
    const auto csvFile = written(folder, csv);
    if (!csvFile)
        return std::nullopt;

    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(n);
        const SavedFiles target{dir.filePath(name + QStringLiteral(".pdf")),
                                dir.filePath(name + QStringLiteral(".csv"))};
        // Both names free, or the next number: the two files of one statement share their name.
        if (QFile::exists(target.csv))
            continue;
        const Placed pdfPlaced = place(*pdfFile, target.pdf);
        if (pdfPlaced == Placed::Taken)
            continue;
        if (pdfPlaced == Placed::Failed)
            return std::nullopt;
        const Placed csvPlaced = place(*csvFile, target.csv);
        if (csvPlaced == Placed::Done)
            return target;
        // Put the PDF back under its temporary name, so that it is removed with it.
        if (!QFile::rename(target.pdf, pdfFile->fileName()))
            QFile::remove(target.pdf);
        pdfFile->setAutoRemove(true);
        if (csvPlaced == Placed::Failed)
            return std::nullopt;
    }
}

} // namespace statement
