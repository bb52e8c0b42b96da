// The list screens, sheets and search pages as drawn, offscreen, in both layouts, driven with the
// mouse and the keyboard against the fake backend.
#include "AdHelper/AdHelper.h"
#include "AdHelper/AdService.h"
#include "AdHelper/BannerAd.h"
#include "AdHelper/DesktopAdService.h"
#include "FakeAdService.h"
#include "Overrides.h"
#include "QuickFixture.h"
#include "TestSession.h"
#include "Ui.h"
#include "core/BidiText.h"
#include "core/net/Backend.h"
#include "shell/Platform.h"
#include "shell/TextScale.h"

#include <QAccessible>
#include <QQmlProperty>
#include <QTest>
#include <QTextLayout>

namespace {

// A figure is isolated left to right inside the Arabic text.
const QString kLri = QChar(0x2066), kPdi = QChar(0x2069);
const FakeBackend::Reply kUnreadable{
    .status = 500, .headers = {{"Content-Type", "text/html"}}, .body = "<p>"};

struct Screen {
    Platform::Kind platform;
    Route::Name route;
    std::string list, ledger, search;
    bool desktop() const { return platform == Platform::Kind::Windows; }
    bool customers() const { return route == Route::Clint; }
    QString routeName() const { return Navigator::nameOf(route); }
    std::string name() const { return routeName().toStdString() + (desktop() ? " desktop" : " compact"); }
};

const Screen kScreens[] = {
    {Platform::Kind::Windows, Route::Clint, "/api/getAllcus", "/api/getcus_mon", "/api/serch_Customer"},
    {Platform::Kind::Windows, Route::Suppliers, "/api/getAllmor", "/api/getmor_mon", "/api/serch_Mored"},
    {Platform::Kind::Other, Route::Clint, "/api/getAllcus", "/api/getcus_mon", "/api/serch_Customer"},
    {Platform::Kind::Other, Route::Suppliers, "/api/getAllmor", "/api/getmor_mon", "/api/serch_Mored"},
};

QString text(QQuickItem* item) {
    return item ? QQmlProperty::read(item, "text").toString() : QStringLiteral("<absent>");
}

// The inputs of the open sheet: name, phone, address.
QQuickItem* sheetInput(const Ui& ui, const char* field) {
    auto* f = ui.item(field);
    return f ? QQmlProperty::read(f, "input").value<QQuickItem*>() : nullptr;
}

void setSheetText(const Ui& ui, const char* field, const QString& value) {
    QQmlProperty::write(sheetInput(ui, field), "text", value);
}

// Opens the list screen of `route` over one that reads nothing, once the window's size has reached
// the text scale: a size still settling when a list screen opens makes it read its list once more
// 300 ms later, which would race the reads the tests count.
void openList(QuickFixture& fx, Route::Name route) {
    fx.loadMain(Route::Login);
    ASSERT_TRUE(waitUntil([&] {
        return TextScale::instance()->width() == fx.view().width() &&
               TextScale::instance()->height() == fx.view().height();
    })) << "the text scale did not reach the window's size";
    Navigator::instance()->push(route);
    ASSERT_TRUE(waitUntil([&] { return fx.currentPage() == Navigator::nameOf(route); }));
}

void announce(QuickFixture& fx) {
    QMetaObject::invokeMethod(fx.find("partyListScreen")->property("party").value<QObject*>(), "announce");
}

const char* kTwoParties =
    R"({"data":[{"id":42,"name":"سامي","phone":"0791","address":"عمان"},{"id":43,"name":"ليلى"}]})";

// Whether `label` draws the characters of `phone`, which it holds, from left to right in the order
// they were typed: laid out as the label lays its text out (its font, the direction its text gives),
// each character's caret lies left of the next one's.
testing::AssertionResult drawnLeftToRight(QQuickItem* label, const QString& phone) {
    if (!label)
        return testing::AssertionFailure() << "no label";
    const QString shown = text(label);
    const int start = shown.indexOf(phone);
    if (start < 0)
        return testing::AssertionFailure() << "the label does not hold " << phone.toStdString();
    QTextLayout layout(shown, QQmlProperty::read(label, "font").value<QFont>());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    for (int i = start; i + 1 < start + phone.size(); ++i)
        if (!(line.cursorToX(i) < line.cursorToX(i + 1)))
            return testing::AssertionFailure()
                   << "\"" << shown.toStdString() << "\" breaks the order at " << i - start;
    return testing::AssertionSuccess();
}

} // namespace

