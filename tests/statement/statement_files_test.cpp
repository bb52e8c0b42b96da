// How a statement's two files are named and saved: never over an existing file, never half-written.
#include "StatementTesting.h"
#include "statement/StatementFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using statement::saveStatement;

// The content is captured by value, so the writer can be called after the argument is gone. A
// short or failed write gives false, since write returns the bytes taken, or -1.
statement::Writer bytes(const QByteArray& content) {
    return [content](QIODevice& out) { return out.write(content) == content.size(); };
}

// Hidden files count as well, so a temporary file left behind shows up in the tests' lists.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// An unreadable or missing file gives a text no test writes, so it cannot pass for an empty one.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Each forbidden character becomes one underscore, so "///" gives "___". Blanks and dots at the
// ends are dropped, and an empty name leaves no dash behind.
TEST(StatementFiles, NamesHoldOnlyWhatEveryFileSystemTakes) {
    const QDate day(2024, 3, 5);
    const struct {
        const char* party;
        const char* base;
    } cases[] = {
        {"سميرة عبد الله", "2024-03-05 - كشف حساب - سميرة عبد الله"},
        {"a/b\\c:d*e?f\"g<h>i|j", "2024-03-05 - كشف حساب - a_b_c_d_e_f_g_h_i_j"},
        {"tab\there\nline", "2024-03-05 - كشف حساب - tab_here_line"},
        {"  محل الأمل...  ", "2024-03-05 - كشف حساب - محل الأمل"},
        {"", "2024-03-05 - كشف حساب"},
        {"///", "2024-03-05 - كشف حساب - ___"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statement::baseName(QString::fromUtf8(c.party), day), QString::fromUtf8(c.base)) << c.party;

    // A name of 200 Arabic letters still gives a file name under 255 bytes.
    const QString longName =
        statement::baseName(QString(200, QChar(0x0645)), day) + QStringLiteral(" (99).csv");
    // The letter takes two bytes in UTF-8, so uncut the name alone would be 400 bytes. The number
    // and the suffix are added after baseName, so it has to leave room for them.
    EXPECT_LT(longName.toUtf8().size(), 255);
}

// A number is free only when neither the PDF nor the CSV of that name exists. With the plain name
// and (2) used, (3) taken by a PDF and (4) by a CSV, the next statement gets (5).
TEST(StatementFiles, AnExistingFileIsNeverOverwrittenAndBothFilesShareTheirNumber) {
    QTemporaryDir dir;
    const QString base = QStringLiteral("2024-03-05 - كشف حساب - سميرة");
    const auto first = saveStatement(dir.path(), base, bytes("pdf 1"), bytes("csv 1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pdf, dir.filePath(base + ".pdf"));
    EXPECT_EQ(first->csv, dir.filePath(base + ".csv"));

    const auto second = saveStatement(dir.path(), base, bytes("pdf 2"), bytes("csv 2"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->pdf, dir.filePath(base + " (2).pdf"));
    EXPECT_EQ(second->csv, dir.filePath(base + " (2).csv"));

    // Someone else's PDF of the next name, and someone else's CSV of the one after: both files of
    // the statement move on to (5).
    for (const QString& taken : {base + " (3).pdf", base + " (4).csv"}) {
        QFile other(dir.filePath(taken));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("someone else's");
    }
    const auto fifth = saveStatement(dir.path(), base, bytes("pdf 5"), bytes("csv 5"));
    ASSERT_TRUE(fifth);
    EXPECT_EQ(fifth->pdf, dir.filePath(base + " (5).pdf"));
    EXPECT_EQ(fifth->csv, dir.filePath(base + " (5).csv"));

    EXPECT_EQ(contentOf(first->pdf), "pdf 1");
    EXPECT_EQ(contentOf(first->csv), "csv 1");
    EXPECT_EQ(contentOf(second->pdf), "pdf 2");
    EXPECT_EQ(contentOf(dir.filePath(base + " (3).pdf")), "someone else's");
    EXPECT_EQ(contentOf(dir.filePath(base + " (4).csv")), "someone else's");
    EXPECT_EQ(contentOf(fifth->pdf), "pdf 5");
    EXPECT_EQ(contentOf(fifth->csv), "csv 5");
    // Three statements of two files each and the two files of someone else make 8.
    EXPECT_EQ(filesIn(dir.path()).size(), 8)
        << "no temporary file left: " << filesIn(dir.path()).join(", ").toStdString();
}

TEST(StatementFiles, AFailureLeavesNothingBehind) {
    QTemporaryDir dir;
    // Writes something before it reports failure, so there is a partial file to clean up.
    const auto fails = [](QIODevice& out) {
        out.write("half of it");
        return false;
    };
    // Either writer may fail, and in both cases the other file must not stay behind alone.
    EXPECT_FALSE(saveStatement(dir.path(), "s", fails, bytes("csv")));
    EXPECT_FALSE(saveStatement(dir.path(), "s", bytes("pdf"), fails));
    EXPECT_EQ(filesIn(dir.path()), QStringList());

    // A folder that cannot be made: its parent is a file (permissions would not stop root).
    QFile file(dir.filePath("a file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(saveStatement(dir.filePath("a file/statements"), "s", bytes("pdf"), bytes("csv")));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"a file"});

    // A missing folder is made.
    EXPECT_TRUE(saveStatement(dir.filePath("new/folder"), "s", bytes("pdf"), bytes("csv")));
    // Both missing levels of the path are made, and the first statement in a new folder carries no
    // number.
    EXPECT_EQ(filesIn(dir.filePath("new/folder")), (QStringList{"s.csv", "s.pdf"}));
}
