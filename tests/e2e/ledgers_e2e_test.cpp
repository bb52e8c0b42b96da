// A party's ledger end to end: the real root QML on the reference server over HTTPS. The account and
// the parties are made through their requests; everything on the ledger is done through the UI.
#include "Customer/CustomerService.h"
#include "QuickFixture.h"
#include "ReferenceServer.h"
#include "RegisterScreen/RegisterServise.h"
#include "Suppliers/SuppliersService.h"
#include "Sync.h"
#include "TestSession.h"
#include "Ui.h"
#include "core/Preferences.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/Platform.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString iso(const char* number) {
    return QChar(0x2066) + QString::fromLatin1(number) + QChar(0x2069);
}

// Replies of a real server over real TLS take their time.
constexpr int kReply = 15000;

// What the ledger walk needs beyond the shared Ui: Arabic typed key by key, a card slid toward the
// middle, the three totals.
class LedgerUi : public Ui {
public:
    explicit LedgerUi(QuickFixture& fx)
        : Ui(fx)
        , fx_(fx) {}

    int count(const QString& name) const {
        int n = 0;
        for (auto* i : fx_.findAll(name))
            n += shown(i);
        return n;
    }
    // The texts of every shown item of that name.
    QStringList texts(const QString& name) const {
        QStringList out;
        for (auto* i : fx_.findAll(name))
            if (shown(i))
                out << QQmlProperty::read(i, "text").toString();
        return out;
    }
    // Clicks into the field and types the text key by key, Arabic included.
    testing::AssertionResult typeText(const QString& field, const QString& text) {
        if (auto r = click(field); !r)
            return r;
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(&fx_.view(), &press);
            QGuiApplication::sendEvent(&fx_.view(), &release);
        }
        if (this->text(field) == text)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << field.toStdString() << " holds " << this->text(field).toStdString();
    }
    // Slides the first shown card of that name toward the middle of the window until its delete
    // action is uncovered, then presses the action.
    testing::AssertionResult deleteFirst(const QString& card) {
        QQuickItem* c = nullptr;
        for (auto* i : fx_.findAll(card))
            if (!c && shown(i))
                c = i;
        if (!c)
            return testing::AssertionFailure() << "no " << card.toStdString();
        const int dx = card == QStringLiteral("debtCard") ? 1 : -1;
        const QPoint from = c->mapToScene({c->width() / 2, c->height() / 2}).toPoint();
        const int reach = int(c->width()) * 2 / 3;
        QTest::mousePress(&fx_.view(), Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&fx_.view(), from + QPoint(dx * reach * step / 10, 0));
        QTest::mouseRelease(&fx_.view(), Qt::LeftButton, Qt::NoModifier, from + QPoint(dx * reach, 0));
        if (!waitUntil([&] { return QQmlProperty::read(c, "swipe.complete").toBool(); }))
            return testing::AssertionFailure() << card.toStdString() << " did not open";
        return click("deleteAction");
    }
    // The row of the party named `name` on the list shown.
    QQuickItem* row(const QString& name) const {
        for (auto* r : fx_.findAll("partyRow"))
            if (shown(r))
                for (auto* cell : items(r))
                    if (QQmlProperty::read(cell, "text").toString().contains(name))
                        return r;
        return nullptr;
    }
    // The net debt text of that party's row.
    QString rowDebt(const QString& name) const {
        if (auto* r = row(name))
            for (auto* cell : items(r))
                if (cell->objectName() == QStringLiteral("debtCell") ||
                    cell->objectName() == QStringLiteral("debtLine"))
                    if (shown(cell))
                        return QQmlProperty::read(cell, "text").toString();
        return {};
    }
    // Slides the party's row to the left and presses "اداره الديون".
    testing::AssertionResult openLedger(const QString& name) {
        if (!waitUntil([&] { return row(name) != nullptr; }, kReply))
            return testing::AssertionFailure() << "no row for the party";
        auto* r = row(name);
        const QPoint from = r->mapToScene({r->width() * 0.9, r->height() / 2}).toPoint();
        const int reach = int(r->width()) * 2 / 3;
        QTest::mousePress(&fx_.view(), Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&fx_.view(), from - QPoint(reach * step / 10, 0));
        QTest::mouseRelease(&fx_.view(), Qt::LeftButton, Qt::NoModifier, from - QPoint(reach, 0));
        if (!waitUntil([&] { return QQmlProperty::read(r, "swipe.complete").toBool(); }))
            return testing::AssertionFailure() << "the row did not open";
        return click("ledgerAction");
    }
    bool totals(const char* debts, const char* repayments, const char* net) const {
        return text("totalDebtsCardText").contains(iso(debts)) &&
               text("totalRepaymentsCardText").contains(iso(repayments)) &&
               text("netDebtCardText") == "صافي الديون : " + iso(net) + " ";
    }

private:
    // Every item drawn under `root`: cells of a delegate are items of its tree, not always its
    // QObject children.
    static QList<QQuickItem*> items(QQuickItem* root) {
        QList<QQuickItem*> all;
        for (auto* child : root->childItems()) {
            all << child;
            all << items(child);
        }
        return all;
    }
    static bool shown(QQuickItem* i) {
        if (i->width() <= 0)
            return false;
        for (; i; i = i->parentItem())
            if (!i->isVisible())
                return false;
        return true;
    }
    QuickFixture& fx_;
};