// A phone reads left to right, as typed, in the desktop cells, after the compact card's Arabic label,
// on the search page and in the sheet's field while it is typed.
TEST(PartyListScreen, PhonesReadLeftToRightWhereverTheyAreShown) {
    const QStringList phones = {"+966 55 987 6543", QString::fromUtf8("٠٧٩ ١١١ ٢٢٣٣"), "+962-79-555-0101"};
    QString parties;
    for (int i = 0; i < phones.size(); ++i)
        parties += QStringLiteral("%1{\"id\":%2,\"name\":\"ن\",\"phone\":\"%3\"}")
                       .arg(i ? "," : "")
                       .arg(60 + i)
                       .arg(phones[i]);
    const std::string reply = (QStringLiteral("{\"data\":[") + parties + "]}").toStdString();
    for (const auto& s : kScreens) {
        if (!s.customers())
            continue;
        SCOPED_TRACE(s.name());
        const ScopedPlatform drawnAs(s.platform);
        freshStart(Route::Login);
        backendServer().reply(s.list, reply);
        backendServer().reply(s.search, reply);
        QuickFixture fx(1000, 700);
        Ui ui(fx);
        ASSERT_NO_FATAL_FAILURE(openList(fx, s.route));
        const char* shown = s.desktop() ? "phoneCell" : "phoneLine";
        ASSERT_TRUE(waitUntil([&] { return ui.items(shown).size() == phones.size(); }));
        for (int i = 0; i < phones.size(); ++i)
            EXPECT_TRUE(drawnLeftToRight(ui.items(shown)[i], phones[i])) << "on the list";
        ASSERT_TRUE(ui.click("searchButton"));
        ASSERT_TRUE(
            waitUntil([&] { return ui.has("suggestionsView") && ui.items(shown).size() == phones.size(); }));
        EXPECT_TRUE(drawnLeftToRight(ui.items(shown)[0], phones[0])) << "on the search page";
        ASSERT_TRUE(ui.click("searchBack"));

        // The sheet's field while the number is typed: each character's place lies left of the next's.
        ASSERT_TRUE(ui.click("addButton"));
        ASSERT_TRUE(ui.popupSettles("addSheet", true));
        auto* input = sheetInput(ui, "sheetPhone");
        ASSERT_TRUE(ui.type("sheetPhone", phones[0]));
        for (int i = 0; i + 1 < phones[0].size(); ++i) {
            QRectF here, next;
            QMetaObject::invokeMethod(input, "positionToRectangle", Q_RETURN_ARG(QRectF, here),
                                      Q_ARG(int, i));
            QMetaObject::invokeMethod(input, "positionToRectangle", Q_RETURN_ARG(QRectF, next),
                                      Q_ARG(int, i + 1));
            EXPECT_LT(here.x(), next.x()) << "typed, the phone breaks its order at " << i;
        }
        ui.key(Qt::Key_Escape);
    }
}

