// The ledger screens as drawn, offscreen, in both layouts, driven with mouse and key events against
// the fake backend.
#include "LedgerTesting.h"
#include "Overrides.h"
#include "QuickFixture.h"
#include "Ui.h"
#include "core/net/Backend.h"
#include "shell/Platform.h"
#include "shell/TextScale.h"

#include <QQmlProperty>

namespace {

QString iso(const char* number) {
    return QChar(0x2066) + QString::fromLatin1(number) + QChar(0x2069);
}

const std::string kLedger = R"({
    "money":[{"id":11,"mone_cunt":"150","detels":"سكر وشاي"},{"id":12,"mone_cunt":"1,5","detels":"abc"}],
    "reimbursement":[{"id":21,"mone_proses":"300","detels":"نقدا"}],
    "total":{"total_mon":150,"reimbursement":300,"the_difference":-150}})";

struct Kind {
    Route::Name route;
    std::string ledgerPath;
    std::string addDebtPath;
    std::string deleteRepaymentPath;
    double inputSize;
    double buttonSize;
};

const Kind kKinds[] = {
    {Route::Debt, "/api/getcus_mon", "/api/cust_mon", "/api/delet_cus_mony_reimbursement", 18, 24},
    {Route::SuppDebt, "/api/getmor_mon", "/api/mord_mon", "/api/delet_mord_mony_reimbursement", 20, 20},
};

// A window whose routes are the app's, driven through the shared Ui.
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

    // A screen that reads nothing, then, once the window's size has reached the text scale, the
    // ledger of party `id` pushed over it (a size still settling would make the ledger draw and
    // read once more).
    void open(Route::Name route, const QString& id) {
        Navigator::instance()->reset(Route::Login);
        fx.loadMain(Route::Login);
        if (!waitUntil([&] {
                return TextScale::instance()->width() == fx.view().width() &&
                       TextScale::instance()->height() == fx.view().height();
            }))
            ADD_FAILURE() << "the text scale did not reach the window's size";
        Navigator::instance()->push(route, id);
    }
    // The ledger of party 5 opened as above, once it shows `debts` debt cards.
    testing::AssertionResult openShowing(Route::Name route, int debts) {
        open(route, "5");
        if (waitUntil([&] { return items("debtCard").size() == debts; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << items("debtCard").size() << " debt cards shown";
    }
    QQuickView& view() { return fx.view(); }
};

// Each layout with each kind of ledger.
struct Case {
    Platform::Kind platform;
    const Kind& kind;
    bool desktop() const { return platform == Platform::Kind::Windows; }
    std::string name() const {
        return Navigator::nameOf(kind.route).toStdString() + (desktop() ? " desktop" : " compact");
    }
};

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const auto platform : {Platform::Kind::Windows, Platform::Kind::Other})
        for (const Kind& kind : kKinds)
            all.push_back({platform, kind});
    return all;
}

// Starts a case on a clean slate, with `ledger` as the answer to the ledger's read; the case is drawn
// in its layout while the returned guard lives.
[[nodiscard]] ScopedPlatform begin(const Case& c, FakeBackend::Reply ledger) {
    freshStartAs();
    backendServer().reply(c.kind.ledgerPath, std::move(ledger));
    return ScopedPlatform(c.platform);
}

// The two-entry ledger on `s` with its entry sheet opened by `button`; recordings are answered.
[[nodiscard]] bool openEntrySheet(Screen& s, const Kind& kind, const QString& button) {
    backendServer().reply(kind.addDebtPath, "{}");
    return s.openShowing(kind.route, 2) && s.click(button) && s.popupSettles("entrySheet", true);
}

} // namespace

