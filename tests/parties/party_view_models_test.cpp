// The Customer and Suppliers view models against the fake backend: for each reply, which dialog
// opens, whether the change is announced, what happens to the sheet and its texts.
#include "Customer/CustmerScreenViewModel.h"
#include "Overrides.h"
#include "Suppliers/SuppliersScreenViewModel.h"
#include "Sync.h"
#include "TestSession.h"
#include "core/Preferences.h"
#include "core/Timestamp.h"
#include "core/net/Backend.h"
#include "parties/PartyRules.h"

#include <QSignalSpy>

#include <functional>

namespace {

const QString kPhoneTaken = QString::fromUtf8("لا يمكن تكرار رقم الهاتف");
// The wordings differ in small ways: this one ends in "اخر" where the other two end in "اخري", and
// the supplier's has its comma on the other side of the space. The dialogs are compared as exact
// strings, so these constants must not be merged or tidied.
const QString kCustomerAddNotSaved = QString::fromUtf8("حدث خطأ , تأكد من اتصال الانترنت وحاول مره اخر");
const QString kSupplierNotSaved = QString::fromUtf8("حدث خطأ ,تأكد من اتصال الانترنت وحاول مره اخري");
const QString kCustomerEditNotSaved = QString::fromUtf8("حدث خطأ , تأكد من اتصال الانترنت وحاول مره اخري");
const QString kEdited = QString::fromUtf8("تم تعديل البينانات بنجاح");
const QString kDeleted = QString::fromUtf8("تم الحذف بنجاح");
const QString kDeleteFailed = QString::fromUtf8("حدث خطأ , تأكد من اتصال الانترنت وحاول مره اخري");
// Stands where a dialog is expected to have no title or no content at all. It is not equal to the
// empty title that content() expects, so the two cases stay apart in a comparison.
const QString kNone = QStringLiteral("<none>");
const FakeBackend::Reply kUnreadable{
    .status = 502, .headers = {{"Content-Type", "text/html"}}, .body = "<html>"};

// One row per party kind, so that the same test body runs against both view models. The view model
// is borrowed, and the tests go on using it after further freshStart calls, so it has to outlive
// those.
struct Kind {
    const char* name;
    PartyViewModel* vm;
    std::string add, edit, remove;
};

// The order matters: the deletion test picks customers as index 0 and suppliers as index 1.
std::vector<Kind> kinds() {
    return {{"customers", ViewModels::get<Customer>(), "/api/addcust", "/api/edit_cus", "/api/delet_cus"},
            {"suppliers", ViewModels::get<Suppliers>(), "/api/addmord", "/api/edit_mord", "/api/delet_mord"}};
}

// Expects a dialog whose title is empty and whose message is in its content, in contrast to the
// supplier's edit dialogs, which have the message as title.
ShownDialog content(DialogKind kind, const QString& text) {
    return {kind, QString(), text};
}

// The dialog of an action that got no readable reply.
const ShownDialog kUnreachableDialog{DialogKind::Error, kNone, kUnreachable};

// A party sheet as its screen holds it: the sheet and its three texts.
struct Sheet {
    // The view model gets the addresses of these four members, so a Sheet has to stay in place
    // until the request it started has ended.
    SheetHost host;
    TextHolder name, phone, address;

    // The add tests type first and open afterwards, then expect the typed texts in the request, so
    // opening to add must leave the texts alone.
    void type(const QString& n, const QString& p, const QString& a) {
        name.setText(n);
        phone.setText(p);
        address.setText(a);
    }
    // Opens the sheet as the list screen's add button or a row's "تعديل" does.
    void openToAdd(PartyViewModel* vm, QObject* screen) { vm->add(screen, &host, &name, &phone, &address); }
    void openToEdit(PartyViewModel* vm, QObject* screen, const QString& partyId) {
        vm->edit(screen, &host, &name, &phone, &address, partyId);
    }
};

// What the backend answers in a case: its JSON, or a reply that does not decode when it has none.
FakeBackend::Reply replyOf(const std::string& json) {
    // Empty JSON serves as the mark for "no readable reply", which lets a case table hold plain
    // strings. An empty JSON object, "{}", is a different case: it decodes, but has no flags.
    return json.empty() ? kUnreadable : FakeBackend::Reply{.body = json};
}

} // namespace

