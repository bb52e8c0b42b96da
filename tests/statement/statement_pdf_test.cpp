// The statement as a PDF, read back as a person would: its text in reading order through pdftotext,
// its pages as pictures through pdftoppm (left in the build folder for people to open).
#include "StatementTesting.h"
#include "statement/StatementPages.h"
#include "statement/StatementPdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextTable>

#include <algorithm>

namespace {

class StatementPdfTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { useRiyadhTime(); }

    // Writes the statement's PDF, and keeps a copy with its pages as PNG under `name` for people.
    QString write(const statement::Statement& s, const QString& name) {
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        QFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(statement::writePdf(s, file));
        file.close();
        keepForPeople(pdf, name);
        return pdf;
    }

    static QString info(const QString& pdf) {
        return QString::fromUtf8(run(QStringLiteral(LEDGORA_PDFINFO), {pdf}).out);
    }

    QTemporaryDir dir;
};

// `text` (made comparable) holds `parts` in this order.
testing::AssertionResult inOrder(const QString& text, const QStringList& parts) {
    qsizetype at = 0;
    for (const QString& wanted : parts) {
        const QString part = comparable(wanted);
        const qsizetype found = text.indexOf(part, at);
        if (found < 0)
            return testing::AssertionFailure()
                   << "\"" << part.toStdString() << "\" not found after position " << at << " in:\n"
                   << text.toStdString();
        at = found + part.size();
    }
    return testing::AssertionSuccess();
}

} // namespace

TEST_F(StatementPdfTest, ReadsInOrderWithTheSignsInFrontAndTajawalEmbedded) {
    const GetMoney ledger = ledgerReply(R"({
      "money":[{"mone_cunt":"150","detels":"سكر وأرز","created_at":"2024-03-05T09:07:00Z"},
               {"mone_cunt":"-150","detels":"تصحيح الفاتورة","created_at":"2024-03-06T09:07:00Z"}],
      "reimbursement":[{"mone_proses":"50","detels":"دفعة نقدية","created_at":"2024-03-05T10:00:00Z"}],
      "total":{"total_mon":0,"reimbursement":50,"the_difference":-50}})");
    // A phone typed in Arabic-Indic digits with dashes.
    statement::Party party = samira();
    party.phone = QStringLiteral("٠١٠-١٢٣٤-٥٦٧٨");
    const statement::Statement s(party, ledger, QDateTime(QDate(2024, 3, 9), QTime(8, 30), Qt::UTC));
    const QString pdf = write(s, QStringLiteral("short"));

    const QString text = pdfText(pdf);
    EXPECT_TRUE(
        inOrder(text, {"كشف حساب", "سميرة عبد الله", "٠١٠-١٢٣٤-٥٦٧٨", "شارع النيل، الجيزة",
                       "2024-03-09 11:30", "التاريخ", "النوع", "التفاصيل", "المبلغ",
                       // the entries by date
                       "2024-03-05 12:07", "دين", "سكر وأرز", "150", "2024-03-05 13:00", "سداد", "دفعة نقدية",
                       "50", "2024-03-06 12:07", "دين", "تصحيح الفاتورة", "-150",
                       // the backend's totals as received
                       "اجمالي الديون", "0", "اجمالي السداد", "50", "صافي الديون", "-50", "صفحة 1 من 1"}));
    EXPECT_FALSE(text.contains(QStringLiteral("150-")) || text.contains(QStringLiteral("50-")))
        << "a sign drawn behind its number";

    const QString pages = info(pdf);
    EXPECT_TRUE(pages.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << pages.toStdString();
    const QString fonts = QString::fromUtf8(run(QStringLiteral(LEDGORA_PDFFONTS), {pdf}).out);
    EXPECT_TRUE(
        fonts.contains(QRegularExpression(QStringLiteral("Tajawal\\S*\\s+CID TrueType\\s+\\S+\\s+yes"))))
        << "Tajawal embedded:\n"
        << fonts.toStdString();
}

TEST_F(StatementPdfTest, ALongLedgerContinuesOnNewPagesUnderItsHeadings) {
    std::string entries;
    for (int i = 1; i <= 70; ++i) {
        if (i > 1)
            entries += ",";
        entries += R"({"mone_cunt":")" + std::to_string(i * 10) + R"(","detels":"بند رقم )" +
                   std::to_string(i) + R"(","created_at":"2024-03-05T09:07:00Z"})";
    }
    const GetMoney ledger =
        ledgerReply(R"({"money":[)" + entries +
                    R"(],"total":{"total_mon":24850,"reimbursement":0,"the_difference":24850}})");
    const statement::Statement s(samira(), ledger, QDateTime(QDate(2024, 3, 9), QTime(8, 30), Qt::UTC));
    const QString pdf = write(s, QStringLiteral("long"));

    ASSERT_TRUE(info(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
        << info(pdf).toStdString();
    QString all;
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QString text = pdfText(pdf, page, page);
        EXPECT_TRUE(inOrder(text, {"كشف حساب", "سميرة عبد الله", "التاريخ", "النوع", "التفاصيل", "المبلغ"}));
        EXPECT_TRUE(text.contains(comparable(QStringLiteral("صفحة %1 من 3").arg(page))));
        all += text;
    }
    // Every entry once, in order, then the totals.
    QStringList order;
    for (int i = 1; i <= 70; ++i)
        order << QStringLiteral("بند رقم %1").arg(i);
    order << "اجمالي الديون"
          << "24850";
    EXPECT_TRUE(inOrder(all, order));
}

