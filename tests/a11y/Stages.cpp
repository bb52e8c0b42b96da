/*
 * Takes the app to each place the tests visit, by working its controls and answering its requests
 * with canned replies. beginStages() must run first: it resets the shared app state and sets the
 * replies the stages rely on. Each stage then loads a root route, pushes or clicks its way on, and
 * waits for the effect it needs. Steps are chained so that the first failure ends the stage and
 * comes back with its own message.
 */
#include "Stages.h"

#include "TestSession.h"
#include "core/Preferences.h"
#include "shell/TextScale.h"
#include "shell/ViewModels.h"

#include <QQmlProperty>

namespace {

using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

// The second customer has no phone or address, so the screens also meet a party with those fields
// missing. Id 42 is the party whose ledger is opened.
const char* kCustomers =
    R"({"data":[{"id":42,"name":"سامي","phone":"+966 55 987 6543","address":"عمان"},{"id":43,"name":"ليلى"}]})";
const char* kSuppliers = R"({"data":[{"id":51,"name":"مخازن النور","phone":"0791","address":"اربد"}]})";
// The totals agree with the entries: 150 - 20 = 130 owed, 300 repaid, and 130 - 300 = -170. Change
// an entry and the totals the tests look for must change with it.
const char* kLedger = R"({
    "money":[{"id":11,"mone_cunt":"150","detels":"سكر وشاي"},{"id":12,"mone_cunt":"-20","detels":"مرتجع"}],
    "reimbursement":[{"id":21,"mone_proses":"300","detels":"نقدا"}],
    "total":{"total_mon":130,"reimbursement":300,"the_difference":-170}})";

// Polls through waitUntil and turns a timeout into a failure that says what was missing, since the
// bare bool would not.
AssertionResult until(const std::function<bool()>& condition, const char* what) {
    if (waitUntil(condition))
        return AssertionSuccess();
    return AssertionFailure() << what;
}

// The root on `route`, once the window's size has reached the text scale.
AssertionResult root(QuickFixture& fx, Route::Name route) {
    fx.loadMain(route);
    return until(
        [&] {
            // TextScale is one instance for all windows, so it can still hold an earlier window's
            // size when this one loads.
            return TextScale::instance()->width() == fx.view().width() &&
                   TextScale::instance()->height() == fx.view().height();
        },
        "the text scale did not reach the window's size");
}

// Calls `next` only after a success; a failure is handed on untouched with its message. `next`
// runs before this returns, which is why callers may capture locals by reference.
AssertionResult then(AssertionResult first, const std::function<AssertionResult()>& next) {
    return first ? next() : first;
}

// Walks the password reset from its e-mail step (0) through the code step (1) to the new-password
// step (2) and stops at `step`. Each reply is set before the click that asks for it.
AssertionResult resetAt(QuickFixture& fx, Ui& ui, int step) {
    if (auto r = root(fx, Route::Login); !r)
        return r;
    Navigator::instance()->push(Route::Reset);
    if (auto r = until([&] { return ui.has("emailStep"); }, "no e-mail step"); !r || step == 0)
        return r;
    backendServer().reply("/api/resetpassword", R"({"success":true,"emailexets":false})");
    if (auto r = ui.click("sendCodeButton"); !r)
        return r;
    if (auto r = ui.confirmDialog(QString::fromUtf8("تم ارسال الرمز تفقد بريدك الالكتروني")); !r)
        return r;
    if (auto r = until([&] { return ui.has("codeStep"); }, "no code step"); !r || step == 1)
        return r;
    backendServer().reply("/api/valdatecode", R"({"stat":{"resetepass":true},"data":[{"id":7,"name":"R"}]})");
    if (auto r = ui.click("checkCodeButton"); !r)
        return r;
    if (auto r = ui.confirmDialog(QString::fromUtf8("ادخل كلمة المرور الجديدة")); !r)
        return r;
    return until([&] { return ui.has("passwordStep"); }, "no new-password step");
}

// A list screen over home, with its rows read.
AssertionResult list(QuickFixture& fx, Ui& ui, Route::Name route, int rows) {
    if (auto r = root(fx, Route::Home); !r)
        return r;
    // Pushed on top of Home rather than loaded as the root, so that going back leads to home.
    Navigator::instance()->push(route);
    return until([&] { return ui.items("partyRow").size() == rows; }, "the rows did not come");
}

// Opens the ledger of customer 42 from the customer list, so the list lies beneath it. The
// expected two debt cards and one repayment card match kLedger.
AssertionResult ledger(QuickFixture& fx, Ui& ui) {
    if (auto r = list(fx, ui, Route::Clint, 2); !r)
        return r;
    Navigator::instance()->push(Route::Debt, "42");
    if (auto r =
            until([&] { return ui.items("debtCard").size() == 2 && ui.items("repaymentCard").size() == 1; },
                  "the entries did not come");
        !r)
        return r;
    // The statement and reminder buttons wait, disabled, until the party itself has been read.
    return until(
        [&] {
            // Looked up again at each poll, and null until the buttons exist.
            auto* statement = ui.item("statementButtonControl");
            auto* reminder = ui.item("reminderButtonControl");
            return statement && reminder && statement->isEnabled() && reminder->isEnabled();
        },
        "the party was not read");
}

// Slides the first row open to the right, uncovering delete and edit.
AssertionResult rowActions(Ui& ui) {
    // value(0) yields null for an empty list, where indexing would be out of range. The drag
    // covers 60% of the row's width, so 240 pixels on a row 400 wide.
    auto* row = ui.items("partyRow").value(0);
    return row ? ui.slideOpen(row, static_cast<int>(row->width() * 0.6)) : AssertionFailure() << "no row";
}

} // namespace