TEST(PartyAdd, TheFirstTrueFlagDecidesAndTheSheetClosesOnceTheReplyIsIn) {
    // The defaults describe a silent ending: no dialog, no announcement, texts kept, sheet closed,
    // nothing logged. A case written as {} expects just that, and the others name what differs.
    struct Want {
        std::vector<ShownDialog> dialogs;
        int announcements = 0;
        bool cleared = false;
        bool sheetClosed = true;
        bool error = false;
    };
    const QString customerAdded = QString::fromUtf8("تم اضافه العميل بنجاح");
    const QString supplierAdded = QString::fromUtf8("تم اضافه المورد بنجاح");
    for (const auto& kind : kinds()) {
        const bool supplier = std::string(kind.name) == "suppliers";
        // The first two replies also set "regestersuccess" to true, yet expect the refusal's
        // dialog and no announcement. This pins the order of the checks: were success read first,
        // both would announce a party that the backend refused.
        const struct {
            std::string reply;
            Want want;
        } cases[] = {
            {R"({"stat":{"phoneExets":true,"regestersuccess":true}})",
             {{content(DialogKind::Error, kPhoneTaken)}}},
            {R"({"stat":{"datadontsave":true,"regestersuccess":true}})",
             {{content(DialogKind::Warning, supplier ? kSupplierNotSaved : kCustomerAddNotSaved)}}},
            {R"({"stat":{"regestersuccess":true},"data":[{"id":4}]})",
             {{content(DialogKind::Success, supplier ? supplierAdded : customerAdded)}, 1, true}},
            {R"({"stat":{"regestersuccess":false,"phoneExets":false,"datadontsave":false}})", {}},
            {R"({"stat":{}})", {}},
            {R"({"message":"no"})", {}},
            // No readable reply: the sheet stays open with its texts and says so.
            {"", {{kUnreachableDialog}, 0, false, false, true}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + c.reply);
            freshStart(supplier ? Route::Suppliers : Route::Clint);
            backendServer().reply(kind.add, replyOf(c.reply));
            QObject screen;
            Sheet sheet;
            // Name and phone are both filled, so finding them empty afterwards can only mean that
            // the view model cleared them.
            sheet.type(QString::fromUtf8("سامي"), "+0791", " عمان ");
            // Connected before the send, since a spy counts just the signals emitted after it was
            // made.
            QSignalSpy announcements(kind.vm, &ViewModel::changed);
            // Through the sheet's button, so a failure takes the way the user would see it.
            sheet.openToAdd(kind.vm, &screen);
            sheet.host.send();
            // Without this check, a sheet that never sent anything would pass the next wait at
            // once, as it is not busy either.
            ASSERT_TRUE(sheet.host.busy());
            ASSERT_TRUE(waitUntil([&] { return !sheet.host.busy(); }));
            // An expected log entry may come a little after the sheet stops being busy, so it gets
            // a long limit. Where none is expected the wait would run to its limit each time, so
            // that limit is kept at 1.
            const bool logged =
                waitUntil([] { return !ErrorLog::recent().isEmpty(); }, c.want.error ? 5000 : 1);
            EXPECT_EQ(shownDialogs(), c.want.dialogs);
            EXPECT_EQ(announcements.count(), c.want.announcements);
            // Closing and clearing are separate outcomes. After "phoneExets" the sheet is closed
            // but its texts remain; after success it is closed and they are emptied; after an
            // unreadable reply it is open with its texts kept.
            EXPECT_EQ(!sheet.host.isOpen(), c.want.sheetClosed);
            EXPECT_EQ(sheet.name.text().isEmpty(), c.want.cleared);
            EXPECT_EQ(sheet.phone.text().isEmpty(), c.want.cleared);
            EXPECT_EQ(logged, c.want.error);
        }
    }
}

TEST(PartyAdd, SendsTheTextsAsTypedWithTheTimestampAndNoSecondAddWhileTheFirstWaits) {
    // The clock is fixed for both kinds, so the expected "date_" can be worked out from the same
    // moment. The moment has a fraction of a second, 123456 microseconds.
    const auto moment = std::chrono::system_clock::time_point(std::chrono::microseconds(1709647629123456));
    const FixedClock clock(moment);
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        freshStart(Route::Home);
        Preferences::writeText("id", "77");
        backendServer().reply(kind.add, R"({"stat":{"regestersuccess":true}})");
        // Holding the reply keeps the first add under way, so the second send() is sure to fall
        // while the sheet is busy. Without it the first could be finished by then, and a second
        // request would be legitimate.
        backendServer().hold(kind.add);
        QObject screen;
        Sheet sheet;
        sheet.type("", "0791", QString::fromUtf8("إربد"));
        sheet.openToAdd(kind.vm, &screen);
        sheet.host.send();
        EXPECT_TRUE(sheet.host.busy());
        sheet.host.send(); // a double press
        backendServer().release(kind.add);
        // The dialog is the sign that the reply was handled. The sheet must already have stopped
        // being busy by then, as the next line checks without waiting.
        ASSERT_TRUE(waitUntil([&] { return Dialogs::instance()->count() == 1; }));
        EXPECT_FALSE(sheet.host.busy());
        const auto sent = requestsTo(kind.add);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, "POST");
        // The pairs are compared with their order. The empty name is expected to go out as it is:
        // the blank-name rule is tested apart, in PartyRules, and this path does not apply it.
        EXPECT_EQ(sent[0].form, (FakeBackend::Pairs{{"name", ""},
                                                    {"date_", timestamp::text(moment).toStdString()},
                                                    {"address", "إربد"},
                                                    {"phone", "0791"},
                                                    {"id_user", "77"}}));
    }
}