TEST(PartyListScreen, EachLayoutAndKindShowsTheStatesOfItsLatestRead) {
    for (const auto& s : kScreens) {
        SCOPED_TRACE(s.name());
        const ScopedPlatform drawnAs(s.platform);
        freshStart(Route::Login);
        backendServer().reply(s.ledger, R"({"total":{"the_difference":-150}})");
        backendServer().reply(s.list, kTwoParties);
        backendServer().hold(s.list);
        QuickFixture fx(1000, 700);
        Ui ui(fx);
        ASSERT_NO_FATAL_FAILURE(openList(fx, s.route));
        EXPECT_EQ(ui.text("screenTitle"), QString::fromUtf8(s.customers() ? "العملاء" : "الموردين"));
        // No reply yet: the indicator, except on the supplier desktop list.
        const bool busyWhileLoading = !s.desktop() || s.customers();
        EXPECT_EQ(ui.item("listBusy") != nullptr, busyWhileLoading);
        backendServer().release(s.list);
        ASSERT_TRUE(waitUntil([&] { return ui.items("partyRow").size() == 2; }));
        EXPECT_EQ(ui.item("listBusy"), nullptr);
        EXPECT_EQ(ui.item("partyHeader") != nullptr, s.desktop());
        // Each row reads its own net debt; a negative one keeps its sign in front.
        const QString debt = kLri + "-150" + kPdi;
        if (s.desktop()) {
            EXPECT_EQ(ui.texts("nameCell"),
                      QStringList({QString::fromUtf8("سامي"), QString::fromUtf8("ليلى")}));
            EXPECT_EQ(ui.texts("phoneCell"), QStringList({bidi::phone("0791"), ""}));
            ASSERT_TRUE(waitUntil([&] { return ui.texts("debtCell") == QStringList({debt, debt}); }));
        } else {
            EXPECT_EQ(ui.texts("nameLine").value(0), QString::fromUtf8("الاسم : سامي"));
            EXPECT_EQ(ui.texts("phoneLine").value(1), QString::fromUtf8("رقم الهاتف : "));
            EXPECT_EQ(ui.texts("addressLine").value(0), QString::fromUtf8("العنوان : عمان"));
            const QString label = QString::fromUtf8(s.customers() ? " صافي الدين : " : "الدين : ");
            ASSERT_TRUE(waitUntil([&] { return ui.texts("debtLine").value(0) == label + debt; }));
        }
        // Every list reply that was shown made each of the two rows read its figure once.
        const auto shownReplies = [&] {
            return fx.find("partyListScreen")
                ->findChild<QObject*>("partyListModel")
                ->property("generation")
                .toUInt();
        };
        ASSERT_TRUE(waitUntil([&] { return requestsTo(s.ledger).size() == 2 * shownReplies(); }))
            << requestsTo(s.ledger).size() << " totals for " << shownReplies() << " replies shown";

        // A reload: the supplier desktop list keeps its rows, the others show the indicator.
        backendServer().reply(s.list, R"({"data":[]})");
        backendServer().hold(s.list);
        const auto listReads = requestsTo(s.list).size();
        const auto totalsReads = requestsTo(s.ledger).size();
        if (s.desktop()) {
            ASSERT_TRUE(ui.click("reloadButton"));
        } else {
            announce(fx); // compact has no button: a change announcement reloads
        }
        ASSERT_TRUE(waitUntil([&] { return requestsTo(s.list).size() > listReads; }));
        EXPECT_EQ(ui.item("listBusy") != nullptr, busyWhileLoading);
        EXPECT_EQ(ui.items("partyRow").size(), busyWhileLoading ? 0 : 2);
        backendServer().release(s.list);
        // An empty reply: no rows and no message.
        ASSERT_TRUE(
            waitUntil([&] { return ui.item("listBusy") == nullptr && ui.items("partyRow").empty(); }));
        EXPECT_EQ(ui.item("listFailed"), nullptr);
        EXPECT_EQ(ui.item("addButton") != nullptr, true);
        // Rows kept while the list is read again read their figures only for a reply, and this one
        // has no rows.
        EXPECT_EQ(requestsTo(s.ledger).size(), totalsReads);

        // A failed read says so in the list area, with a button that reads again: Tab reaches it
        // from the list, Enter presses it, and the rows come once the backend answers.
        backendServer().reply(s.list, kUnreadable);
        announce(fx);
        ASSERT_TRUE(waitUntil([&] { return ui.item("listFailed") != nullptr; }));
        EXPECT_EQ(ui.text("listFailed"), kUnreachable);
        backendServer().reply(s.list, kTwoParties);
        ASSERT_TRUE(ui.tabTo(QString::fromUtf8("إعادة المحاولة")));
        EXPECT_TRUE(ui.focusRingDrawn());
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return ui.items("partyRow").size() == 2; }));
        EXPECT_EQ(ui.item("listFailed"), nullptr);
    }
}

TEST(PartyListScreen, RowsSlideToTheirActionsAndTheLedgerActionPushesTheKindsRoute) {
    for (const auto& s : kScreens) {
        SCOPED_TRACE(s.name());
        const ScopedPlatform drawnAs(s.platform);
        freshStart(Route::Home);
        backendServer().reply(s.list, kTwoParties);
        QuickFixture fx(1000, 700);
        Ui ui(fx);
        fx.loadMain(Route::Home);
        Navigator::instance()->push(s.route);
        ASSERT_TRUE(waitUntil([&] { return ui.items("partyRow").size() == 2; }));
        auto* row = ui.items("partyRow").first();

        // Right: delete and edit at the left end, each a quarter of the row.
        ASSERT_TRUE(ui.slideOpen(row, static_cast<int>(row->width() * 0.6)));
        auto* del = ui.item("deleteAction");
        auto* edit = ui.item("editAction");
        ASSERT_NE(del, nullptr);
        ASSERT_NE(edit, nullptr);
        EXPECT_LT(del->mapToScene({0, 0}).x(), edit->mapToScene({0, 0}).x());
        EXPECT_NEAR(del->width() + edit->width(), row->width() / 2, 1);
        EXPECT_EQ(text(del), QString::fromUtf8("حذف"));
        ASSERT_TRUE(ui.click("deleteAction"));
        ASSERT_EQ(Dialogs::instance()->count(), 1);
        EXPECT_EQ(Dialogs::instance()->top()->content->text, QString::fromUtf8("هل انت متأكد من الحذف"));
        clearDialogs();
        // The row slid back after its action.
        ASSERT_TRUE(waitUntil([&] { return QQmlProperty::read(row, "swipe.position").toDouble() == 0; }));

        // Left: the ledger action over half the row at its right end.
        ASSERT_TRUE(ui.slideOpen(row, -static_cast<int>(row->width() * 0.6)));
        auto* ledger = ui.item("ledgerAction");
        ASSERT_NE(ledger, nullptr);
        EXPECT_NEAR(ledger->width(), row->width() / 2, 1);
        EXPECT_NEAR(ledger->mapToScene({ledger->width(), 0}).x(), row->mapToScene({row->width(), 0}).x(), 1);
        ASSERT_TRUE(ui.click("ledgerAction"));
        EXPECT_EQ(Navigator::instance()->routes(),
                  QStringList({"Home", s.routeName(), s.customers() ? "debt" : "Suppdebt"}));
        EXPECT_EQ(Navigator::instance()->entries().back().argument, "42");

        // The back arrows lead home again.
        Navigator::instance()->pop();
        ASSERT_TRUE(ui.click("backButton"));
        EXPECT_EQ(Navigator::instance()->routes(), QStringList({"Home"}));
    }
}