void beginStages(Platform::Kind layout) {
    Platform::overrideForTests(layout);
    freshStart(Route::Login);
    ViewModels::instance().releaseAll();
    Preferences::writeText("id", "7");
    Preferences::writeText("name", QString::fromUtf8("سارة"));
    backendServer().reply("/api/getAllcus", kCustomers);
    backendServer().reply("/api/getAllmor", kSuppliers);
    backendServer().reply("/api/serch_Customer", kCustomers);
    backendServer().reply("/api/getcus_mon", kLedger);
    backendServer().reply("/api/getmor_mon", kLedger);
    backendServer().reply("/api/update", R"({"status":"3"})");
    backendServer().reply("/api/login", R"({"stat":{"loginsuccess":false}})");
}

// Built once, on the first call, so references and iterators into it stay valid. The tests find
// stages by their exact names, so a rename must be made there too.
const std::vector<Stage>& allStages() {
    static const std::vector<Stage> stages = {
        {"login", [](QuickFixture& fx, Ui&) { return root(fx, Route::Login); }},
        {"login refused (dialog)",
         [](QuickFixture& fx, Ui& ui) {
             return then(root(fx, Route::Login), [&] {
                 return then(ui.click("loginButton"),
                             [&] { return ui.dialogShown(QString::fromUtf8("الايميل او كلمه المرور خطأ")); });
             });
         }},
        {"register", [](QuickFixture& fx, Ui&) { return root(fx, Route::Register); }},
        {"reset, e-mail step", [](QuickFixture& fx, Ui& ui) { return resetAt(fx, ui, 0); }},
        {"reset, code step", [](QuickFixture& fx, Ui& ui) { return resetAt(fx, ui, 1); }},
        {"reset, new-password step", [](QuickFixture& fx, Ui& ui) { return resetAt(fx, ui, 2); }},
        {"home",
         [](QuickFixture& fx, Ui& ui) {
             return then(root(fx, Route::Home), [&] { return ui.textBecomes("customerCount", "2"); });
         }},
        {"home drawer",
         [](QuickFixture& fx, Ui& ui) {
             return then(root(fx, Route::Home), [&] {
                 return then(ui.click("menuButton"), [&] { return ui.popupSettles("homeDrawer", true); });
             });
         }},
        {"update offer (dialog)",
         [](QuickFixture& fx, Ui& ui) {
             // Set before home loads, and in place of the 3 from beginStages(), because the offer
             // comes up without any click.
             backendServer().reply("/api/update", R"({"status":"4"})");
             return then(root(fx, Route::Home), [&] {
                 return ui.dialogShown(QString::fromUtf8("يوجد تحديث جديد هل تريد التحديث الان ..؟"));
             });
         }},
        {"customers", [](QuickFixture& fx, Ui& ui) { return list(fx, ui, Route::Clint, 2); }},
        {"suppliers", [](QuickFixture& fx, Ui& ui) { return list(fx, ui, Route::Suppliers, 1); }},
        {"customer row actions",
         [](QuickFixture& fx, Ui& ui) {
             return then(list(fx, ui, Route::Clint, 2), [&] { return rowActions(ui); });
         }},
        {"customer row menu",
         [](QuickFixture& fx, Ui& ui) {
             return then(list(fx, ui, Route::Clint, 2), [&] {
                 auto* row = ui.items("partyRow").value(0);
                 if (!row)
                     return AssertionResult(AssertionFailure() << "no row");
                 ui.rightClick(row);
                 return ui.popupSettles("partyRowMenu", true);
             });
         }},
        {"delete question (dialog)",
         [](QuickFixture& fx, Ui& ui) {
             return then(list(fx, ui, Route::Clint, 2), [&] {
                 // The row has to be slid open first, since that is what uncovers the delete
                 // button.
                 return then(rowActions(ui), [&] {
                     return then(ui.click("deleteAction"),
                                 [&] { return ui.dialogShown(QString::fromUtf8("هل انت متأكد من الحذف")); });
                 });
             });
         }},
        {"add sheet",
         [](QuickFixture& fx, Ui& ui) {
             return then(list(fx, ui, Route::Clint, 2), [&] {
                 return then(ui.click("addButton"), [&] { return ui.popupSettles("addSheet", true); });
             });
         }},
        {"edit sheet",
         [](QuickFixture& fx, Ui& ui) {
             return then(list(fx, ui, Route::Clint, 2), [&] {
                 return then(rowActions(ui), [&] {
                     return then(ui.click("editAction"), [&] { return ui.popupSettles("editSheet", true); });
                 });
             });
         }},
        {"customer search",
         [](QuickFixture& fx, Ui& ui) {
             return then(list(fx, ui, Route::Clint, 2), [&] {
                 return then(ui.click("searchButton"), [&] {
                     // Nothing is typed: the search opens with both customers from its canned
                     // reply as suggestions.
                     return until(
                         [&] { return ui.has("suggestionsView") && ui.items("partyRow").size() == 2; },
                         "no suggestions");
                 });
             });
         }},
        {"ledger", [](QuickFixture& fx, Ui& ui) { return ledger(fx, ui); }},
        {"entry sheet",
         [](QuickFixture& fx, Ui& ui) {
             return then(ledger(fx, ui), [&] {
                 return then(ui.click("addDebtButton"), [&] { return ui.popupSettles("entrySheet", true); });
             });
         }},
    };
    return stages;
}