TEST(PartyEdit, CustomerMessagesAreContentSupplierMessagesTitlesAndOnlySuccessClosesTheSheet) {
    for (const auto& kind : kinds()) {
        const bool supplier = std::string(kind.name) == "suppliers";
        // The same message is expected in different places: for suppliers as the title with no
        // content, for customers as the content under an empty title.
        const auto message = [&](DialogKind k, const QString& text) {
            return supplier ? ShownDialog{k, text, kNone} : content(k, text);
        };
        // A refused edit leaves the sheet open so that the user can correct it, unlike the add,
        // where any readable reply closes it. A reply without flags does nothing visible: no
        // dialog, no announcement, sheet still open.
        const struct {
            std::string reply;
            std::vector<ShownDialog> dialogs;
            int announcements;
            int closes;
        } cases[] = {
            {R"({"stat":{"phoneExets":true,"regestersuccess":true}})",
             {message(DialogKind::Error, kPhoneTaken)},
             0,
             0},
            {R"({"stat":{"datadontsave":true}})",
             {message(DialogKind::Warning, supplier ? kSupplierNotSaved : kCustomerEditNotSaved)},
             0,
             0},
            {R"({"stat":{"regestersuccess":true}})", {message(DialogKind::Success, kEdited)}, 1, 1},
            {R"({"stat":{"regestersuccess":false}})", {}, 0, 0},
            {R"({})", {}, 0, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + c.reply);
            freshStart(Route::Clint);
            backendServer().reply(kind.edit, c.reply);
            QObject screen;
            Sheet sheet;
            sheet.type("N", "P", "A");
            // The sheet has to be open first, or the check that it closed would hold for every
            // case.
            sheet.openToEdit(kind.vm, &screen, "42");
            QSignalSpy announcements(kind.vm, &ViewModel::changed);
            // editParty is called directly here, not through the sheet's button. The checks below
            // do not wait, so they rely on failed() returning after the edit has run to its end.
            EXPECT_FALSE(failed(
                kind.vm->editParty(&screen, &sheet.host, &sheet.name, &sheet.phone, &sheet.address, "42")));
            EXPECT_EQ(shownDialogs(), c.dialogs);
            EXPECT_EQ(announcements.count(), c.announcements);
            EXPECT_EQ(!sheet.host.isOpen(), c.closes == 1);
            // The party's id is the fifth pair, after four others, and is named "id_custmer" for
            // suppliers as well.
            EXPECT_EQ(backendServer().lastRequest().form.at(4),
                      (std::pair<std::string, std::string>("id_custmer", "42")));
        }
    }
}

TEST(PartyDelete, TheQuestionAsksAndCancellingSendsNothing) {
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        freshStart(Route::Clint);
        QObject screen;
        // The returned id is the handle that cancel() and confirm() take. A 0 would leave nothing
        // to cancel, so the test stops there.
        const int id = static_cast<PartyViewModel*>(kind.vm)->askToDelete(&screen, "9");
        ASSERT_NE(id, 0);
        // Read the question through this reference before cancel() below, which takes the dialog
        // off the stack.
        const DialogParams& q = *Dialogs::instance()->top();
        EXPECT_EQ(q.kind, DialogKind::Info);
        EXPECT_EQ(q.title, QString());
        EXPECT_EQ(q.content->text, QString::fromUtf8("هل انت متأكد من الحذف"));
        EXPECT_EQ(q.content->designSize, 20);
        EXPECT_EQ(q.confirmText, QString::fromUtf8("نعم"));
        EXPECT_TRUE(q.showCancel);
        // The spaces around the word belong to the button's text and are compared too.
        EXPECT_EQ(q.cancelText, QString::fromUtf8("       لا       "));
        EXPECT_EQ(q.cancelTextStyle->color, QColor(0xF4, 0x43, 0x36)); // the theme's red
        EXPECT_EQ(q.animation, DialogAnimation::SlideFromBottom);
        Dialogs::instance()->cancel(id);
        EXPECT_EQ(Dialogs::instance()->count(), 0);
        // Something sent after the cancel arrives; the deletion never does.
        backendServer().reply(kind.edit, R"({})");
        Sheet sheet;
        ASSERT_FALSE(
            failed(kind.vm->editParty(&screen, &sheet.host, &sheet.name, &sheet.phone, &sheet.address, "9")));
        EXPECT_TRUE(requestsTo(kind.remove).empty());
    }
}