TEST(PartyListScreen, TheAddSheetKeepsItsTextsUntilAnAddSucceedsAndSendsOneAddPerPressAndReply) {
    for (const auto& s : kScreens) {
        SCOPED_TRACE(s.name());
        const ScopedPlatform drawnAs(s.platform);
        freshStart(Route::Login);
        const std::string add = s.customers() ? "/api/addcust" : "/api/addmord";
        backendServer().reply(s.list, R"({"data":[]})");
        QuickFixture fx(1000, 700);
        Ui ui(fx);
        ASSERT_NO_FATAL_FAILURE(openList(fx, s.route));
        ASSERT_TRUE(waitUntil([] { return !backendServer().requests().empty(); }));
        if (!s.desktop()) {
            EXPECT_EQ(ui.text("addButton"), QString::fromUtf8(s.customers() ? "اضافه عميل" : "اضافه مورد"));
        }
        ASSERT_TRUE(ui.click("addButton"));
        ASSERT_TRUE(waitUntil([&] { return ui.item("addSheet") != nullptr; }));
        EXPECT_EQ(ui.text("sheetButton"),
                  QString::fromUtf8(s.customers() ? "اضـافـه الـعـمـيـل" : "اضـافـه مورد"));
        setSheetText(ui, "sheetName", QString::fromUtf8("سامي"));
        setSheetText(ui, "sheetPhone", "0791");
        // An input's right-click menu is drawn on every renderer (its card is a shadowed layer).
        ASSERT_NO_FATAL_FAILURE(expectEditMenuDrawn(ui, sheetInput(ui, "sheetPhone")));

        // Dismissed and reopened: the texts are still there.
        ui.key(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return ui.item("addSheet") == nullptr; }));
        ASSERT_TRUE(ui.click("addButton"));
        ASSERT_TRUE(waitUntil([&] { return ui.item("addSheet") != nullptr; }));
        EXPECT_EQ(text(sheetInput(ui, "sheetName")), QString::fromUtf8("سامي"));

        // Refused: the sheet closes, the error shows, the texts stay.
        backendServer().reply(add, R"({"stat":{"phoneExets":true}})");
        ASSERT_TRUE(ui.click("sheetButton"));
        ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 1; }));
        ASSERT_TRUE(waitUntil([&] { return ui.item("addSheet") == nullptr; }));
        clearDialogs();

        // Stored: a double press sends one add; the list is read again and the sheet reopens empty.
        const auto listReads = requestsTo(s.list).size();
        backendServer().reply(add, R"({"stat":{"regestersuccess":true}})");
        backendServer().hold(add);
        ASSERT_TRUE(ui.click("addButton"));
        ASSERT_TRUE(waitUntil([&] { return ui.item("addSheet") != nullptr; }));
        EXPECT_EQ(text(sheetInput(ui, "sheetPhone")), "0791");
        ASSERT_TRUE(ui.click("sheetButton"));
        EXPECT_NE(ui.item("sheetBusy"), nullptr);
        ASSERT_TRUE(ui.click("sheetButton"));
        backendServer().release(add);
        ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 1; }));
        EXPECT_EQ(requestsTo(add).size(), 2u); // the refused one and this one
        ASSERT_TRUE(waitUntil([&] { return requestsTo(s.list).size() == listReads + 1; }));
        clearDialogs();
        ASSERT_TRUE(ui.click("addButton"));
        ASSERT_TRUE(waitUntil([&] { return ui.item("addSheet") != nullptr; }));
        EXPECT_EQ(text(sheetInput(ui, "sheetName")), QString());
        EXPECT_EQ(text(sheetInput(ui, "sheetPhone")), QString());
    }
}

