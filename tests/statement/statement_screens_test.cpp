// The ledger screen's statement and reminder buttons as drawn, offscreen, in both layouts and for
// both kinds of party: where they stand, their names and tooltips, the Tab order, why one waits.
#include "Overrides.h"
#include "QuickFixture.h"
#include "StatementTesting.h"
#include "TestSession.h"
#include "Ui.h"
#include "core/Preferences.h"
#include "core/UrlLauncher.h"
#include "shell/Platform.h"
#include "shell/TextScale.h"
#include "statement/StatementFiles.h"

#include <QAccessible>
#include <QDate>
#include <QDir>
#include <QQmlProperty>
#include <QTemporaryDir>

namespace {

// One debt of 150 and no list of repayments, so the total and the difference are both 150, the
// figure the reminder's message must quote.
const std::string kLedger = R"({"money":[{"id":11,"mone_cunt":"150","detels":"سكر"}],
    "total":{"total_mon":150,"reimbursement":0,"the_difference":150}})";

// One kind of party: listPath answers with the party's name and phone, ledgerPath with its entries
// and totals. Both need a scripted reply before the ledger screen opens on the route.
struct Kind {
    Route::Name route;
    std::string listPath;
    std::string ledgerPath;
};
const Kind kKinds[] = {{Route::Debt, "/api/getAllcus", "/api/getcus_mon"},
                       {Route::SuppDebt, "/api/getAllmor", "/api/getmor_mon"}};

// Holds the fixture in a base class because Ui is built from it. Bases are constructed in the
// order they are listed, before any member, so as a member of Screen fx would not exist yet when
// Ui(fx) runs.
struct Window {
    Window(int width, int height)
        : fx(width, height) {}
    QuickFixture fx;
};

class Screen : private Window, public Ui {
public:
    Screen(int width, int height)
        : Window(width, height)
        , Ui(fx) {}

    // The ledger of party 5 pushed over a screen that reads nothing, once the window has its size.
    void open(Route::Name route) {
        Navigator::instance()->reset(Route::Login);
        fx.loadMain(Route::Login);
        // The ledger is pushed only once the text scale has the window's width, so its layout is
        // not built for another size. ADD_FAILURE records the problem without leaving open(), so
        // the push still follows.
        if (!waitUntil([&] { return TextScale::instance()->width() == fx.view().width(); }))
            ADD_FAILURE() << "the text scale did not reach the window's size";
        Navigator::instance()->push(route, "5");
    }
    QQuickView& view() { return fx.view(); }
    // The tooltip is found by name below its button's holder: "reminderButton" leads to
    // "reminderButtonTip". The clickable part is a separate item, "reminderButtonControl". Null
    // when either the holder or the tooltip is missing.
    QObject* tip(const char* button) const {
        QQuickItem* holder = item(QString::fromLatin1(button));
        return holder ? holder->findChild<QObject*>(QString::fromLatin1(button) + "Tip") : nullptr;
    }
};