TEST(PartyDelete, CustomersAnnounceOnlyADeletionSuppliersAnnounceBeforeReadingTheFlag) {
    struct Want {
        int announcements;
        std::vector<ShownDialog> dialogs;
        bool questionOpen = false;
        bool darkButton = false;
    };
    // Customers are read from "data" and suppliers from "stat". With the other kind's shape both
    // end in the unreachable dialog, but the supplier has announced by then: 1 against 0. The same
    // holds for an empty object under the right key, where neither shows a dialog and the supplier
    // still announces. A reply that does not decode is announced by neither, and the question
    // stays below the error.
    const struct {
        const char* kind;
        std::string reply; // empty: no readable reply
        Want want;
    } cases[] = {
        {"customers", R"({"data":{"delet_user":true}})", {1, {content(DialogKind::Success, kDeleted)}}},
        {"customers", R"({"data":{"delet_user":false}})", {0, {content(DialogKind::Error, kDeleteFailed)}}},
        {"customers", R"({"data":{}})", {0, {}}},
        // The supplier's reply shape: no "data", so the deletion's outcome cannot be read.
        {"customers", R"({"stat":{"delet_user":true}})", {0, {kUnreachableDialog}}},
        {"customers",
         "",
         {0,
          {content(DialogKind::Info, QString::fromUtf8("هل انت متأكد من الحذف")), kUnreachableDialog},
          true}},
        {"suppliers", R"({"stat":{"delet_user":true}})", {1, {content(DialogKind::Success, kDeleted)}}},
        {"suppliers",
         R"({"stat":{"delet_user":false}})",
         {1, {content(DialogKind::Error, kDeleteFailed)}, false, true}},
        {"suppliers", R"({"stat":{}})", {1, {}}},
        {"suppliers", R"({"data":{"delet_user":true}})", {1, {kUnreachableDialog}}},
        {"suppliers",
         "",
         {0,
          {content(DialogKind::Info, QString::fromUtf8("هل انت متأكد من الحذف")), kUnreachableDialog},
          true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.reply);
        const Kind kind = kinds()[std::string(c.kind) == "customers" ? 0 : 1];
        freshStart(Route::Clint);
        backendServer().reply(kind.remove, replyOf(c.reply));
        QObject screen;
        QSignalSpy announcements(kind.vm, &ViewModel::changed);
        const int question = kind.vm->askToDelete(&screen, "31");
        // Confirming starts the deletion but does not close the question at once; it stays up
        // while the request is under way, which is why the wait below starts from a count of 1.
        Dialogs::instance()->confirm(question);
        // The outcome is in once the error log or a dialog other than the question moved.
        ASSERT_TRUE(waitUntil([&] {
            // The count is tested before top() is used: after a silent ending there may be no
            // dialog left, and then the last condition is not evaluated.
            return !ErrorLog::recent().isEmpty() || Dialogs::instance()->count() != 1 ||
                   Dialogs::instance()->top()->content->text != QString::fromUtf8("هل انت متأكد من الحذف");
        }));
        if (c.want.dialogs.empty()) { // a silent ending: the question closed once the reply was handled
            ASSERT_TRUE(waitUntil([&] { return Dialogs::instance()->count() == 0; }));
        }
        EXPECT_EQ(shownDialogs(), c.want.dialogs);
        EXPECT_EQ(announcements.count(), c.want.announcements);
        if (!c.want.dialogs.empty()) {
            // Among these cases, a confirm colour is expected on just one dialog: the supplier's
            // failed deletion.
            EXPECT_EQ(Dialogs::instance()->top()->confirmColor.has_value(), c.want.darkButton);
        }
        const auto sent = requestsTo(kind.remove);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].form.back(), (std::pair<std::string, std::string>("id_custmer", "31")));
    }
}