TEST(PartyListScreen, TheSheetsButtonWaitsForANameThatIsNotBlankAndSaysWhy) {
    const QString wait = QString::fromUtf8("اكتب الاسم أولا");
    for (const auto& s : kScreens) {
        SCOPED_TRACE(s.name());
        const ScopedPlatform drawnAs(s.platform);
        freshStart(Route::Login);
        const QString add = s.customers() ? "/api/addcust" : "/api/addmord";
        backendServer().reply(s.list, R"({"data":[]})");
        backendServer().reply(add.toStdString(), R"({"stat":{"regestersuccess":true}})");
        QuickFixture fx(1000, 700);
        Ui ui(fx);
        ASSERT_NO_FATAL_FAILURE(openList(fx, s.route));
        ASSERT_TRUE(ui.click("addButton"));
        ASSERT_TRUE(waitUntil([&] { return ui.item("addSheet") != nullptr; }));
        auto* button = ui.item("sheetButton");
        ASSERT_NE(button, nullptr);
        const auto description = [&] {
            return QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description);
        };
        const auto tipShown = [&] {
            auto* tip = ui.object("sheetButtonWait");
            return tip && tip->property("visible").toBool();
        };
        const auto adds = sentSinceNow(add, add);
        QTest::mouseMove(&fx.view(), QPoint(1, 1)); // the pointer away from the button
        EXPECT_FALSE(tipShown());
        // The pointer on the waiting button: the tip says why.
        const QPoint middle = button->mapToScene({button->width() / 2, button->height() / 2}).toPoint();
        QTest::mouseMove(&fx.view(), middle - QPoint(4, 0));
        QTest::mouseMove(&fx.view(), middle);
        EXPECT_TRUE(waitUntil(tipShown)) << "hovering the button shows no tip";
        QTest::mouseMove(&fx.view(), QPoint(1, 1));
        ASSERT_TRUE(waitUntil([&] { return !tipShown(); }));

        for (const QString& blank : {QString(), QStringLiteral("  \t "), QString(QChar(0x00A0))}) {
            ASSERT_TRUE(ui.setText("sheetName", blank));
            EXPECT_FALSE(button->isEnabled());
            EXPECT_EQ(description(), wait);
            // Enter in the last field sends nothing.
            sheetInput(ui, "sheetAddress")->forceActiveFocus(Qt::TabFocusReason);
            ui.key(Qt::Key_Return);
            EXPECT_EQ(adds().first, 0);
            EXPECT_NE(ui.item("addSheet"), nullptr);
        }
        ASSERT_TRUE(ui.type("sheetName", QString::fromUtf8("سامي")));
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(description(), QString());
        EXPECT_TRUE(waitUntil([&] { return !tipShown(); })) << "the tip leaves once the name will do";
        sheetInput(ui, "sheetAddress")->forceActiveFocus(Qt::TabFocusReason);
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return adds().first == 1; }));
        ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 1; }));
    }
}

TEST(PartyListScreen, TheEditSheetOpensWithTheRowsValuesAndSendsWhatItShows) {
    for (const auto& s : kScreens) {
        SCOPED_TRACE(s.name());
        const ScopedPlatform drawnAs(s.platform);
        freshStart(Route::Login);
        const std::string edit = s.customers() ? "/api/edit_cus" : "/api/edit_mord";
        backendServer().reply(s.list, kTwoParties);
        backendServer().reply(edit, R"({"stat":{"phoneExets":true}})");
        QuickFixture fx(1000, 700);
        Ui ui(fx);
        ASSERT_NO_FATAL_FAILURE(openList(fx, s.route));
        ASSERT_TRUE(waitUntil([&] { return ui.items("partyRow").size() == 2; }));
        ASSERT_TRUE(ui.slideOpen(ui.items("partyRow").first(), 600));
        ASSERT_TRUE(ui.click("editAction"));
        ASSERT_TRUE(waitUntil([&] { return ui.item("editSheet") != nullptr; }));
        EXPECT_EQ(text(sheetInput(ui, "sheetName")), QString::fromUtf8("سامي"));
        EXPECT_EQ(ui.text("sheetButton"),
                  QString::fromUtf8(s.customers() ? "تحديث بيانات الـعـمـيـل" : "تحديث بيانات المورد"));
        setSheetText(ui, "sheetPhone", "0792");
        ASSERT_TRUE(ui.click("sheetButton"));
        ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 1; }));
        // Refused: the sheet stays open with the change; the untouched fields went out as shown.
        EXPECT_NE(ui.item("editSheet"), nullptr);
        EXPECT_EQ(text(sheetInput(ui, "sheetPhone")), "0792");
        const auto form = requestsTo(edit).back().form;
        EXPECT_EQ(form.at(0), (std::pair<std::string, std::string>("name", "سامي")));
        EXPECT_EQ(form.at(2), (std::pair<std::string, std::string>("address", "عمان")));
        EXPECT_EQ(form.at(3), (std::pair<std::string, std::string>("phone", "0792")));
        EXPECT_EQ(form.at(4), (std::pair<std::string, std::string>("id_custmer", "42")));
        clearDialogs();
        backendServer().reply(edit, R"({"stat":{"regestersuccess":true}})");
        ASSERT_TRUE(ui.click("sheetButton"));
        ASSERT_TRUE(waitUntil([&] { return ui.item("editSheet") == nullptr; }));
        EXPECT_EQ(Dialogs::instance()->count(), 1);
        clearDialogs();
    }
}

