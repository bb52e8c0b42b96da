// A party's ledger end to end: the real root QML on the reference server over HTTPS. The account and
// the parties are made through their requests; everything on the ledger is done through the UI.
#include "EndToEnd.h"
#include "Overrides.h"
#include "QuickFixture.h"
#include "ReferenceServer.h"
#include "Sync.h"
#include "TestSession.h"
#include "Ui.h"
#include "core/Preferences.h"
#include "parties/PartyService.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/Platform.h"

#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString iso(const char* number) {
    return QChar(0x2066) + QString::fromLatin1(number) + QChar(0x2069);
}

// The first shown card of that name slid toward the middle of the window until its delete
// action is uncovered, and the action pressed.
testing::AssertionResult deleteFirst(Ui& ui, const QString& card) {
    auto* c = ui.item(card);
    if (!c)
        return testing::AssertionFailure() << "no " << card.toStdString();
    const int toMiddle = card == QStringLiteral("debtCard") ? 1 : -1;
    if (auto r = ui.slideOpen(c, toMiddle * int(c->width()) * 2 / 3); !r)
        return r;
    return ui.click("deleteAction");
}

// The party's row slid to the left and "اداره الديون" pressed.
testing::AssertionResult openLedger(Ui& ui, const QString& name) {
    if (!waitUntil([&] { return partyRow(ui, name) != nullptr; }, kReply))
        return testing::AssertionFailure() << "no row for the party";
    auto* row = partyRow(ui, name);
    if (auto r = ui.slideOpen(row, -int(row->width()) * 2 / 3); !r)
        return r;
    return ui.click("ledgerAction");
}

bool totalsAre(const Ui& ui, const char* debts, const char* repayments, const char* net) {
    return ui.text("totalDebtsCardText").contains(iso(debts)) &&
           ui.text("totalRepaymentsCardText").contains(iso(repayments)) &&
           ui.text("netDebtCardText") == "صافي الديون : " + iso(net) + " ";
}

QString partyIdOf(const AddCustomer& reply) {
    return reply.data && !reply.data->empty() && reply.data->front().id
               ? QString::number(*reply.data->front().id)
               : QString();
}

} // namespace

TEST(EndToEnd, LedgersRecordAndDeleteEntriesAndShowTheServersTotals) {
    ReferenceServer server(3);
    ASSERT_TRUE(server.ready());
    ASSERT_TRUE(signedInAs("ledger.e2e@example.com", "Ledger", "secret-pass"));

    const struct {
        Platform::Kind platform;
        const char* layout;
    } layouts[] = {{Platform::Kind::Windows, "desktop"}, {Platform::Kind::Other, "compact"}};
    for (const auto& layout : layouts) {
        const ScopedPlatform drawnAs(layout.platform);
        const QString customer = partyIdOf(runSync(PartyService::add(
            party::kCustomers, "القاهرة", "2026-12-14", QStringLiteral("عميل %1").arg(layout.layout), "")));
        const QString supplier = partyIdOf(runSync(PartyService::add(
            party::kSuppliers, "الجيزة", "2026-12-14", QStringLiteral("مورد %1").arg(layout.layout), "")));
        ASSERT_FALSE(customer.isEmpty());
        ASSERT_FALSE(supplier.isEmpty());

        const struct {
            const char* card;
            const char* list;
            const char* route;
            QString name;
        } kinds[] = {
            {"customersCard", "Clint", "debt", QStringLiteral("عميل %1").arg(layout.layout)},
            {"suppliersCard", "Suppliers", "Suppdebt", QStringLiteral("مورد %1").arg(layout.layout)}};
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(kind.route) + " " + layout.layout);
            QuickFixture fx(1100, 720);
            fx.loadMain(Route::Home);
            Ui ui(fx);
            // From the party's row on its list to its ledger.
            ASSERT_TRUE(ui.click(kind.card));
            ASSERT_TRUE(routesBecome({"Home", kind.list}));
            ASSERT_TRUE(openLedger(ui, kind.name));
            ASSERT_TRUE(routesBecome({"Home", kind.list, kind.route}));
            ASSERT_TRUE(waitUntil([&] { return totalsAre(ui, "0", "0", "0"); }, kReply));

            // A debt of 150 with Arabic details, then a repayment of 300.
            ASSERT_TRUE(ui.click("addDebtButton"));
            ASSERT_TRUE(ui.popupSettles("entrySheet", true));
            ASSERT_TRUE(ui.type("detailsField", QStringLiteral("بضاعة شهر ديسمبر")));
            ASSERT_TRUE(ui.type("amountField", "150"));
            ASSERT_TRUE(ui.click("sheetButton"));
            ASSERT_TRUE(ui.popupSettles("entrySheet", false, kReply));
            ASSERT_TRUE(waitUntil([&] { return ui.items("debtCard").size() == 1; }, kReply));
            ASSERT_TRUE(ui.click("addPayButton"));
            ASSERT_TRUE(ui.popupSettles("entrySheet", true));
            EXPECT_EQ(ui.text("detailsField"), QString()); // cleared by the recorded debt
            ASSERT_TRUE(ui.type("amountField", "300"));
            ASSERT_TRUE(ui.click("sheetButton"));
            ASSERT_TRUE(ui.popupSettles("entrySheet", false, kReply));
            ASSERT_TRUE(waitUntil(
                [&] { return ui.items("repaymentCard").size() == 1 && totalsAre(ui, "150", "300", "-150"); },
                kReply))
                << ui.text("netDebtCardText").toStdString();
            EXPECT_TRUE(ui.texts("detailsText").contains(QStringLiteral("بضاعة شهر ديسمبر ")))
                << ui.texts("detailsText").join('|').toStdString();

            // Back on the list, the row shows the server's net debt.
            ASSERT_TRUE(ui.click("backButton"));
            ASSERT_TRUE(routesBecome({"Home", kind.list}));
            ASSERT_TRUE(waitUntil([&] { return debtOf(partyRow(ui, kind.name)).contains("-150"); }, kReply))
                << debtOf(partyRow(ui, kind.name)).toStdString();

            // Delete the repayment: the totals follow the server.
            ASSERT_TRUE(openLedger(ui, kind.name));
            ASSERT_TRUE(waitUntil([&] { return ui.items("repaymentCard").size() == 1; }, kReply));
            ASSERT_TRUE(deleteFirst(ui, "repaymentCard"));
            ASSERT_TRUE(waitUntil(
                [&] { return ui.items("repaymentCard").size() == 0 && totalsAre(ui, "150", "0", "150"); },
                kReply));
            EXPECT_EQ(ui.items("debtCard").size(), 1);

            // The back action leaves the ledger as the arrow does.
            ui.key(Qt::Key_Escape);
            ASSERT_TRUE(routesBecome({"Home", kind.list}));
        }
    }

    // The backend stopped: dashes and the notice, no dialog.
    QuickFixture fx(1100, 720);
    fx.loadMain(Route::Home);
    server.stop();
    Ui ui(fx);
    Navigator::instance()->push(Route::Debt, "1");
    ASSERT_TRUE(waitUntil([&] { return ui.item("ledgerNotice") != nullptr; }, kReply));
    EXPECT_EQ(ui.text("ledgerNotice"), kUnreachable);
    EXPECT_EQ(ui.text("netDebtCardText"), QStringLiteral("صافي الديون : — "));
    EXPECT_EQ(Dialogs::instance()->count(), 0);
}
