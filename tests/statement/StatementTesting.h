#pragma once
// What the statement tests share: ledger replies written as JSON, a fixed time zone, and the tools
// that read the written files back (poppler-utils, Python's csv module).
#include "Config/GetMoney.h"
#include "core/net/ReplyBody.h"
#include "statement/Statement.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The reply of a ledger read, decoded as the app decodes it.
inline GetMoney ledgerReply(const std::string& json) {
    return GetMoney::fromJson(backend::parseJsonObject(json));
}

// Three hours ahead of UTC, no daylight saving: a date shown in UTC instead of local time is off by
// three hours.
inline void useRiyadhTime() {
    setenv("TZ", "Asia/Riyadh", 1);
    tzset();
}

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a tool to its end (a minute at most) and gives what it wrote.
inline ToolRun run(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForStarted())
        return {};
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60'000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Text as pdftotext gives it, made comparable: Arabic presentation forms (the shaped letters) back to
// letters, no direction marks, and no blanks, since it guesses word gaps from the glyphs' spacing.
inline QString comparable(const QString& text) {
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
        const bool mark = (c.unicode() >= 0x202A && c.unicode() <= 0x202E) ||
                          (c.unicode() >= 0x2066 && c.unicode() <= 0x2069);
        if (!mark && !c.isSpace())
            plain += c;
    }
    return plain;
}

// The text of a PDF (pages `first` to `last`, all when 0) in the reading order pdftotext finds,
// made comparable.
inline QString pdfText(const QString& pdf, int first = 0, int last = 0) {
    QStringList args;
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first);
    if (last > 0)
        args << QStringLiteral("-l") << QString::number(last);
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << pdf << QStringLiteral("-");
    const ToolRun r = run(QStringLiteral(LEDGORA_PDFTOTEXT), args);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return comparable(QString::fromUtf8(r.out));
}

// A CSV as a spreadsheet reads it: through Python's csv module (strict RFC 4180 quoting, the
// byte-order mark taken as such), each row a list of texts.
inline std::vector<QStringList> csvRows(const QByteArray& bytes) {
    const ToolRun read = run(QStringLiteral(LEDGORA_PYTHON),
                             {QStringLiteral("-c"),
                              QStringLiteral("import csv, io, json, sys\n"
                                             "text = sys.stdin.buffer.read().decode('utf-8-sig')\n"
                                             "rows = csv.reader(io.StringIO(text, newline=''), strict=True)\n"
                                             "print(json.dumps(list(rows)))\n")},
                             bytes);
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    std::vector<QStringList> rows;
    for (const auto& row : QJsonDocument::fromJson(read.out).array()) {
        QStringList fields;
        for (const auto& field : row.toArray())
            fields << field.toString();
        rows.push_back(fields);
    }
    return rows;
}

// Keeps a copy of a statement's file in the build's pages folder under `name` (a PDF also as PNG
// pages), for people to look at.
inline void keepForPeople(const QString& file, const QString& name) {
    const QDir pages(QStringLiteral(LEDGORA_STATEMENT_PAGES));
    pages.mkpath(QStringLiteral("."));
    const QString copy = pages.filePath(name + QLatin1Char('.') + QFileInfo(file).suffix());
    QFile::remove(copy);
    QFile::copy(file, copy);
    if (copy.endsWith(QLatin1String(".pdf"))) {
        const ToolRun png =
            run(QStringLiteral(LEDGORA_PDFTOPPM), {QStringLiteral("-png"), QStringLiteral("-r"),
                                                   QStringLiteral("60"), copy, pages.filePath(name)});
        EXPECT_EQ(png.exitCode, 0) << png.err.toStdString();
    }
}

// A path or a file name as a dialog shows it inside Arabic text: isolated left to right.
inline QString ltr(const QString& text) {
    return QChar(0x2066) + text + QChar(0x2069);
}

// A party for the statements of the tests.
inline statement::Party samira() {
    return {.name = QStringLiteral("سميرة عبد الله"),
            .phone = QStringLiteral("010 1234 5678"),
            .address = QStringLiteral("شارع النيل، الجيزة"),
            .supplier = false};
}
