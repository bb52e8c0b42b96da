// The ledger view models against the fake backend: what each recording and deletion sends, and what
// the sheet, the inputs, the screen and the dialogs do with each outcome.
#include "Customer/Debt/DebtScreenViewModel.h"
#include "LedgerTesting.h"
#include "Suppliers/DebtSuppliser/DebtSuppScreenViewModel.h"

#include <QSignalSpy>

#include <memory>

namespace {

using Entry = LedgerViewModel::Entry;
using Pairs = FakeBackend::Pairs;

// Drives the customer and supplier ledgers along one path: start fresh, script a reply, type into
// a Screen, open its sheet, send, then wait for an outcome before checking it. A decoded reply
// shows as the changed signal and a failed one as an error log entry, plus a dialog when a
// recording's screen still exists. Each case calls freshStartAs before it scripts a reply, so its
// counts of requests, dialogs and errors start from zero. Holding a reply back lets a test act
// while a request is under way.
const std::string kAdded = R"({"data":[{"id":9,"mone_cunt":"1,5","id_custmer":5}],"stat":{"m":1}})";
const std::string kDeleted =
    R"({"data":[],"reimbursement":[{"id":3,"id_money":null}],"stat":{"delet_user":true}})";

// A ledger screen's own state, as the screen holds it.
struct Screen {
    SheetHost sheet;
    TextHolder details;
    TextHolder amount;

    void type(const QString& detailsText, const QString& amountText) {
        details.setText(detailsText);
        amount.setText(amountText);
    }
    // Passes the addresses of this screen's own sheet and texts, so what the view model later
    // closes or clears is seen directly in these members. Opening sends nothing; sheet.send() does
    // that.
    void open(LedgerViewModel* vm, Entry entry, const QString& partyId) {
        if (entry == Entry::Debt)
            vm->addDebt(&sheet, &details, partyId, &amount);
        else
            vm->addPay(&sheet, &details, partyId, &amount);
    }
};

struct Kind {
    const char* name;
    LedgerViewModel* vm;
};

// The case tables refer to these by index, 0 for customers and 1 for suppliers, so the order
// matters. The view models are looked up on each call, from inside a running test.
std::vector<Kind> kinds() {
    return {{"customers", ViewModels::get<Debt>()}, {"suppliers", ViewModels::get<DebtSupp>()}};
}

} // namespace

TEST(LedgerViewModels, EachSheetSendsItsEntryAsTypedToItsPath) {
    const struct {
        int kind;
        Entry entry;
        std::string path;
        std::string amountKey;
    } cases[] = {
        {0, Entry::Debt, "/api/cust_mon", "mone_cunt"},
        {0, Entry::Repayment, "/api/cus_reimbursement", "mone_proses"},
        {1, Entry::Debt, "/api/mord_mon", "mone_cunt"},
        {1, Entry::Repayment, "/api/mord_reimbursement", "mone_proses"},
    };
    for (const auto& c : cases) {
        const Kind kind = kinds()[static_cast<std::size_t>(c.kind)];
        SCOPED_TRACE(std::string(kind.name) + " " + c.path);
        freshStartAs("77");
        backendServer().reply(c.path, kAdded);
        Screen screen;
        QSignalSpy changes(kind.vm, &ViewModel::changed);
        // The outer and doubled spaces, the Arabic digit and the decimal comma must reach the form
        // unchanged, which shows that nothing is trimmed, normalised or parsed as a number on the
        // way.
        screen.type(" بضاعة  شهر ٣ ", "1,5");
        screen.open(kind.vm, c.entry, "5");
        EXPECT_TRUE(screen.sheet.isOpen());
        EXPECT_EQ(Entry(screen.sheet.purpose()), c.entry);
        EXPECT_TRUE(backendServer().requests().empty()); // opening sends nothing

        screen.sheet.send();
        ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
        const auto request = backendServer().lastRequest();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, c.path);
        // Pairs are compared in order. The party goes out as id_custmer for suppliers too; only
        // the path and the amount's key differ between the cases.
        EXPECT_EQ(
            request.form,
            (Pairs{
                {"detels", " بضاعة  شهر ٣ "}, {c.amountKey, "1,5"}, {"id_custmer", "5"}, {"id_user", "77"}}));
        // Done: both inputs cleared, the sheet closed, nothing shown.
        EXPECT_EQ(screen.details.text(), QString());
        EXPECT_EQ(screen.amount.text(), QString());
        EXPECT_FALSE(screen.sheet.isOpen());
        EXPECT_FALSE(screen.sheet.busy());
        EXPECT_EQ(Dialogs::instance()->count(), 0);
        EXPECT_EQ(backendServer().requests().size(), 1u);
    }
}