// The marker text keeps a missing item or interface apart from a name that is merely empty, so a
// failed comparison shows which it was.
QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* a = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return a ? a->text(QAccessible::Name) : QStringLiteral("<no interface>");
}
QString accessibleDescription(QQuickItem* item) {
    QAccessibleInterface* a = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return a ? a->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

// The id is 5 because open() pushes party 5. The phone goes into the JSON unescaped, so it must
// hold no quotes or backslashes.
std::string partyWithPhone(const char* phone) {
    return std::string(R"({"data":[{"id":5,"name":"سارة","phone":")") + phone + R"("}]})";
}

} // namespace

// Runs four rounds, two platforms by two kinds of party, each with its own replies and its own
// screen. Within a round the order matters: the keyboard part leaves a dialog that must be cleared
// before the statement is clicked.
TEST(StatementButtons, BothLayoutsAndKindsOfferTheStatementAndTheReminderInTheTopBar) {
    QTemporaryDir folder;
    statement::setStatementsFolderForTests(folder.path());
    QStringList opened;
    // Stands in for the system's launcher: it notes the URL and reports success, so nothing really
    // opens during the test.
    UrlLauncher::setChannel([&](const char*, const char*, const char* url) {
        opened << QString::fromUtf8(url);
        return true;
    });
    for (const auto platform : {Platform::Kind::Windows, Platform::Kind::Other}) {
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(Navigator::nameOf(kind.route).toStdString() +
                         (platform == Platform::Kind::Windows ? " desktop" : " compact"));
            // Set before the screen is built, so the layout is chosen for this platform, and
            // declared before it, so it is undone only after the screen is gone.
            const ScopedPlatform platformShown(platform);
            cleanSlate();
            Preferences::writeText(Preferences::kUserId, "77");
            // Removes the folder itself as well as its files. The count of two files below then
            // belongs to this round alone, and saving a statement has to create the folder again.
            QDir(folder.path()).removeRecursively();
            opened.clear();
            backendServer().reply(kind.listPath, partyWithPhone("010 1234 5678"));
            backendServer().reply(kind.ledgerPath, kLedger);
            Screen s(1000, 700);
            s.open(kind.route);
            // The buttons exist only once the ledger screen is loaded and wait for its data, so
            // each try looks them up afresh.
            ASSERT_TRUE(waitUntil([&] {
                auto* b = s.item("reminderButtonControl");
                return b && b->isEnabled() && s.item("statementButtonControl")->isEnabled();
            }));
            auto* statementButton = s.item("statementButtonControl");
            auto* reminderButton = s.item("reminderButtonControl");
            // Under the title, whose ledger this is.
            EXPECT_EQ(s.text("screenTitle"), QStringLiteral("اداره الديون"));
            // The name comes from the party list's reply, not from the ledger's.
            EXPECT_EQ(s.text("screenSubtitle"), QStringLiteral("سارة"));
            EXPECT_GT(s.item("screenSubtitle")->mapToScene({0, 0}).y(),
                      s.item("screenTitle")->mapToScene({0, 0}).y());

            // In the top bar at its right end: the statement rightmost, the reminder beside it.
            EXPECT_LT(statementButton->mapToScene({0, 0}).y(), 56);
            EXPECT_GT(statementButton->mapToScene({0, 0}).x(), reminderButton->mapToScene({0, 0}).x());
            // Beyond the middle of the window, which is 1000 wide as given to Screen.
            EXPECT_GT(reminderButton->mapToScene({0, 0}).x(), 1000 / 2);
            EXPECT_TRUE(statementButton->isVisible() && reminderButton->isVisible());
            EXPECT_EQ(accessibleName(statementButton), QStringLiteral("كشف حساب"));
            EXPECT_EQ(accessibleName(reminderButton), QStringLiteral("تذكير"));

            // The top bar is met right to left: Tab goes from the statement to the reminder, then to
            // the back arrow; a focused button shows its tooltip.
            statementButton->forceActiveFocus(Qt::TabFocusReason);
            s.key(Qt::Key_Tab);
            ASSERT_TRUE(waitUntil([&] { return reminderButton->hasActiveFocus(); }));
            ASSERT_TRUE(waitUntil([&] { return s.tip("reminderButton")->property("visible").toBool(); }));
            EXPECT_EQ(s.tip("reminderButton")->property("text").toString(), QStringLiteral("تذكير"));

            // Space on the reminder: the message and its two ways.
            s.key(Qt::Key_Space);
            // The wording depends on the kind: a party from /api/getAllcus reads "المستحق", one
            // from the other list "المستحق لكم". The name is the party's and 150 is the ledger's
            // figure.
            ASSERT_TRUE(
                s.dialogShown(QStringLiteral("السلام عليكم سارة، رصيدكم %1 لدينا 150 جنيها.")
                                  .arg(kind.listPath == "/api/getAllcus" ? "المستحق" : "المستحق لكم")));
            clearDialogs();

            // A click on the statement: saved and opened.
            ASSERT_TRUE(s.click("statementButtonControl"));
            // Both files share this base, made of the party's name and today's date, and differ
            // only in their endings.
            const QString base = statement::baseName(QStringLiteral("سارة"), QDate::currentDate());
            ASSERT_TRUE(s.dialogShown(QStringLiteral("تم حفظ كشف الحساب في المجلد:\n%1\n%2\n%3")
                                          .arg(ltr(QDir::toNativeSeparators(folder.path())),
                                               ltr(base + ".pdf"), ltr(base + ".csv"))));
            // The PDF and the CSV.
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
            // One URL for the whole round: showing the reminder's dialog launched nothing, and of
            // the two files saved just one is opened.
            EXPECT_EQ(opened.size(), 1);
            clearDialogs();
        }
    }
    // Both settings outlive this function's locals: the channel's lambda refers to opened, and the
    // folder is deleted with its QTemporaryDir. They are reset while both still exist.
    UrlLauncher::setChannel({});
    statement::setStatementsFolderForTests({});
}

