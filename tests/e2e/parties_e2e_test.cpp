// The parties end to end: the real root QML on the reference server over HTTPS; from the home screen
// on, everything is done through the UI with the mouse and the keyboard, as a user would.
#include "EndToEnd.h"
#include "Overrides.h"
#include "QuickFixture.h"
#include "ReferenceServer.h"
#include "Sync.h"
#include "TestSession.h"
#include "Ui.h"
#include "core/Preferences.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/Platform.h"

#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The whole walk for one kind in the layout the platform picks.
void walk(Ui& ui, const char* card, const char* route) {
    const QString name = QString::fromUtf8("سامي الخطيب");
    const QString other = QString::fromUtf8("ليلى");
    const QString zero = QChar(0x2066) + QStringLiteral("0") + QChar(0x2069);
    const bool customers = std::string(route) == "Clint";

    ASSERT_TRUE(ui.click(card));
    ASSERT_TRUE(waitUntil([&] { return Navigator::instance()->current() == route; }));

    // Add a party with an Arabic name: it shows with net debt 0.
    ASSERT_TRUE(ui.click("addButton"));
    ASSERT_TRUE(ui.type("sheetName", name));
    ASSERT_TRUE(ui.type("sheetPhone", "+962791112233"));
    ASSERT_TRUE(ui.type("sheetAddress", QString::fromUtf8("عمان")));
    ASSERT_TRUE(ui.click("sheetButton"));
    ASSERT_TRUE(ui.confirmDialog(
        QString::fromUtf8(customers ? "تم اضافه العميل بنجاح" : "تم اضافه المورد بنجاح"), kReply));
    ASSERT_TRUE(waitUntil([&] { return debtOf(partyRow(ui, name)) == zero; }, kReply))
        << debtOf(partyRow(ui, name)).toStdString();

    // A second party with the same phone is refused.
    ASSERT_TRUE(ui.click("addButton"));
    ASSERT_TRUE(ui.type("sheetName", other));
    ASSERT_TRUE(ui.type("sheetPhone", "+962791112233"));
    ASSERT_TRUE(ui.click("sheetButton"));
    ASSERT_TRUE(ui.confirmDialog(QString::fromUtf8("لا يمكن تكرار رقم الهاتف"), kReply));
    EXPECT_EQ(ui.items("partyRow").size(), 1);

    // Edit the first: a new address, the other fields sent as shown.
    ASSERT_TRUE(ui.slideOpen(partyRow(ui, name), 600));
    ASSERT_TRUE(ui.click("editAction"));
    ASSERT_TRUE(ui.type("sheetAddress", QString::fromUtf8("إربد")));
    ASSERT_TRUE(ui.click("sheetButton"));
    ASSERT_TRUE(ui.confirmDialog(QString::fromUtf8("تم تعديل البينانات بنجاح"), kReply));
    ASSERT_TRUE(waitUntil(
        [&] {
            auto* row = partyRow(ui, name);
            return row && QQmlProperty::read(row, "address").toString() == QString::fromUtf8("إربد") &&
                   QQmlProperty::read(row, "phone").toString() == "+962791112233";
        },
        kReply));

    // Search: by a fragment of the name, by the phone, with a leading "+" too.
    ASSERT_TRUE(ui.click("searchButton"));
    ASSERT_TRUE(waitUntil([&] { return ui.item("partySearchPage") != nullptr; }));
    for (const QString& query :
         {QString::fromUtf8("الخطيب"), QStringLiteral("962791112233"), QStringLiteral("+962791112233")}) {
        ASSERT_TRUE(ui.click("clearQuery"));
        ASSERT_TRUE(ui.click("queryField"));
        ui.keys(query);
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil(
            [&] { return ui.item("resultsView") && ui.items("partyRow").size() == 1 && partyRow(ui, name); },
            kReply))
            << query.toStdString();
    }

    // Delete it from the results: gone from the results and from the list underneath.
    ASSERT_TRUE(ui.slideOpen(partyRow(ui, name), 600));
    ASSERT_TRUE(ui.click("deleteAction"));
    ASSERT_TRUE(ui.click("dialogConfirm"));
    ASSERT_TRUE(ui.confirmDialog(QString::fromUtf8("تم الحذف بنجاح"), kReply));
    ASSERT_TRUE(waitUntil([&] { return ui.items("partyRow").empty(); }, kReply));
    ASSERT_TRUE(ui.click("searchBack"));
    ASSERT_TRUE(waitUntil([&] { return ui.item("screenTitle") && ui.items("partyRow").empty(); }, kReply));

    // Home again by the back arrow.
    ASSERT_TRUE(ui.click("backButton"));
    ASSERT_TRUE(waitUntil([] { return Navigator::instance()->routes() == QStringList{"Home"}; }));
}

void runWalk(Platform::Kind platform) {
    const ScopedPlatform drawnAs(platform);
    ReferenceServer server(3);
    ASSERT_TRUE(server.ready());
    ASSERT_TRUE(signedInAs("parties.e2e@example.com", "Party Test", "secret-1"));
    QuickFixture fx(1100, 760);
    fx.loadMain(Route::Home);
    Ui ui(fx);
    ASSERT_NO_FATAL_FAILURE(walk(ui, "customersCard", "Clint"));
    ASSERT_NO_FATAL_FAILURE(walk(ui, "suppliersCard", "Suppliers"));
}

} // namespace

TEST(EndToEndParties, CompactLayout) {
    runWalk(Platform::Kind::Other);
}

TEST(EndToEndParties, DesktopLayout) {
    runWalk(Platform::Kind::Windows);
}

TEST(EndToEndParties, AnUnreachableBackendShowsTheInlineNotice) {
    const ScopedPlatform drawnAs(Platform::Kind::Windows);
    {
        ReferenceServer server(3);
        ASSERT_TRUE(server.ready());
    } // the server is gone; the client still points at its address
    Preferences::writeText("id", "1");
    QuickFixture fx(1100, 760);
    fx.loadMain(Route::Clint);
    Ui ui(fx);
    ASSERT_TRUE(waitUntil([&] { return ui.item("listFailed") != nullptr; }, kReply));
    EXPECT_EQ(ui.texts("listFailed"), QStringList{kUnreachable});
}