// An empty text, amount or user id is sent as an empty value and its key stays in the form. The
// reply {} has no members at all, yet it decodes, so it counts as success and closes the sheet.
TEST(LedgerViewModels, EmptyInputsAndNoStoredUserStillSendAndCloseOnAReply) {
    freshStartAs("");
    backendServer().reply("/api/cust_mon", R"({})");
    auto* vm = ViewModels::get<Debt>();
    Screen screen;
    QSignalSpy changes(vm, &ViewModel::changed);
    screen.open(vm, Entry::Debt, "12");
    screen.sheet.send();
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
    EXPECT_EQ(backendServer().lastRequest().form,
              (Pairs{{"detels", ""}, {"mone_cunt", ""}, {"id_custmer", "12"}, {"id_user", ""}}));
    EXPECT_FALSE(screen.sheet.isOpen());
}

// The replies fail at different stages: the first is not JSON, the second is JSON but an array,
// and the third is an object whose id is text where a number is needed. All must end the same way.
TEST(LedgerViewModels, NoReadableReplyTellsTheUserAndKeepsTheSheetAndTheTexts) {
    const struct {
        const char* what;
        FakeBackend::Reply reply;
    } cases[] = {
        {"not JSON", {.status = 502, .headers = {{"Content-Type", "text/html"}}, .body = "<html>"}},
        {"not an object", {.body = "[1]"}},
        {"wrong member type", {.body = R"({"data":[{"id":"9"}]})"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshStartAs();
        backendServer().reply("/api/mord_reimbursement", c.reply);
        auto* vm = ViewModels::get<DebtSupp>();
        Screen screen;
        QSignalSpy changes(vm, &ViewModel::changed);
        screen.type("نقدا", "300");
        screen.open(vm, Entry::Repayment, "8");
        screen.sheet.send();
        // Waits for the dialog because a failed recording raises no changed signal.
        ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 1; }));
        const DialogParams& d = *Dialogs::instance()->top();
        EXPECT_EQ(d.kind, DialogKind::Error);
        EXPECT_EQ(d.content ? d.content->text : QString(), kUnreachable);
        EXPECT_EQ(d.confirmText, QStringLiteral("حسنا"));
        EXPECT_EQ(d.animation, DialogAnimation::Scale);
        EXPECT_TRUE(screen.sheet.isOpen());
        EXPECT_FALSE(screen.sheet.busy());
        EXPECT_EQ(screen.details.text(), QStringLiteral("نقدا"));
        EXPECT_EQ(screen.amount.text(), QStringLiteral("300"));
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(ErrorLog::recent().size(), 1);

        // The button sends the same entry again.
        backendServer().reply("/api/mord_reimbursement", kAdded);
        // The sheet is not opened again: it stayed open with its entry and texts and is no longer
        // busy, so a press is enough.
        screen.sheet.send();
        ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
        EXPECT_EQ(backendServer().requests().size(), 2u);
        EXPECT_EQ(backendServer().lastRequest().form.front(),
                  (std::pair<std::string, std::string>{"detels", "نقدا"}));
        EXPECT_FALSE(screen.sheet.isOpen());
    }
}

// A debt of 150 for party 5 sent from the customer ledger; its reply held back until the case
// releases it.
class LedgerRecordingUnderWay : public testing::Test {
protected:
    // The hold is set before sending, otherwise the reply could arrive before the test body acts.
    // When SetUp returns, the sheet is busy and stays so until release is called.
    void SetUp() override {
        freshStartAs();
        backendServer().reply("/api/cust_mon", kAdded);
        backendServer().hold("/api/cust_mon");
        screen.type("debt", "150");
        screen.open(vm, Entry::Debt, "5");
        screen.sheet.send();
    }

    // Declared before changes, which is built from it: members are initialised in declaration
    // order.
    LedgerViewModel* vm = ViewModels::get<Debt>();
    Screen screen;
    QSignalSpy changes{vm, &ViewModel::changed};
};

TEST_F(LedgerRecordingUnderWay, PressesSendNothing) {
    EXPECT_TRUE(screen.sheet.busy());
    ASSERT_TRUE(waitUntil([] { return backendServer().requests().size() == 1; }));
    // Presses on a busy sheet are dropped, not queued: after the release the request count is
    // still 1.
    screen.sheet.send();
    screen.sheet.send();
    backendServer().release("/api/cust_mon");
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
    EXPECT_FALSE(screen.sheet.busy());
    EXPECT_EQ(backendServer().requests().size(), 1u);

    // Once answered, the next entry goes out again.
    screen.type("y", "20");
    screen.open(vm, Entry::Debt, "5");
    screen.sheet.send();
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 2; }));
    EXPECT_EQ(backendServer().requests().size(), 2u);
}