TEST(LedgerScreens, BothLayoutsShowOneReplyInTotalsAndColumns) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name());
        const Kind& kind = c.kind;
        const bool desktop = c.desktop();
        const auto drawnAs = begin(c, {.body = kLedger});
        backendServer().hold(kind.ledgerPath);
        Screen s(1000, 700);
        s.open(kind.route, "5");

        // Before the reply: the progress indicator, and a dash for each total.
        ASSERT_TRUE(waitUntil([&] { return s.item("ledgerProgress") != nullptr; }));
        EXPECT_EQ(s.text("netDebtCardText"), QStringLiteral("صافي الديون : — "));
        backendServer().release(kind.ledgerPath);
        ASSERT_TRUE(waitUntil([&] { return s.items("debtCard").size() == 2; }));
        EXPECT_EQ(s.item("ledgerProgress"), nullptr);
        ASSERT_EQ(requestsTo(kind.ledgerPath).size(), 1u); // one read feeds everything
        EXPECT_EQ(requestsTo(kind.ledgerPath).front().query, (FakeBackend::Pairs{{"id_custmer", "5"}}));

        const QString sep = desktop ? QStringLiteral(" : ") : QStringLiteral("\n ");
        EXPECT_EQ(s.text("totalDebtsCardText"), "اجمالي الديون" + sep + iso("150") + " ");
        EXPECT_EQ(s.text("totalRepaymentsCardText"), " اجمالي السداد" + sep + iso("300") + " ");
        EXPECT_EQ(s.text("netDebtCardText"), "صافي الديون : " + iso("-150") + " ");
        EXPECT_EQ(s.text("repaymentsHeading"), QStringLiteral("السداد"));
        EXPECT_EQ(s.text("debtsHeading"), QStringLiteral("الديون"));
        EXPECT_NEAR(s.item("repaymentsHeading")->width(), 1000 * (desktop ? 0.49 : 0.45), 0.5);
        EXPECT_NEAR(s.item("debtsHeading")->width(), 1000 * 0.48, 0.5);

        // Repayments on the left, debts on the right, in reply order.
        const auto debts = s.items("debtCard");
        const auto repayments = s.items("repaymentCard");
        ASSERT_EQ(repayments.size(), 1);
        EXPECT_GE(debts[0]->mapToScene({0, 0}).x(), 500);
        EXPECT_LT(repayments[0]->mapToScene({0, 0}).x() + repayments[0]->width(), 500.5);
        EXPECT_LT(debts[0]->mapToScene({0, 0}).y(), debts[1]->mapToScene({0, 0}).y());
        const auto cardText = [](QQuickItem* card, const char* part) {
            for (auto* child : card->findChildren<QQuickItem*>(QString::fromLatin1(part)))
                if (child->isVisible())
                    return QQmlProperty::read(child, "text").toString();
            return QString();
        };
        EXPECT_EQ(cardText(debts[0], "amountText"), iso("150") + " جنيها ");
        EXPECT_EQ(cardText(debts[0], "detailsText"), QStringLiteral("سكر وشاي "));
        EXPECT_EQ(cardText(debts[1], "amountText"), iso("1,5") + " جنيها ");
        EXPECT_EQ(cardText(repayments[0], "detailsText"), QStringLiteral("نقدا "));
        // Desktop: amount left of details on one line; compact: details above amount.
        auto* amount = [&] {
            for (auto* c : debts[0]->findChildren<QQuickItem*>("amountText"))
                if (c->isVisible())
                    return c;
            return static_cast<QQuickItem*>(nullptr);
        }();
        auto* details = [&] {
            for (auto* c : debts[0]->findChildren<QQuickItem*>("detailsText"))
                if (c->isVisible())
                    return c;
            return static_cast<QQuickItem*>(nullptr);
        }();
        ASSERT_TRUE(amount && details);
        if (desktop)
            EXPECT_LT(amount->mapToScene({0, 0}).x(), details->mapToScene({0, 0}).x());
        else
            EXPECT_LT(details->mapToScene({0, 0}).y(), amount->mapToScene({0, 0}).y());
        // Desktop: one band right to left, "اضافه دين" rightmost; compact: the net debt above.
        auto* addDebt = s.item("addDebtButton");
        auto* addPay = s.item("addPayButton");
        ASSERT_TRUE(addDebt && addPay);
        EXPECT_GT(addDebt->mapToScene({0, 0}).x(), addPay->mapToScene({0, 0}).x());
        if (!desktop) {
            EXPECT_LT(s.item("netDebtCard")->mapToScene({0, 0}).y(), addDebt->mapToScene({0, 0}).y());
        }
    }
}