TEST(PartyViewModels, AReplyThatComesAfterTheViewModelsWereReleasedChangesNothing) {
    const struct {
        const char* what;
        bool customers;
        std::string path;
        std::string reply; // what would store the party, or delete it
        // Starts the action the way the screen would, and returns with the request still
        // unanswered. The deletion has no use for the sheet.
        std::function<void(PartyViewModel*, QObject*, Sheet&)> start;
    } cases[] = {
        {"add", true, "/api/addcust", R"({"stat":{"regestersuccess":true}})",
         [](PartyViewModel* vm, QObject* s, Sheet& sheet) {
             sheet.openToAdd(vm, s);
             sheet.host.send();
         }},
        {"edit", false, "/api/edit_mord", R"({"stat":{"regestersuccess":true}})",
         [](PartyViewModel* vm, QObject* s, Sheet& sheet) {
             sheet.openToEdit(vm, s, "3");
             sheet.host.send();
         }},
        {"delete", true, "/api/delet_cus", R"({"data":{"delet_user":true}})",
         [](PartyViewModel* vm, QObject* s, Sheet&) {
             Dialogs::instance()->confirm(vm->askToDelete(s, "3"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshStart(Route::Clint);
        backendServer().reply(c.path, c.reply);
        QObject screen;
        Sheet sheet;
        // Both branches are cast because the conditional operator needs one common type, and
        // pointers to two sibling classes do not convert to each other.
        PartyViewModel* vm = c.customers ? static_cast<PartyViewModel*>(ViewModels::get<Customer>())
                                         : static_cast<PartyViewModel*>(ViewModels::get<Suppliers>());
        // Taken before the start and compared as growth, so that earlier requests to the same path
        // cannot end the wait too soon.
        const int ended = backend::endedRequests(QString::fromStdString(c.path));
        c.start(vm, &screen, sheet);
        // The run ends (the root goes) while the request is under way.
        ViewModels::instance().releaseAll();
        // Success here shows no dialog to wait for, so the end of the request itself is the
        // signal. From the release on, vm must not be used.
        ASSERT_TRUE(
            waitUntil([&] { return backend::endedRequests(QString::fromStdString(c.path)) > ended; }));
        // No dialog of the outcome; the question stays where the deletion was asked for.
        EXPECT_EQ(dialogTexts(), c.what == std::string("delete")
                                     ? QStringList({QString::fromUtf8("هل انت متأكد من الحذف")})
                                     : QStringList());
        EXPECT_TRUE(ErrorLog::recent().isEmpty()) << ErrorLog::recent().join("; ").toStdString();
    }
}

TEST(PartyViewModels, LedgerActionPushesTheKindsRouteWithThePartyIdAndTheTextsDiffer) {
    freshStart(Route::Clint);
    ViewModels::get<Customer>()->openLedger("42");
    EXPECT_EQ(Navigator::instance()->entries().back().route, "debt");
    EXPECT_EQ(Navigator::instance()->entries().back().argument, "42");
    ViewModels::get<Suppliers>()->openLedger("7");
    // The second ledger is pushed on top of the first and does not replace it.
    EXPECT_EQ(Navigator::instance()->routes(), QStringList({"Clint", "debt", "Suppdebt"}));
    EXPECT_EQ(Navigator::instance()->entries().back().argument, "7");

    const auto c = ViewModels::get<Customer>()->texts();
    const auto s = ViewModels::get<Suppliers>()->texts();
    EXPECT_EQ(c["title"], QString::fromUtf8("العملاء"));
    EXPECT_EQ(s["title"], QString::fromUtf8("الموردين"));
    EXPECT_EQ(c["debtLabel"], QString::fromUtf8(" صافي الدين : "));
    EXPECT_EQ(s["debtLabel"], QString::fromUtf8("الدين : "));
    EXPECT_EQ(c["addAddressLabel"], QString::fromUtf8(" عنوان العميل"));
    EXPECT_EQ(s["editAddressLabel"], QString::fromUtf8("عنوان المورد"));
    EXPECT_EQ(c["compactAddSize"].toDouble(), 18);
    EXPECT_EQ(s["compactAddSize"].toDouble(), 20);
}

TEST(PartyRules, APartyNeedsANameThatIsNotBlank) {
    const QString wait = QString::fromUtf8("اكتب الاسم أولا");
    // nameWait gives the text that asks for a name, or an empty one when the name will do. Blanks
    // around a name do not matter, and "0" counts as a name.
    const struct {
        QString name;
        QString wait;
    } cases[] = {
        {"", wait},
        {"   ", wait},
        {"\t\n", wait},
        {QString(QChar(0x00A0)), wait}, // a no-break space is a blank too
        {QString::fromUtf8("نور"), {}},
        {QString::fromUtf8("  نور  "), {}},
        {"0", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PartyRules::nameWait(c.name), c.wait) << c.name.toStdString();
}