TEST_F(LedgerRecordingUnderWay, ItsReplyClosesOnlyTheSheetItWasSentFrom) {
    // The user closes the sheet, types on and opens the repayment sheet before the reply.
    screen.sheet.dismiss();
    EXPECT_FALSE(screen.sheet.isOpen());
    // The same sheet host now serves another purpose, so being open does not tell whose sheet it
    // is; the pending debt has to be told apart from the repayment.
    screen.open(vm, Entry::Repayment, "5");
    screen.amount.setText("300");
    backendServer().release("/api/cust_mon");
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
    // The reply still redraws and clears the inputs, but leaves the repayment sheet open.
    EXPECT_TRUE(screen.sheet.isOpen());
    EXPECT_EQ(Entry(screen.sheet.purpose()), Entry::Repayment);
    // The 300 typed after the debt went out is cleared too, because both entries use the same two
    // text holders.
    EXPECT_EQ(screen.amount.text(), QString());
    EXPECT_EQ(screen.details.text(), QString());
    // The amount is the form's second pair. It is 150, the value at the time of sending, not the
    // later 300.
    EXPECT_EQ(backendServer().lastRequest().form.at(1).second, "150");
}

// Both outcomes are tried, since each would touch an open screen in its own way: a decoded reply
// closes the sheet and clears the texts, a failed one shows a dialog.
TEST(LedgerViewModels, AScreenClosedBeforeTheReplyIsLeftAlone) {
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "reply decodes" : "reply fails");
        freshStartAs();
        backendServer().reply("/api/cust_mon", succeeds ? kAdded : "nope");
        backendServer().hold("/api/cust_mon");
        auto* vm = ViewModels::get<Debt>();
        QSignalSpy changes(vm, &ViewModel::changed);
        auto screen = std::make_unique<Screen>();
        screen->type("x", "1");
        screen->open(vm, Entry::Debt, "5");
        screen->sheet.send();
        // The request must have arrived before the screen is destroyed, so that the test covers a
        // reply that is still due.
        ASSERT_TRUE(waitUntil([] { return backendServer().requests().size() == 1; }));
        screen.reset();
        backendServer().release("/api/cust_mon");
        ASSERT_TRUE(waitUntil([&] { return changes.count() == 1 || !ErrorLog::recent().isEmpty(); }));
        EXPECT_EQ(changes.count(), succeeds ? 1 : 0);
        // A dialog for a screen that is gone is not shown.
        EXPECT_EQ(Dialogs::instance()->count(), 0);
    }
}

TEST(LedgerViewModels, DeletingRedrawsAtOnceAndAgainOnlyAfterADecodedReply) {
    const struct {
        int kind;
        Entry entry;
        std::string path;
    } requests[] = {
        {0, Entry::Debt, "/api/delet_cus_mon"},
        {0, Entry::Repayment, "/api/delet_cus_mony_reimbursement"},
        {1, Entry::Debt, "/api/delet_mord_mon"},
        {1, Entry::Repayment, "/api/delet_mord_mony_reimbursement"},
    };
    // The changes member is the total number of redraws: one on the call itself, and a second if
    // the reply decodes. An empty object decodes, so it gives 2, while a repayment with id_money 4
    // fails the whole reply and gives 1.
    const struct {
        const char* what;
        FakeBackend::Reply reply;
        int changes;
    } outcomes[] = {
        {"decoded", {.body = kDeleted}, 2},
        {"empty object", {.body = "{}"}, 2},
        {"repayment with an id_money", {.body = R"({"reimbursement":[{"id":3,"id_money":4}]})"}, 1},
        {"not JSON", {.status = 500, .body = "oops"}, 1},
    };
    for (const auto& r : requests) {
        for (const auto& o : outcomes) {
            const Kind kind = kinds()[static_cast<std::size_t>(r.kind)];
            SCOPED_TRACE(r.path + " " + o.what);
            freshStartAs();
            backendServer().reply(r.path, o.reply);
            QSignalSpy changes(kind.vm, &ViewModel::changed);
            if (r.entry == Entry::Debt)
                kind.vm->deleteDebt("5", "31");
            else
                kind.vm->deletePay("5", "31");
            // Read with no wait in between, so the first redraw has to happen inside the delete
            // call.
            EXPECT_EQ(changes.count(), 1); // at once, before any reply
            // The outcome is known when the second redraw comes or the failure is logged.
            ASSERT_TRUE(waitUntil([&] { return changes.count() == 2 || !ErrorLog::recent().isEmpty(); }));
            EXPECT_EQ(changes.count(), o.changes);
            const auto request = backendServer().lastRequest();
            EXPECT_EQ(request.path, r.path);
            EXPECT_EQ(request.method, "POST");
            // The entry id, passed second, goes out first as id_m; the party id follows as
            // id_custmer. No user id is sent.
            EXPECT_EQ(request.form, (Pairs{{"id_m", "31"}, {"id_custmer", "5"}}));
            // Deletions never show anything.
            EXPECT_EQ(Dialogs::instance()->count(), 0);
        }
    }
}