// The rows are laid out one by one, not as a QTextTable, and rows that clearly fit on one line not at
// all: the heights the pages are cut by, and where each line of text stands, must still be those of
// the rows in a table as Qt lays it out, whatever the entries hold.
TEST_F(StatementPdfTest, RowsStandAsInQtsTable) {
    const GetMoney ledger = ledgerReply(R"({"money":[
        {"mone_cunt":"150","detels":"سكر","created_at":"2024-03-05T09:07:00Z"},
        {"mone_cunt":"","detels":""},
        {"mone_cunt":"12345678901234567890123456789012345678901234567890","detels":"مبلغ طويل"},
        {"mone_cunt":"5","detels":"تفاصيل طويلة جدا تتكرر تفاصيل طويلة جدا تتكرر تفاصيل طويلة جدا تتكرر تفاصيل طويلة جدا تتكرر تفاصيل طويلة جدا تتكرر"},
        {"mone_cunt":"5","detels":"سطر\nوسطر آخر\r\nوثالث\rورابع\n"},
        {"mone_cunt":"5","detels":"فاصل\u2028سطر\u2029وفقرة\tوجدولة"},
        {"mone_cunt":"5","detels":"Latin text, 42 boxes"},
        {"mone_cunt":"5","detels":"mixed English و عربي in one line that wraps because it is long enough to wrap"},
        {"mone_cunt":"5","detels":"مع رمز 😀 خارج الخط"},
        {"mone_cunt":"5","detels":"中文"},
        {"mone_cunt":"5","detels":"Жизнь Ω ∑"},
        {"mone_cunt":"5","detels":"a-long-word-wider-than-its-column-yet-narrower-than-two-columns"},
        {"mone_cunt":"-150","detels":"ملاحظة قصيرة"}]})");
    const statement::Statement s(samira(), ledger, QDateTime::currentDateTime());
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setResolution(96);
    const statement::StatementPages pages(s, writer, 680);

    const std::vector<float> heights = pages.entryHeights();
    const std::vector<float> inTable = pages.tableEntryHeights();
    ASSERT_EQ(heights.size(), inTable.size());
    for (std::size_t i = 0; i < heights.size(); ++i) {
        EXPECT_EQ(heights[i], inTable[i]) << "entry " << i;
        EXPECT_EQ(pages.row(i).height(), inTable[i]) << "entry " << i << ", laid out";
    }
    // Some rows do wrap: the comparison is not between equal rows only.
    EXPECT_GT(*std::max_element(inTable.begin(), inTable.end()), 1.5f * inTable.front());

    // Each line where the table puts it, in the table's order: by column from the left, then by
    // paragraph. Rows follow each other by the heights above.
    const auto table = pages.entriesTable(0, s.size());
    const auto* layout = table->documentLayout();
    const auto* t = qobject_cast<const QTextTable*>(table->rootFrame()->childFrames().value(0));
    ASSERT_NE(t, nullptr);
    double rowTop = 0;
    for (int r = 0; r < t->rows(); ++r) {
        SCOPED_TRACE(r);
        std::vector<QRectF> expected;
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            for (QTextBlock b = cell.firstCursorPosition().block();
                 b.isValid() && b.position() <= cell.lastCursorPosition().position(); b = b.next()) {
                const QPointF origin = layout->blockBoundingRect(b).topLeft() - QPointF(0, rowTop);
                for (int l = 0; l < b.layout()->lineCount(); ++l)
                    expected.push_back(b.layout()->lineAt(l).naturalTextRect().translated(origin));
            }
        }
        const std::vector<QRectF> lines = pages.row(static_cast<std::size_t>(r)).lineRects();
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t l = 0; l < lines.size(); ++l)
            EXPECT_TRUE(lines[l] == expected[l])
                << "line " << l << ": " << lines[l].x() << "," << lines[l].y() << " " << lines[l].width()
                << "×" << lines[l].height() << ", in the table " << expected[l].x() << "," << expected[l].y()
                << " " << expected[l].width() << "×" << expected[l].height();
        rowTop += inTable[static_cast<std::size_t>(r)];
    }
}