TEST(PartySearchPage, SearchesOnEveryTriggerAndADeletionThereRebuildsThePageAndTheList) {
    for (const auto& s : kScreens) {
        SCOPED_TRACE(s.name());
        const ScopedPlatform drawnAs(s.platform);
        freshStart(Route::Login);
        const std::string remove = s.customers() ? "/api/delet_cus" : "/api/delet_mord";
        backendServer().reply(s.list, kTwoParties);
        backendServer().reply(s.search, kTwoParties);
        backendServer().hold(s.search);
        QuickFixture fx(1000, 700);
        Ui ui(fx);
        ASSERT_NO_FATAL_FAILURE(openList(fx, s.route));
        ASSERT_TRUE(waitUntil([&] { return ui.items("partyRow").size() == 2; }));
        ASSERT_TRUE(ui.click("searchButton"));
        // Opening: one search for the empty text in "name", the indicator in both layouts.
        ASSERT_NE(ui.item("suggestionsView"), nullptr);
        EXPECT_NE(ui.item("listBusy"), nullptr);
        ASSERT_TRUE(waitUntil([&] { return requestsTo(s.search).size() == 1; }));
        backendServer().release(s.search);
        EXPECT_EQ(requestsTo(s.search)[0].query.at(1),
                  (std::pair<std::string, std::string>("serch", "name")));
        EXPECT_EQ(requestsTo(s.search)[0].query.at(2), (std::pair<std::string, std::string>("item", "")));
        ASSERT_TRUE(waitUntil([&] { return ui.items("partyRow").size() == 2; }));
        EXPECT_EQ(ui.item("partyHeader") != nullptr, s.desktop());

        // Each key sends a search; the field follows the number rule; Enter shows the results.
        backendServer().reply(s.search, R"({"data":[{"id":42,"name":"سامي","phone":"0791"}]})");
        ui.key(Qt::Key_Plus);
        ui.key(Qt::Key_7);
        ASSERT_TRUE(waitUntil([&] { return requestsTo(s.search).size() == 3; }));
        // The two searches run at once and may reach the backend in either order.
        const auto fieldOf = [&](const std::string& item) {
            for (const auto& r : requestsTo(s.search))
                if (r.query.at(2) == std::pair<std::string, std::string>("item", item))
                    return r.query.at(1);
            return std::pair<std::string, std::string>();
        };
        EXPECT_EQ(fieldOf("+7"), (std::pair<std::string, std::string>("serch", "phone")));
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return requestsTo(s.search).size() == 4; }));
        EXPECT_NE(ui.item("resultsView"), nullptr);
        ASSERT_TRUE(waitUntil([&] { return ui.items("partyRow").size() == 1; }));

        // Deleting from the results: the question opens over the page; both reads go again.
        backendServer().reply(remove, s.customers() ? R"({"data":{"delet_user":true}})"
                                                    : R"({"stat":{"delet_user":true}})");
        const auto listReads = requestsTo(s.list).size();
        ASSERT_TRUE(ui.slideOpen(ui.items("partyRow").first(), 600));
        ASSERT_TRUE(ui.click("deleteAction"));
        ASSERT_TRUE(ui.click("dialogConfirm"));
        ASSERT_TRUE(waitUntil(
            [&] { return requestsTo(s.search).size() == 5 && requestsTo(s.list).size() == listReads + 1; }));
        ASSERT_TRUE(waitUntil([] {
            return Dialogs::instance()->count() >= 1 &&
                   Dialogs::instance()->top()->kind == DialogKind::Success;
        }));
        EXPECT_NE(ui.item("resultsView"), nullptr);
        clearDialogs();

        // The clear button empties the query and searches for the empty text again.
        ASSERT_TRUE(ui.click("clearQuery"));
        ASSERT_TRUE(waitUntil([&] { return requestsTo(s.search).size() == 6; }));
        EXPECT_EQ(requestsTo(s.search)[5].query.at(2), (std::pair<std::string, std::string>("item", "")));
        EXPECT_NE(ui.item("suggestionsView"), nullptr);

        // Back to the list, still on its route.
        ASSERT_TRUE(ui.click("searchBack"));
        EXPECT_EQ(ui.item("partySearchPage"), nullptr);
        EXPECT_NE(ui.item("screenTitle"), nullptr);
        EXPECT_EQ(Navigator::instance()->routes(), QStringList({"loginScreen", s.routeName()}));
    }
}

