// A party's statement and reminder end to end: entries recorded on the ledger screen against the
// reference server over HTTPS, the statement made from the same screen, its PDF and CSV read back
// as people would read them, and the reminder's link.
#include "EndToEnd.h"
#include "Overrides.h"
#include "QuickFixture.h"
#include "ReferenceServer.h"
#include "StatementTesting.h"
#include "Sync.h"
#include "TestSession.h"
#include "Ui.h"
#include "core/UrlLauncher.h"
#include "parties/PartyService.h"
#include "shell/Navigator.h"
#include "shell/Platform.h"
#include "statement/StatementFiles.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Records one entry through the ledger's sheet.
testing::AssertionResult record(Ui& ui, const char* button, const QString& details, const QString& amount,
                                int cardsAfter) {
    for (auto step : {ui.click(QString::fromLatin1(button)), ui.popupSettles("entrySheet", true),
                      ui.type("detailsField", details), ui.type("amountField", amount),
                      ui.click("sheetButton"), ui.popupSettles("entrySheet", false, kReply)})
        if (!step)
            return step;
    if (!waitUntil(
            [&] { return ui.items("debtCard").size() + ui.items("repaymentCard").size() == cardsAfter; },
            kReply))
        return testing::AssertionFailure() << "the entry did not appear";
    return testing::AssertionSuccess();
}

} // namespace

TEST(EndToEnd, AStatementMadeFromTheLedgerScreenReadsBackAsRecorded) {
    ReferenceServer server(3);
    ASSERT_TRUE(server.ready());
    ASSERT_TRUE(signedInAs("statement.e2e@example.com", "Statement", "secret-pass"));
    useRiyadhTime();
    QTemporaryDir folder;
    statement::setStatementsFolderForTests(folder.path());
    QStringList opened;
    UrlLauncher::setChannel([&](const char*, const char*, const char* url) {
        opened << QString::fromUtf8(url);
        return true;
    });

    const ScopedPlatform platformShown(Platform::Kind::Windows);
    const QString name = QStringLiteral("محل \"النور\", فرع ٢");
    const AddCustomer added =
        runSync(PartyService::add(party::kCustomers, QStringLiteral("سوق الخضار، محل 4"), "2026-12-14", name,
                                  QStringLiteral("٠١٠-١٢٣٤-٥٦٧٨")));
    ASSERT_TRUE(added.data && !added.data->empty() && added.data->front().id);
    const QString party = QString::number(*added.data->front().id);

    QuickFixture fx(1100, 720);
    fx.loadMain(Route::Home);
    Ui ui(fx);
    Navigator::instance()->push(Route::Debt, party);
    ASSERT_TRUE(waitUntil([&] { return ui.text("netDebtCardText").contains(QStringLiteral("0")); }, kReply));

    // Three entries through the sheet; a comma and quotes in the details that a spreadsheet must keep.
    ASSERT_TRUE(record(ui, "addDebtButton", QStringLiteral("سكر, \"أرز\" وشاي"), "150", 1));
    ASSERT_TRUE(record(ui, "addPayButton", QStringLiteral("دفعة نقدية"), "50", 2));
    ASSERT_TRUE(record(ui, "addDebtButton", QStringLiteral("تصحيح"), "-20", 3));

    // The statement, from its button on the top bar.
    ASSERT_TRUE(waitUntil([&] { return ui.item("statementButtonControl")->isEnabled(); }, kReply));
    ASSERT_TRUE(ui.click("statementButtonControl"));
    ASSERT_TRUE(waitUntil([] { return dialogTexts().size() == 1; }, kReply));
    EXPECT_TRUE(dialogTexts().front().startsWith(QStringLiteral("تم حفظ كشف الحساب")))
        << dialogTexts().front().toStdString();
    const QString base = statement::baseName(name, QDate::currentDate());
    const QString pdf = QDir(folder.path()).filePath(base + ".pdf");
    const QString csv = QDir(folder.path()).filePath(base + ".csv");
    ASSERT_TRUE(QFile::exists(pdf) && QFile::exists(csv))
        << QDir(folder.path()).entryList().join(", ").toStdString();
    EXPECT_EQ(opened, QStringList{QUrl::fromLocalFile(pdf).toString(QUrl::FullyEncoded)});
    keepForPeople(pdf, QStringLiteral("end-to-end"));
    keepForPeople(csv, QStringLiteral("end-to-end"));

    // The PDF: the party, the three entries in the order they were made, the server's totals.
    const QString text = pdfText(pdf);
    qsizetype at = 0;
    for (const QString& part :
         {name, QStringLiteral("٠١٠-١٢٣٤-٥٦٧٨"), QStringLiteral("سوق الخضار، محل 4"), QStringLiteral("سكر"),
          QStringLiteral("150"), QStringLiteral("دفعة نقدية"), QStringLiteral("50"), QStringLiteral("تصحيح"),
          QStringLiteral("-20"), QStringLiteral("اجمالي الديون"), QStringLiteral("130"),
          QStringLiteral("اجمالي السداد"), QStringLiteral("50"), QStringLiteral("صافي الديون"),
          QStringLiteral("80")}) {
        const qsizetype found = text.indexOf(comparable(part), at);
        ASSERT_GE(found, 0) << "\"" << part.toStdString() << "\" not in order in:\n" << text.toStdString();
        at = found + comparable(part).size();
    }

    // The CSV as a spreadsheet reads it.
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<QStringList> rows = csvRows(file.readAll());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (QStringList{"التاريخ", "النوع", "التفاصيل", "المبلغ"}));
    const QStringList kinds{rows[1].value(1), rows[2].value(1), rows[3].value(1)};
    const QStringList details{rows[1].value(2), rows[2].value(2), rows[3].value(2)};
    const QStringList amounts{rows[1].value(3), rows[2].value(3), rows[3].value(3)};
    EXPECT_EQ(kinds, (QStringList{"دين", "سداد", "دين"}));
    EXPECT_EQ(details, (QStringList{"سكر, \"أرز\" وشاي", "دفعة نقدية", "تصحيح"}));
    EXPECT_EQ(amounts, (QStringList{"150", "50", "-20"}));
    // Recorded today: local time, to the minute.
    EXPECT_TRUE(rows[1].value(0).startsWith(QDate::currentDate().toString("yyyy-MM-dd")))
        << rows[1].value(0).toStdString();
    EXPECT_EQ(rows[4], (QStringList{"اجمالي الديون", "130", "اجمالي السداد", "50", "صافي الديون", "80"}));
    clearDialogs();

    // The reminder: what the server says is due, by WhatsApp to the phone as an international number.
    ASSERT_TRUE(ui.click("reminderButtonControl"));
    const QString message = "السلام عليكم " + name + "، رصيدكم المستحق لدينا 80 جنيها.";
    ASSERT_TRUE(ui.dialogShown(message, kReply));
    Dialogs::instance()->confirm(
        Dialogs::instance()->data(Dialogs::instance()->index(0), Dialogs::IdRole).toInt());
    EXPECT_EQ(opened.value(1),
              "https://wa.me/201012345678?text=" + QString::fromLatin1(QUrl::toPercentEncoding(message)));

    UrlLauncher::setChannel({});
    statement::setStatementsFolderForTests({});
}