QString partyIdOf(const AddCustomer& reply) {
    return reply.data && !reply.data->empty() && reply.data->front().id
               ? QString::number(*reply.data->front().id)
               : QString();
}

} // namespace

TEST(EndToEnd, LedgersRecordAndDeleteEntriesAndShowTheServersTotals) {
    ReferenceServer server(3);
    ASSERT_TRUE(server.ready());
    const RegisterRes account =
        runSync(RegisterServise::RegisterApi("ledger.e2e@example.com", "Ledger", "secret-pass"));
    ASSERT_TRUE(account.data && !account.data->empty() && account.data->front().id);
    Preferences::writeText("id", QString::number(*account.data->front().id));
    Preferences::writeText("name", "Ledger");

    const struct {
        Platform::Kind platform;
        const char* layout;
    } layouts[] = {{Platform::Kind::Windows, "desktop"}, {Platform::Kind::Other, "compact"}};
    for (const auto& layout : layouts) {
        Platform::overrideForTests(layout.platform);
        const QString customer = partyIdOf(runSync(CustomerService::addCustomer(
            "القاهرة", "2026-12-14", QStringLiteral("عميل %1").arg(layout.layout), "")));
        const QString supplier = partyIdOf(runSync(SuppliersService::addSuppliser(
            "الجيزة", "2026-12-14", QStringLiteral("مورد %1").arg(layout.layout), "")));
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
            fx.loadMain("Home");
            LedgerUi ui(fx);
            // From the party's row on its list to its ledger.
            ASSERT_TRUE(ui.click(kind.card));
            ASSERT_TRUE(routesBecome({"Home", kind.list}));
            ASSERT_TRUE(ui.openLedger(kind.name));
            ASSERT_TRUE(routesBecome({"Home", kind.list, kind.route}));
            ASSERT_TRUE(waitUntil([&] { return ui.totals("0", "0", "0"); }, kReply));

            // A debt of 150 with Arabic details, then a repayment of 300.
            ASSERT_TRUE(ui.click("addDebtButton"));
            ASSERT_TRUE(ui.popupSettles("entrySheet", true));
            ASSERT_TRUE(ui.typeText("detailsField", QStringLiteral("بضاعة شهر ديسمبر")));
            ASSERT_TRUE(ui.typeText("amountField", "150"));
            ASSERT_TRUE(ui.click("sheetButton"));
            ASSERT_TRUE(ui.popupSettles("entrySheet", false, kReply));
            ASSERT_TRUE(waitUntil([&] { return ui.count("debtCard") == 1; }, kReply));
            ASSERT_TRUE(ui.click("addPayButton"));
            ASSERT_TRUE(ui.popupSettles("entrySheet", true));
            EXPECT_EQ(ui.text("detailsField"), QString()); // cleared by the recorded debt
            ASSERT_TRUE(ui.typeText("amountField", "300"));
            ASSERT_TRUE(ui.click("sheetButton"));
            ASSERT_TRUE(ui.popupSettles("entrySheet", false, kReply));
            ASSERT_TRUE(waitUntil(
                [&] { return ui.count("repaymentCard") == 1 && ui.totals("150", "300", "-150"); }, kReply))
                << ui.text("netDebtCardText").toStdString();
            EXPECT_TRUE(ui.texts("detailsText").contains(QStringLiteral("بضاعة شهر ديسمبر ")))
                << ui.texts("detailsText").join('|').toStdString();

            // Back on the list, the row shows the server's net debt.
            ASSERT_TRUE(ui.click("backButton"));
            ASSERT_TRUE(routesBecome({"Home", kind.list}));
            ASSERT_TRUE(waitUntil([&] { return ui.rowDebt(kind.name).contains("-150"); }, kReply))
                << ui.rowDebt(kind.name).toStdString();

            // Delete the repayment: the totals follow the server.
            ASSERT_TRUE(ui.openLedger(kind.name));
            ASSERT_TRUE(waitUntil([&] { return ui.count("repaymentCard") == 1; }, kReply));
            ASSERT_TRUE(ui.deleteFirst("repaymentCard"));
            ASSERT_TRUE(waitUntil(
                [&] { return ui.count("repaymentCard") == 0 && ui.totals("150", "0", "150"); }, kReply));
            EXPECT_EQ(ui.count("debtCard"), 1);

            // The back action leaves the ledger as the arrow does.
            ui.key(Qt::Key_Escape);
            ASSERT_TRUE(routesBecome({"Home", kind.list}));
        }
    }

    // The backend stopped: dashes and the notice, no dialog.
    QuickFixture fx(1100, 720);
    fx.loadMain("Home");
    server.stop();
    LedgerUi ui(fx);
    Navigator::instance()->push("debt", "1");
    ASSERT_TRUE(waitUntil([&] { return ui.item("ledgerNotice") != nullptr; }, kReply));
    EXPECT_EQ(ui.text("ledgerNotice"), kUnreachable);
    EXPECT_EQ(ui.text("netDebtCardText"), QStringLiteral("صافي الديون : — "));
    EXPECT_EQ(Dialogs::instance()->count(), 0);
}