TEST(PartySearchPage, TheSuggestionsShowAgainWhenTheQueryFieldGetsTheFocusAlsoRightAfterASubmit) {
    for (const auto platform : {Platform::Kind::Windows, Platform::Kind::Other}) {
        SCOPED_TRACE(platform == Platform::Kind::Windows ? "desktop" : "compact");
        Platform::overrideForTests(platform);
        freshStart(Route::Login);
        backendServer().reply("/api/getAllcus", kTwoParties);
        backendServer().reply("/api/serch_Customer", kTwoParties);
        QuickFixture fx(1000, 700);
        Ui ui(fx);
        ASSERT_NO_FATAL_FAILURE(openList(fx, Route::Clint));
        ASSERT_TRUE(ui.click("searchButton"));
        ASSERT_TRUE(waitUntil([] { return requestsTo("/api/serch_Customer").size() == 1; }));
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return ui.item("resultsView") != nullptr; }));
        ASSERT_TRUE(waitUntil([] { return requestsTo("/api/serch_Customer").size() == 2; }));
        // The user goes back into the query field right after the submit.
        ASSERT_TRUE(ui.click("queryField"));
        ASSERT_TRUE(waitUntil([&] { return ui.item("suggestionsView") != nullptr; }));
        ASSERT_TRUE(waitUntil([] { return requestsTo("/api/serch_Customer").size() == 3; }));
        EXPECT_EQ(requestsTo("/api/serch_Customer")[2].query.at(2),
                  (std::pair<std::string, std::string>("item", "")));
    }
}

TEST(PartyBanners, WithoutAnAdServiceTheSearchPagesSlotsKeepTheirPlaceAndStayBlank) {
    AdService::setCurrent(std::make_unique<DesktopAdService>());
    Platform::overrideForTests(Platform::Kind::Windows);
    freshStart(Route::Login);
    backendServer().reply("/api/getAllmor", R"({"data":[]})");
    backendServer().reply("/api/serch_Mored", R"({"data":[]})");
    QuickFixture fx(1000, 700);
    Ui ui(fx);
    ASSERT_NO_FATAL_FAILURE(openList(fx, Route::Suppliers));
    QObject* list = fx.find("partyListScreen");
    const auto released = [&](const char* banner) {
        auto* b = list->property(banner).value<BannerAd*>();
        return b && b->released();
    };
    // Both loads failed: the desktop has no advertising service.
    ASSERT_TRUE(waitUntil([&] { return released("firstBanner") && released("secondBanner"); }));
    ASSERT_TRUE(ui.click("searchButton"));
    for (const char* view : {"suggestionsView", "resultsView"}) {
        SCOPED_TRACE(view);
        ASSERT_TRUE(waitUntil([&] { return ui.item(view) != nullptr; }));
        auto* slot = ui.item("adSlot");
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->width(), 320);
        EXPECT_EQ(slot->height(), 50);
        EXPECT_TRUE(slot->childItems().isEmpty() ||
                    !slot->childItems().front()->property("item").value<QObject*>());
        ui.key(Qt::Key_Return);
    }
    AdService::setCurrent(nullptr);
}

