// The whole round of a trader's day from the keyboard alone, in the desktop layout, against the
// reference server: log in, the customers, a new customer from its sheet, its ledger from the row's
// menu, a debt recorded, back, log out. Only key events reach the window (Tab, Enter, arrows,
// Escape, typed text); what the screens show is checked at each step and what the server holds at
// the end.
#include "EndToEnd.h"
#include "Overrides.h"
#include "QuickFixture.h"
#include "ReferenceServer.h"
#include "Sync.h"
#include "TestSession.h"
#include "Ui.h"
#include "core/Preferences.h"
#include "parties/PartyService.h"
#include "shell/Navigator.h"
#include "shell/Platform.h"

#include <QQmlProperty>

#include <gtest/gtest.h>

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

QString iso(const char* number) {
    return QChar(0x2066) + QString::fromLatin1(number) + QChar(0x2069);
}

} // namespace

TEST(EndToEndKeyboard, LogInAddACustomerRecordADebtAndLogOutWithKeysOnly) {
    const ScopedPlatform drawnAs(Platform::Kind::Windows);
    cleanSlate();
    ReferenceServer server(3);
    ASSERT_TRUE(server.ready());
    const RegisterRes account =
        runSync(RegisterServise::RegisterApi("keys.e2e@example.com", "Keys Only", "secret-1"));
    ASSERT_TRUE(account.data && !account.data->empty());
    const QString name = u("هدى السالم");

    screenReaderOn();
    QuickFixture fx(1280, 720);
    fx.loadMain(Route::Login);
    Ui ui(fx);

    // Log in: the e-mail, the password, Enter.
    ASSERT_TRUE(ui.tabTo(u("الايميل")));
    ui.keys("keys.e2e@example.com");
    ui.key(Qt::Key_Tab);
    ASSERT_TRUE(ui.tabTo(u("كلمة السر")));
    ui.keys("secret-1");
    ui.key(Qt::Key_Return);
    ASSERT_TRUE(routesBecome({"Home"}, kReply));
    ASSERT_TRUE(ui.textBecomes("userName", "Keys Only", kReply));
    ASSERT_TRUE(ui.textBecomes("customerCount", "0", kReply));

    // The customers, from their card.
    ASSERT_TRUE(ui.tabTo(u("العملاء")));
    EXPECT_TRUE(ui.focusRingDrawn());
    ui.key(Qt::Key_Return);
    ASSERT_TRUE(routesBecome({"Home", "Clint"}));

    // A new customer from the add sheet: Enter moves from field to field and sends from the last.
    ASSERT_TRUE(ui.tabTo(u("اضافه")));
    ui.key(Qt::Key_Return);
    ASSERT_TRUE(ui.popupSettles("addSheet", true));
    EXPECT_EQ(ui.focusedName(), u("اسم العميل"));
    for (const QString& text : {name, QStringLiteral("+966 55 987 6543"), u("جدة")}) {
        ui.keys(text);
        ui.key(Qt::Key_Return);
    }
    ASSERT_TRUE(ui.dialogShown(u("تم اضافه العميل بنجاح"), kReply));
    ui.key(Qt::Key_Return);
    ASSERT_TRUE(dialogsGone());
    ASSERT_TRUE(waitUntil([&] { return debtOf(partyRow(ui, name)) == iso("0"); }, kReply))
        << debtOf(partyRow(ui, name)).toStdString();

    // Its ledger from the row's menu: the list is one stop of Tab, Enter opens the row's menu, whose
    // first item is the ledger.
    ASSERT_TRUE(ui.tabTo(name));
    EXPECT_TRUE(ui.focusRingDrawn());
    ui.key(Qt::Key_Return);
    ASSERT_TRUE(ui.popupSettles("partyRowMenu", true));
    EXPECT_EQ(ui.focusedName(), u("اداره الديون"));
    ui.key(Qt::Key_Return);
    ASSERT_TRUE(routesBecome({"Home", "Clint", "debt"}));
    ASSERT_TRUE(ui.textBecomes("netDebtCardText", "صافي الديون : " + iso("0") + " ", kReply));
    EXPECT_TRUE(waitUntil([&] { return ui.text("screenSubtitle").contains(name); }, kReply))
        << ui.text("screenSubtitle").toStdString();

    // A debt: the details, Tab, an amount in Arabic-Indic digits, Enter.
    ASSERT_TRUE(ui.tabTo(u("اضافه دين")));
    ui.key(Qt::Key_Return);
    ASSERT_TRUE(ui.popupSettles("entrySheet", true));
    EXPECT_EQ(ui.focusedName(), u("تفاصيل"));
    ui.keys(u("سكر وشاي"));
    ui.key(Qt::Key_Tab);
    EXPECT_EQ(ui.focusedName(), u("المبلغ"));
    ui.keys(u("١٥٠"));
    ui.key(Qt::Key_Return);
    ASSERT_TRUE(ui.popupSettles("entrySheet", false, kReply));
    ASSERT_TRUE(ui.textBecomes("netDebtCardText", "صافي الديون : " + iso("150") + " ", kReply));
    ASSERT_TRUE(waitUntil([&] { return ui.items("debtCard").size() == 1; }, kReply));
    EXPECT_EQ(ui.focusedName(), u("اضافه دين"));

    // Back: the list shows the new net debt, the row has the focus again.
    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(routesBecome({"Home", "Clint"}));
    ASSERT_TRUE(waitUntil([&] { return debtOf(partyRow(ui, name)) == iso("150"); }, kReply))
        << debtOf(partyRow(ui, name)).toStdString();
    EXPECT_EQ(ui.focusedName(), name);

    // Home, where the count has followed; log out from the drawer.
    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(routesBecome({"Home"}));
    ASSERT_TRUE(ui.textBecomes("customerCount", "1", kReply));
    ASSERT_TRUE(ui.tabTo(u("القائمة")));
    ui.key(Qt::Key_Return);
    ASSERT_TRUE(ui.popupSettles("homeDrawer", true));
    EXPECT_EQ(ui.focusedName(), u("تسجيل الخروج"));
    ui.key(Qt::Key_Return);
    ASSERT_TRUE(routesBecome({"loginScreen"}));
    EXPECT_EQ(Preferences::readText("id"), QString());

    // What the server holds: the customer as typed, and its one debt as typed, counted 150.
    Preferences::writeText("id", QString::number(*account.data->front().id));
    const GetAllCustomer customers = runSync(PartyService::list(party::kCustomers));
    ASSERT_TRUE(customers.data && customers.data->size() == 1u);
    const PartyRecord& customer = customers.data->front();
    EXPECT_EQ(customer.name, name);
    EXPECT_EQ(customer.phone, QStringLiteral("+966 55 987 6543"));
    EXPECT_EQ(customer.address, u("جدة"));
    const GetMoney ledger = runSync(PartyService::ledger(party::kCustomers, QString::number(*customer.id)));
    ASSERT_TRUE(ledger.money && ledger.money->size() == 1u);
    EXPECT_EQ(ledger.money->front().mone_cunt, u("١٥٠"));
    EXPECT_EQ(ledger.money->front().detels, u("سكر وشاي"));
    ASSERT_TRUE(ledger.total);
    EXPECT_EQ(ledger.total->total_mon, 150);
    EXPECT_EQ(ledger.total->the_difference, 150);
    Preferences::writeText("id", QString());
}