// The phone "010 CALL" holds letters, which rules out a reminder but not a statement. The
// supplier's screen is enough here; only the layout varies.
TEST(StatementButtons, AReminderThatCannotBeSentIsDisabledAndSaysWhyOnHover) {
    for (const auto platform : {Platform::Kind::Windows, Platform::Kind::Other}) {
        SCOPED_TRACE(platform == Platform::Kind::Windows ? "desktop" : "compact");
        const ScopedPlatform platformShown(platform);
        cleanSlate();
        backendServer().reply("/api/getAllmor", partyWithPhone("010 CALL"));
        backendServer().reply("/api/getmor_mon", kLedger);
        Screen s(900, 700);
        s.open(Route::SuppDebt);
        // Waits for the statement button as the sign that the replies are in. The reminder stays
        // disabled in this test, so waiting for it would time out, and checking it too early could
        // find it disabled merely for want of data.
        ASSERT_TRUE(waitUntil([&] {
            auto* b = s.item("statementButtonControl");
            return b && b->isEnabled();
        }));
        auto* reminder = s.item("reminderButtonControl");
        const QString why = QStringLiteral("رقم الهاتف لا يصلح للتذكير: فيه ما ليس رقما");
        EXPECT_FALSE(reminder->isEnabled());
        // The reason is also the accessible description, so a screen reader can give it without
        // any hovering.
        EXPECT_EQ(accessibleDescription(reminder), why);

        // A disabled button gets no hover of its own: the tooltip still shows, with the reason.
        const QPoint middle =
            reminder->mapToScene(QPointF(reminder->width() / 2, reminder->height() / 2)).toPoint();
        // Two different points inside the button, so at least one of the moves changes the
        // pointer's position, wherever it was before.
        QTest::mouseMove(&s.view(), middle - QPoint(4, 0));
        QTest::mouseMove(&s.view(), middle);
        ASSERT_TRUE(waitUntil([&] { return s.tip("reminderButton")->property("visible").toBool(); }));
        // The button's name comes first, then the reason; an enabled button's tooltip is the name
        // alone.
        EXPECT_EQ(s.tip("reminderButton")->property("text").toString(), QStringLiteral("تذكير: ") + why);

        // A click does nothing.
        const int before = backend::sentRequests("/api/getmor_mon");
        // Sent to the window at the button's middle, so the press arrives there whatever state the
        // button is in.
        QTest::mouseClick(
            &s.view(), Qt::LeftButton, {},
            reminder->mapToScene(QPointF(reminder->width() / 2, reminder->height() / 2)).toPoint());
        EXPECT_EQ(backend::sentRequests("/api/getmor_mon"), before);
        EXPECT_EQ(Dialogs::instance()->count(), 0);
    }
}
