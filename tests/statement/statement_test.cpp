// The statement made from one ledger reply, and its CSV as a spreadsheet reads it.
#include "StatementTesting.h"
#include "statement/StatementCsv.h"

#include <QBuffer>
#include <QTemporaryDir>

namespace {

using statement::Kind;
using statement::Line;

// What one statement line must hold. Date and amount are texts, because a statement also carries
// values that are no date or number, such as "abc" for an amount.
struct ExpectedLine {
    QString date;
    Kind kind;
    QString details;
    QString amount;
};

class StatementTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The expected local times below are UTC plus
    // three hours and would fail in another zone.
    static void SetUpTestSuite() { useRiyadhTime(); }
};

// Debts and repayments, each list oldest first as the backend sends it, dates in UTC.
const std::string kLedger = R"({
  "money":[
    {"id":1,"mone_cunt":"150","detels":"سكر وأرز","created_at":"2024-03-05T09:07:09.123456Z"},
    {"id":4,"mone_cunt":"20","detels":"شاي","created_at":"2024-03-05T09:07:09.7Z"},
    {"id":2,"mone_cunt":"-150","detels":"تصحيح","created_at":"2024-03-06T20:59:59.999999Z"},
    {"id":3,"mone_cunt":"١٬٠٠٠","created_at":"2024-03-08T10:00:00Z"}
  ],
  "reimbursement":[
    {"id":7,"mone_proses":"50","detels":"نقدا","created_at":"2024-03-05T09:07:09.5Z"},
    {"id":8,"mone_proses":"abc","detels":"","created_at":"2024-03-07T00:00:00Z"},
    {"id":9,"detels":"بدون تاريخ"}
  ],
  "total":{"total_mon":999,"reimbursement":-1,"the_difference":1000}
})";

} // namespace

// Merges four debts and three repayments into seven lines. Details and amounts must come through
// untouched, including Arabic digits, a negative debt and the amount "abc".
TEST_F(StatementTest, EntriesMergeByDateInLocalTimeWithTheirTextsAndTotalsAsReceived) {
    const GetMoney ledger = ledgerReply(kLedger);
    const statement::Statement s(samira(), ledger, QDateTime(QDate(2024, 3, 9), QTime(8, 30), Qt::UTC));
    // The three entries of 09:07:09 sort by their fractions: .123456 (debt 1), .5 (repayment 7),
    // .7 (debt 4), though all three show 12:07. A merge by the minute shown could not tell them
    // apart.
    const std::vector<ExpectedLine> expected{
        // 09:07 UTC is 12:07 in Riyadh; within one second the entries keep the order they were made.
        {"2024-03-05 12:07", Kind::Debt, "سكر وأرز", "150"},
        {"2024-03-05 12:07", Kind::Repayment, "نقدا", "50"},
        {"2024-03-05 12:07", Kind::Debt, "شاي", "20"},
        // 20:59:59.999999 stays in its minute (and its day: 23:59).
        {"2024-03-06 23:59", Kind::Debt, "تصحيح", "-150"},
        {"2024-03-07 03:00", Kind::Repayment, "", "abc"},
        {"2024-03-08 13:00", Kind::Debt, "", "١٬٠٠٠"},
        // No date: empty, in its place in its list.
        {"", Kind::Repayment, "بدون تاريخ", ""},
    };
    // Stops the test on a wrong count, since the loop indexes both lists by the same number.
    ASSERT_EQ(s.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Line line = s.line(i);
        EXPECT_EQ(line.date, expected[i].date);
        EXPECT_EQ(line.kind, expected[i].kind);
        EXPECT_EQ(line.details, expected[i].details);
        EXPECT_EQ(line.amount, expected[i].amount);
    }
    // The backend's figures, even where they do not add up.
    EXPECT_EQ(s.totalDebts(), "999");
    // Nothing is summed from the lines: the debts above come to 150 + 20 - 150 + 1000 = 1020, yet
    // 999 is what the reply says and what is shown.
    EXPECT_EQ(s.totalRepayments(), "-1");
    EXPECT_EQ(s.netDebt(), "1000");
    // Made at 08:30 UTC, so the statement's own time is shifted by three hours like its entries.
    EXPECT_EQ(s.madeAt(), "2024-03-09 11:30");
}

// Only a full time with its zone is converted. A word, or a date and time without a zone, passes
// through as text. The reply has neither repayments nor totals, and the totals must then read "0",
// not empty.
TEST_F(StatementTest, DatesThatAreNotTimesAreShownAsReceivedAndMissingTotalsAreZero) {
    const GetMoney ledger = ledgerReply(R"({"money":[
        {"created_at":"yesterday"},{"created_at":"2024-03-05 14:07"},{"created_at":"2024-03-05T14:07:00+02:00"}]})");
    const statement::Statement s({}, ledger, QDateTime::currentDateTime());
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s.line(0).date, "yesterday");
    // Stays 14:07: with no zone given it is not taken for UTC, which would have made it 17:07.
    EXPECT_EQ(s.line(1).date, "2024-03-05 14:07");
    EXPECT_EQ(s.line(2).date, "2024-03-05 15:07"); // 12:07 UTC
    EXPECT_EQ(s.totalDebts(), "0");
    EXPECT_EQ(s.totalRepayments(), "0");
    EXPECT_EQ(s.netDebt(), "0");
}

// Each entry carries something that breaks a careless CSV: a comma inside an amount, quotes, a
// bare line feed, a CR LF, blanks around a number, a leading equals sign.
TEST_F(StatementTest, CsvRoundTripsThroughASpreadsheetReader) {
    const GetMoney ledger = ledgerReply(R"json({
      "money":[{"mone_cunt":"1,500","detels":"قال: \"ادفع لاحقا\", ثم ذهب","created_at":"2024-03-05T09:07:00Z"},
               {"mone_cunt":"-150","detels":"سطر أول\nسطر ثان","created_at":"2024-03-05T10:00:00Z"},
               {"mone_cunt":"0","detels":"CR LF\r\nبين السطرين","created_at":"2024-03-05T11:00:00Z"}],
      "reimbursement":[{"mone_proses":"  20 ","detels":"=SUM(A1)","created_at":"2024-03-06T09:00:00Z"}],
      "total":{"total_mon":1350,"reimbursement":20,"the_difference":1330}})json");
    const statement::Statement s(samira(), ledger, QDateTime::currentDateTime());
    // Opened without the Text flag, so line ends reach the bytes as written and the breaks inside
    // fields can be compared exactly.
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    ASSERT_TRUE(statement::writeCsv(s, csv));
    const QByteArray bytes = csv.data();
    // The mark tells a spreadsheet that the file is UTF-8; without it Arabic text may be read in a
    // local code page.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a byte-order mark first";

    // A header, the lines by date, then one row of totals as label and value pairs, six cells
    // against four. Unquoted, "1,500" would split into two cells and the line breaks into extra
    // rows.
    const std::vector<QStringList> expected{
        {"التاريخ", "النوع", "التفاصيل", "المبلغ"},
        {"2024-03-05 12:07", "دين", "قال: \"ادفع لاحقا\", ثم ذهب", "1,500"},
        {"2024-03-05 13:00", "دين", "سطر أول\nسطر ثان", "-150"},
        {"2024-03-05 14:00", "دين", "CR LF\r\nبين السطرين", "0"},
        {"2024-03-06 12:00", "سداد", "=SUM(A1)", "  20 "},
        {"اجمالي الديون", "1350", "اجمالي السداد", "20", "صافي الديون", "1330"},
    };
    EXPECT_EQ(csvRows(bytes), expected);
}