TEST(LedgerScreens, AFailedReadShowsTheNoticeAndDashesAndTheNextDrawingRetries) {
    for (const auto platform : {Platform::Kind::Windows, Platform::Kind::Other}) {
        const ScopedPlatform drawnAs(platform);
        freshStartAs();
        backendServer().reply("/api/getcus_mon", FakeBackend::Reply{.status = 503, .body = "down"});
        Screen s(900, 700);
        s.open(Route::Debt, "5");
        ASSERT_TRUE(waitUntil([&] { return s.item("ledgerNotice") != nullptr; }));
        EXPECT_EQ(s.text("ledgerNotice"), kUnreachable);
        EXPECT_TRUE(s.text("totalDebtsCardText").contains(QStringLiteral("—")));
        EXPECT_TRUE(s.text("totalRepaymentsCardText").contains(QStringLiteral("—")));
        EXPECT_EQ(s.text("netDebtCardText"), QStringLiteral("صافي الديون : — "));
        EXPECT_TRUE(s.items("debtCard").isEmpty());
        EXPECT_EQ(Dialogs::instance()->count(), 0); // a read failure is not a dialog

        // A resize redraws once the size has settled, and this time the read succeeds.
        backendServer().reply("/api/getcus_mon", kLedger);
        for (int w = 910; w <= 960; w += 10) {
            s.view().resize(w, 700);
            ASSERT_TRUE(waitUntil([&] { return TextScale::instance()->width() == w; }));
        }
        ASSERT_TRUE(waitUntil([&] { return s.items("debtCard").size() == 2; }));
        EXPECT_EQ(requestsTo("/api/getcus_mon").size(), 2u);
        EXPECT_EQ(s.item("ledgerNotice"), nullptr);

        // Failed again, the notice's button reads again where it failed.
        backendServer().reply("/api/getcus_mon", FakeBackend::Reply{.status = 503, .body = "down"});
        s.view().resize(900, 700);
        ASSERT_TRUE(waitUntil([&] { return s.item("ledgerNotice") != nullptr; }));
        backendServer().reply("/api/getcus_mon", kLedger);
        ASSERT_TRUE(s.click("retryButton"));
        ASSERT_TRUE(waitUntil([&] { return s.items("debtCard").size() == 2; }));
        EXPECT_EQ(requestsTo("/api/getcus_mon").size(), 4u);
        EXPECT_EQ(s.item("ledgerNotice"), nullptr);
    }
}