TEST(PartyListScreen, ADesktopCellWrapsALongTextAlignedToItsEnd) {
    Platform::overrideForTests(Platform::Kind::Windows);
    freshStart(Route::Login);
    const std::string longName = "شركة النور للتجارة والمقاولات العامة والتوريدات الهندسية";
    backendServer().reply("/api/getAllcus",
                          R"({"data":[{"id":1,"name":")" + longName + R"(","phone":"0791"}]})");
    QuickFixture fx(1000, 700);
    Ui ui(fx);
    ASSERT_NO_FATAL_FAILURE(openList(fx, Route::Clint));
    ASSERT_TRUE(waitUntil([&] { return ui.items("partyRow").size() == 1; }));
    auto* name = ui.item("nameCell");
    auto* phone = ui.item("phoneCell");
    ASSERT_TRUE(name && phone);
    // The whole name, on more lines than one, and the row as high as it needs.
    EXPECT_EQ(ui.text("nameCell"), QString::fromStdString(longName));
    EXPECT_GT(QQmlProperty::read(name, "lineCount").toInt(), 1);
    EXPECT_FALSE(QQmlProperty::read(name, "truncated").toBool());
    EXPECT_GE(ui.item("partyRow")->height(), name->height());
    // Each cell's text at the cell's end.
    for (auto* cell : {name, phone})
        EXPECT_EQ(QQmlProperty::read(cell, "effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
}

TEST(PartyBanners, EachOpeningLoadsTwoALoadedOneRebuildsTheListAFailedOneStaysAway) {
    auto service = std::make_unique<FakeAdService>();
    FakeAdService* ads = service.get();
    AdService::setCurrent(std::move(service));
    for (const bool customers : {true, false}) {
        SCOPED_TRACE(customers ? "customers" : "suppliers");
        const ScopedPlatform drawnAs(Platform::Kind::Windows);
        const Route::Name route = customers ? Route::Clint : Route::Suppliers;
        const std::string list = customers ? "/api/getAllcus" : "/api/getAllmor";
        // Under the list lies a screen that reads nothing (the home screen would read the same
        // path for its counts), so every read of the list is one of its screens'.
        freshStart(Route::Login);
        ads->banners.clear();
        backendServer().reply(list, R"({"data":[]})");
        QuickFixture fx(1000, 700);
        Ui ui(fx);
        fx.loadMain(Route::Login);
        Navigator::instance()->push(route);
        Navigator::instance()->pop();
        Navigator::instance()->push(route);
        ASSERT_TRUE(waitUntil([&] { return requestsTo(list).size() == 2; }))
            << requestsTo(list).size() << " reads";
        const QString first = customers ? AdHelper::customerResultsUnit() : AdHelper::sharedUnit();
        const QString second =
            customers ? AdHelper::customerSuggestionsUnit() : AdHelper::supplierSuggestionsUnit();
        QStringList units;
        for (const auto& [id, b] : ads->banners) {
            units << b.unitId;
            EXPECT_TRUE(b.loadCalled);
            EXPECT_EQ(b.size.width, 320);
            EXPECT_EQ(b.size.height, 50);
        }
        EXPECT_EQ(units, QStringList({first, second, first, second}));
        std::vector<AdService::BannerId> ids;
        for (const auto& [id, b] : ads->banners)
            ids.push_back(id);
        // The closed screen's banners were released with it.
        ASSERT_TRUE(
            waitUntil([&] { return ads->banners.at(ids[0]).released && ads->banners.at(ids[1]).released; }));

        // The open screen's first banner loads: the list is read again; its second fails.
        const auto reads = requestsTo(list).size();
        ads->succeed(ids[2]);
        ASSERT_TRUE(waitUntil([&] { return requestsTo(list).size() == reads + 1; }))
            << reads << " " << requestsTo(list).size();
        ads->fail(ids[3], "no fill");
        EXPECT_TRUE(ads->banners.at(ids[3]).released);

        // The search page: the failed second banner leaves the suggestions slot empty, the loaded
        // first one fills the results slot.
        ASSERT_TRUE(ui.click("searchButton"));
        EXPECT_EQ(ui.item("adSlot"), nullptr);
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return ui.item("resultsView") != nullptr; }));
        auto* slot = ui.item("adSlot");
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->width(), 320);
        EXPECT_EQ(slot->height(), 50);
        Navigator::instance()->reset(Route::Login);
    }
    AdService::setCurrent(nullptr);
}

TEST(PartyListScreen, AWindowDragReadsTheListOnceTheSizeHasSettled) {
    const ScopedPlatform drawnAs(Platform::Kind::Windows);
    freshStart(Route::Login);
    backendServer().reply("/api/getAllcus", R"({"data":[]})");
    QuickFixture fx(1000, 700);
    Ui ui(fx);
    ASSERT_NO_FATAL_FAILURE(openList(fx, Route::Clint));
    ASSERT_TRUE(waitUntil([] { return requestsTo("/api/getAllcus").size() == 1; }));
    // A drag: one size after the other, each drawn before the next.
    for (int w = 1000; w < 1200; w += 20) {
        fx.view().resize(w, 700);
        ASSERT_TRUE(waitUntil([&] { return TextScale::instance()->width() == w; }));
    }
    ASSERT_TRUE(waitUntil([] { return requestsTo("/api/getAllcus").size() >= 2; }));
    // Another read after a settled size would come 300 ms after the last change; wait for more.
    backendServer().reply("/api/getAllcus", R"({"data":[]})");
    fx.view().resize(900, 700);
    ASSERT_TRUE(waitUntil([] { return requestsTo("/api/getAllcus").size() >= 3; }));
    EXPECT_EQ(requestsTo("/api/getAllcus").size(), 3u);
}

TEST(PartyListScreen, OpeningReadsTheListAndEachRowOnceAndARealResizeReadsThemOnceMore) {
    const ScopedPlatform drawnAs(Platform::Kind::Windows);
    freshStart(Route::Clint);
    backendServer().reply("/api/getcus_mon", R"({"total":{"the_difference":-150}})");
    backendServer().reply("/api/getAllcus", R"({"data":[{"id":42,"name":"سامي"}]})");
    const auto sent = sentSinceNow("/api/getAllcus", "/api/getcus_mon");
    QuickFixture fx(1000, 700);
    fx.loadMain(Route::Clint);
    Ui ui(fx);
    const QString debt = kLri + "-150" + kPdi;
    ASSERT_TRUE(waitUntil([&] { return ui.texts("debtCell") == QStringList({debt}); }));
    // The window's first size after the screen was built has settled: that was no resize.
    ASSERT_TRUE(ui.sizeSettled());
    EXPECT_EQ(sent(), std::pair(1, 1));

    fx.view().resize(1100, 700);
    ASSERT_TRUE(ui.sizeSettled());
    ASSERT_TRUE(waitUntil([&] { return sent().second == 2; }));
    EXPECT_EQ(sent(), std::pair(2, 2));
}