TEST(LedgerScreens, TheSheetRecordsAnEntryAndTheInputsOutliveIt) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name());
        const Kind& kind = c.kind;
        const auto drawnAs = begin(c, {.body = kLedger});
        Screen s(1000, 700);
        ASSERT_TRUE(openEntrySheet(s, kind, "addPayButton"));
        EXPECT_EQ(s.text("sheetButton"), QStringLiteral("اضـافـه سداد"));
        QQmlProperty::write(s.item("detailsField"), "text", QStringLiteral("دفعة أولى"));
        QQmlProperty::write(s.item("amountField"), "text", QStringLiteral("150"));
        // The raised button's face (enabled: the amount is a number) is drawn by the software renderer too
        // (Material's shadow shader does not run there); looked at by its corner, clear of the label.
        EXPECT_TRUE(s.drawnAt(QQmlProperty::read(s.item("sheetButton"), "background").value<QQuickItem*>(),
                              QPointF(4, 4)));
        // So is the right-click menu of an input (its card is a shadowed layer too).
        ASSERT_NO_FATAL_FAILURE(expectEditMenuDrawn(s, s.item("amountField")));
        const double f = TextScale::instance()->f();
        // Fonts are drawn at whole pixels.
        EXPECT_EQ(QQmlProperty::read(s.item("amountField"), "font.pixelSize").toInt(),
                  int(kind.inputSize * f));
        EXPECT_EQ(QQmlProperty::read(s.item("detailsField"), "font.pixelSize").toInt(),
                  int(kind.inputSize * f));
        EXPECT_EQ(QQmlProperty::read(s.item("sheetButtonLabel"), "font.pixelSize").toInt(),
                  int(kind.buttonSize * f));

        // Escape closes the sheet without sending; the debt sheet finds the same texts.
        s.key(Qt::Key_Escape);
        ASSERT_TRUE(s.popupSettles("entrySheet", false));
        ASSERT_TRUE(s.click("addDebtButton"));
        ASSERT_TRUE(s.popupSettles("entrySheet", true));
        EXPECT_EQ(s.text("sheetButton"), QStringLiteral("اضـافـه دين"));
        EXPECT_EQ(s.text("detailsField"), QStringLiteral("دفعة أولى"));
        EXPECT_EQ(s.text("amountField"), QStringLiteral("150"));

        // A double press sends one entry; the reply clears the inputs, closes the sheet, reads again.
        const auto readsBefore = requestsTo(kind.ledgerPath).size();
        backendServer().hold(kind.addDebtPath);
        ASSERT_TRUE(s.click("sheetButton"));
        ASSERT_TRUE(s.click("sheetButton"));
        EXPECT_NE(s.item("sheetBusy"), nullptr);
        backendServer().release(kind.addDebtPath);
        ASSERT_TRUE(waitUntil([&] { return s.item("sheetButton") == nullptr; }));
        EXPECT_EQ(requestsTo(kind.addDebtPath).size(), 1u);
        const auto add = [&] {
            for (const auto& r : backendServer().requests())
                if (r.path == kind.addDebtPath)
                    return r;
            return FakeBackend::Request{};
        }();
        EXPECT_EQ(
            add.form,
            (FakeBackend::Pairs{
                {"detels", "دفعة أولى"}, {"mone_cunt", "150"}, {"id_custmer", "5"}, {"id_user", "77"}}));
        ASSERT_TRUE(waitUntil([&] { return requestsTo(kind.ledgerPath).size() > readsBefore; }));
        ASSERT_TRUE(s.popupSettles("entrySheet", false));
        ASSERT_TRUE(s.click("addPayButton"));
        ASSERT_TRUE(s.popupSettles("entrySheet", true));
        EXPECT_EQ(s.text("detailsField"), QString());
        EXPECT_EQ(s.text("amountField"), QString());
        s.key(Qt::Key_Escape);
        ASSERT_TRUE(s.popupSettles("entrySheet", false));
    }
}

TEST(LedgerScreens, TheRecordButtonWaitsForAnAmountThatIsANumberAndTheHintSaysWhy) {
    const QString hint = QString::fromUtf8("اكتب المبلغ بالأرقام");
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name());
        const Kind& kind = c.kind;
        const auto drawnAs = begin(c, {.body = kLedger});
        Screen s(1000, 700);
        ASSERT_TRUE(openEntrySheet(s, kind, "addDebtButton"));
        auto* button = s.item("sheetButton");
        ASSERT_NE(button, nullptr);
        const auto adds =
            sentSinceNow(QString::fromStdString(kind.addDebtPath), QString::fromStdString(kind.addDebtPath));

        // Typed key by key, Enter in the amount field.
        const struct {
            const char* amount;
            bool number;
        } typed[] = {{"", false},   {"abc-12", false}, {"5-", false},
                     {"١٢٣", true}, {"-150", true},    {"١٬٠٠٠٫٥", true}};
        for (const auto& t : typed) {
            SCOPED_TRACE(t.amount);
            const QString amount = QString::fromUtf8(t.amount);
            if (amount.isEmpty())
                ASSERT_TRUE(s.setText("amountField", amount));
            else
                ASSERT_TRUE(s.type("amountField", amount));
            EXPECT_EQ(button->isEnabled(), t.number);
            EXPECT_EQ(s.text("amountHint"), t.number ? QStringLiteral("<none>") : hint);
            if (!t.number) {
                s.item("amountField")->forceActiveFocus(Qt::TabFocusReason);
                s.key(Qt::Key_Return);
                EXPECT_EQ(adds().first, 0) << "Enter recorded an amount that is not a number";
            }
        }
        s.item("amountField")->forceActiveFocus(Qt::TabFocusReason);
        s.key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return adds().first == 1; }));
        ASSERT_TRUE(waitUntil([&] { return requestsTo(kind.addDebtPath).size() == 1; }));
        // Stored as typed: the backend reads it by the same rule.
        EXPECT_EQ(requestsTo(kind.addDebtPath)[0].form[1],
                  (std::pair<std::string, std::string>{"mone_cunt", "١٬٠٠٠٫٥"}));
        ASSERT_TRUE(s.popupSettles("entrySheet", false));
    }
}

TEST(LedgerScreens, CardsSlideTowardTheMiddleToDeleteAndTheBackArrowLeaves) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name());
        const Kind& kind = c.kind;
        const auto drawnAs = begin(c, {.body = kLedger});
        backendServer().reply(kind.deleteRepaymentPath, "{}");
        Screen s(1000, 700);
        s.open(kind.route, "5");
        ASSERT_TRUE(waitUntil([&] { return s.items("repaymentCard").size() == 1; }));

        // A debt card slid left uncovers nothing; a repayment card slid left uncovers "حذف" on its
        // right half, next to the middle.
        auto* debt = s.items("debtCard")[0];
        s.drag(debt, -200);
        auto* repayment = s.items("repaymentCard")[0];
        ASSERT_TRUE(s.slideOpen(repayment, -240));
        EXPECT_EQ(QQmlProperty::read(debt, "swipe.position").toDouble(), 0.0);
        EXPECT_EQ(s.items("deleteAction").size(), 1);
        auto* action = s.item("deleteAction");
        EXPECT_NEAR(action->width(), repayment->width() / 2, 1);
        EXPECT_NEAR(action->mapToScene({action->width(), 0}).x(), 500, 2);

        const auto reads = requestsTo(kind.ledgerPath).size();
        ASSERT_TRUE(s.click("deleteAction"));
        ASSERT_TRUE(waitUntil([&] { return requestsTo(kind.deleteRepaymentPath).size() == 1; }));
        for (const auto& r : backendServer().requests()) {
            if (r.path == kind.deleteRepaymentPath) {
                EXPECT_EQ(r.form, (FakeBackend::Pairs{{"id_m", "21"}, {"id_custmer", "5"}}));
            }
        }
        // Read at once and again after the deletion.
        ASSERT_TRUE(waitUntil([&] { return requestsTo(kind.ledgerPath).size() >= reads + 2; }));
        ASSERT_TRUE(
            waitUntil([&] { return s.item("deleteAction") == nullptr && s.items("debtCard").size() == 2; }));

        // A debt card slides right; its action sits on its left half.
        debt = s.items("debtCard")[0];
        ASSERT_TRUE(s.slideOpen(debt, 240));
        EXPECT_NEAR(s.item("deleteAction")->mapToScene({0, 0}).x(), 500, 2);

        ASSERT_TRUE(s.click("backButton"));
        EXPECT_EQ(Navigator::instance()->routes(), QStringList{"loginScreen"});
    }
}

TEST(LedgerScreens, OpeningReadsTheLedgerOnceAndARealResizeReadsItOnceMore) {
    const ScopedPlatform drawnAs(Platform::Kind::Windows);
    freshStartAs();
    backendServer().reply("/api/getcus_mon", kLedger);
    const int before = backend::sentRequests("/api/getcus_mon");
    Screen s(900, 700);
    s.open(Route::Debt, "5");
    ASSERT_TRUE(waitUntil([&] { return s.items("debtCard").size() == 2; }));
    ASSERT_TRUE(s.sizeSettled());
    EXPECT_EQ(backend::sentRequests("/api/getcus_mon") - before, 1);

    s.view().resize(1000, 700);
    ASSERT_TRUE(s.sizeSettled());
    EXPECT_EQ(backend::sentRequests("/api/getcus_mon") - before, 2);
    ASSERT_TRUE(waitUntil([&] { return backend::endedRequests("/api/getcus_mon") - before >= 2; }));
}
