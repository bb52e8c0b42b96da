// The account and update view models against the fake backend: for each reply, where the user ends
// up, which dialogs open, what is stored.
#include "HomeScreen/UpdateProvider.h"
#include "LoginScreen/LoginProvider.h"
#include "Overrides.h"
#include "RegisterScreen/RegisterProvider.h"
#include "ReseatPassword/ResetPasswordProvider.h"
#include "Settings.h"
#include "Sync.h"
#include "TestSession.h"
#include "Wait.h"
#include "core/Preferences.h"
#include "core/net/Backend.h"
#include "shell/Platform.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>

#include <functional>
#include <optional>

namespace {

// Runs the login, registration, password reset and update providers against scripted backend
// replies and checks what they leave behind. A typical case calls freshStart, scripts a reply for
// a path, starts the provider, then reads the routes, dialogs, stored preferences and error log.
// Those live in process-wide objects, so a case depends on freshStart having cleared what the case
// before it left. Providers are started in two ways: operations run to their end through failed or
// runSync, and entry points such as login or check that return at once, after which the test waits
// for a dialog, a log entry or the ended-request count.
const QString kLoginError = QString::fromUtf8("الايميل او كلمه المرور خطأ");
// The trailing space belongs to the text: dialog texts are compared exactly, so trimming it here
// breaks the registration cases.
const QString kEmailInUse = QString::fromUtf8("الايميل مستخدم من قبل ");
const QString kCodeSent = QString::fromUtf8("تم ارسال الرمز تفقد بريدك الالكتروني");
const QString kCheckEmail = QString::fromUtf8("تأكد من البريد الالكتروني ثم اعد المحاوله");
const QString kEnterNewPassword = QString::fromUtf8("ادخل كلمة المرور الجديدة");
const QString kWrongCode = QString::fromUtf8("الكود خطأ , اعد المحاولة");
const QString kPasswordChanged = QString::fromUtf8("تم تغيير كلمة المرور");
const QString kChangeFailed = QString::fromUtf8("حدث خطأ , اعد المحاولة");
const QString kUpdateOffer = QString::fromUtf8("يوجد تحديث جديد هل تريد التحديث الان ..؟");
// Expected colours of the confirm button and of its label, shared by the dialog checks below.
const QColor kDark(0x1B, 0x26, 0x2C);
const QColor kLight(0xE9, 0xF0, 0xFD);

// QString treats null and empty text as equal in comparisons, so a check against QString() or ""
// does not tell a missing value from an empty one.
QString stored(const char* key) {
    return Preferences::readText(QString::fromLatin1(key));
}

// A row names only what differs from the defaults: {stay, {kLoginError}} also expects no stored
// id, no stored name and no error. The routes are the whole stack, bottom first.
struct Outcome {
    QStringList routes;
    QStringList dialogs;
    QString id;
    QString name;
    bool error = false;
};

// Compares whole lists, so an extra dialog or a leftover route fails as well as a missing one. The
// checks are EXPECTs, so one mismatch does not hide the others, and the trace names the reply that
// caused it.
void expectOutcome(const Outcome& want, bool error, const std::string& reply) {
    SCOPED_TRACE(reply);
    EXPECT_EQ(Navigator::instance()->routes(), want.routes);
    EXPECT_EQ(dialogTexts(), want.dialogs);
    EXPECT_EQ(stored(Preferences::kUserId), want.id);
    EXPECT_EQ(stored(Preferences::kUserName), want.name);
    EXPECT_EQ(error, want.error);
}

} // namespace

// Without an accepted login, either "loginsuccess" being false or the message being exactly "nooo"
// is enough for the error dialog. An empty "stat" or the message "no" matches neither and leaves
// the user where they were, without an error.
TEST(LoginProvider, EachReplyLeadsHomeToTheErrorDialogOrNowhere) {
    const QStringList stay{"loginScreen"};
    const struct {
        std::string reply;
        Outcome want;
    } cases[] = {
        {R"({"stat":{"loginsuccess":true},"data":[{"id":17,"name":"سارة","email":"s@x.y"}]})",
         {{"Home"}, {}, "17", QString::fromUtf8("سارة")}},
        {R"({"stat":{"loginsuccess":false},"message":"nooo"})", {stay, {kLoginError}}},
        {R"({"stat":{"loginsuccess":false}})", {stay, {kLoginError}}},
        {R"({"message":"nooo"})", {stay, {kLoginError}}},
        {R"({"stat":{},"message":"nooo"})", {stay, {kLoginError}}},
        {R"({"message":"no"})", {stay, {}}},
        {R"({"stat":{}})", {stay, {}}},
        {R"({})", {stay, {}}},
        // Accepted without an account record: nothing stored, nothing shown, the error is logged.
        {R"({"stat":{"loginsuccess":true}})", {stay, {}, "", "", true}},
        {R"({"stat":{"loginsuccess":true},"data":[]})", {stay, {}, "", "", true}},
        // A reply that does not decode.
        {R"({"stat":{"loginsuccess":true},"data":[{"id":"17","name":"x"}]})", {stay, {}, "", "", true}},
    };
    // The provider is fetched once and used after every freshStart, so freshStart must not destroy
    // view models. Sharing it also means an earlier reply must not influence a later case.
    auto* vm = ViewModels::get<LoginProvider>();
    QObject screen;
    for (const auto& c : cases) {
        freshStart(Route::Login, &screen);
        backendServer().reply("/api/login", c.reply);
        // Created after freshStart, so that only announcements made by the login itself are
        // counted.
        QSignalSpy changes(vm, &ViewModel::changed);
        // The result is kept instead of asserted, because some rows expect the operation to fail.
        // The odd e-mail and the empty password must still reach the backend, otherwise no row
        // would get its scripted reply.
        const bool error = failed(vm->loginProvider(&screen, " Me@X.y ", ""));
        expectOutcome(c.want, error, c.reply);
        // The error dialog comes with a change announcement; nothing else announces one.
        EXPECT_EQ(changes.count(), c.want.dialogs.size()) << c.reply;
    }
}

// The backend says yes but the id cannot be saved. The user has to be told and must not be moved
// to Home, where they would be without a stored account.
TEST(LoginProvider, AnAcceptedLoginWhoseIdCannotBeStoredShowsTheErrorAndStays) {
    QObject screen;
    freshStart(Route::Login, &screen);
    backendServer().reply("/api/login", R"({"stat":{"loginsuccess":true},"data":[{"id":17,"name":"x"}]})");
    // The preferences cannot be written: a folder stands where their file goes.
    const QString file =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ledgora", "Ledgora").fileName();
    // A folder cannot be created while a file of the same name exists, so a preferences file from
    // an earlier test goes first.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    ViewModels::get<LoginProvider>()->login(&screen, "s@x.y", "secret");
    // The result is held back until the folder is removed. Asserting here directly would return on
    // failure with the folder still in place, and later tests could not write preferences.
    const bool told = waitUntil([] { return Dialogs::instance()->count() == 1; });
    QDir(file).removeRecursively();
    ASSERT_TRUE(told) << "no dialog";
    EXPECT_EQ(shownDialogs(), std::vector<ShownDialog>({{DialogKind::Error, "<none>",
                                                         QString::fromUtf8("تعذر حفظ بيانات الدخول")}}));
    EXPECT_EQ(Navigator::instance()->routes(), QStringList({"loginScreen"}));
}

TEST(LoginProvider, SendsTheInputsAsTypedAndTheErrorDialogLooksAsAsked) {
    freshStart(Route::Login);
    backendServer().reply("/api/login", R"({"stat":{"loginsuccess":false}})");
    QObject screen;
    ASSERT_FALSE(failed(ViewModels::get<LoginProvider>()->loginProvider(&screen, " Me@X.y ", "")));
    const auto request = backendServer().lastRequest();
    EXPECT_EQ(request.path, "/api/login");
    EXPECT_EQ(request.form, (FakeBackend::Pairs{{"email", " Me@X.y "}, {"password", ""}}));
    // An ASSERT, since the next line dereferences the top dialog and needs one to exist.
    ASSERT_EQ(Dialogs::instance()->count(), 1);
    const DialogParams& d = *Dialogs::instance()->top();
    EXPECT_EQ(d.kind, DialogKind::Error);
    EXPECT_EQ(d.animation, DialogAnimation::SlideFromBottom);
    EXPECT_EQ(d.confirmText, QString::fromUtf8("حسنا"));
    EXPECT_FALSE(d.content.has_value());
    EXPECT_EQ(d.confirmColor, kDark);
    // Checks both optionals before they are dereferenced below: the style itself, then the design
    // size inside it.
    ASSERT_TRUE(d.confirmTextStyle && d.confirmTextStyle->designSize);
    EXPECT_EQ(*d.confirmTextStyle->designSize, 24.0);
    EXPECT_EQ(d.confirmTextStyle->family, QStringLiteral("Tajawal"));
    EXPECT_FALSE(d.showCancel);
    EXPECT_FALSE(d.onConfirm); // the button only closes it
}

// The name has its own signal, so reading it does not trigger the general change announcement that
// listeners of the whole view model react to.
TEST(LoginProvider, GetNameReadsTheStoredNameAndAnnouncesOnlyTheName) {
    freshStart(Route::Home);
    auto* vm = ViewModels::get<LoginProvider>();
    QSignalSpy changes(vm, &ViewModel::changed);
    QSignalSpy names(vm, &LoginProvider::nameChanged);
    // Written straight to the preferences under the key getName reads, so no login is needed to
    // have a name.
    Preferences::writeText("name", QString::fromUtf8("علي"));
    EXPECT_EQ(runSync(vm->getName()), QString::fromUtf8("علي"));
    EXPECT_EQ(vm->name(), QString::fromUtf8("علي"));
    EXPECT_EQ(runSync(vm->getName()), QString::fromUtf8("علي"));
    // Two reads give one signal: the first changes the name, the second finds the same value and
    // stays silent. The count also needs the provider not to hold this name already.
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(changes.count(), 0);
}

// Differs from login in that the message "nooo" means nothing here: without "regestersuccess" or
// "emailexets" being true, nothing is shown. The in-use dialog needs only "emailexets" to be true,
// even when "regestersuccess" is absent.
TEST(RegisterProvider, EachReplyLeadsHomeToTheInUseDialogOrNowhere) {
    const QStringList stay{"registerScreen"};
    const struct {
        std::string reply;
        Outcome want;
    } cases[] = {
        {R"({"stat":{"regestersuccess":true,"emailexets":false},"data":[{"id":5,"name":"Nour"}]})",
         {{"Home"}, {}, "5", "Nour"}},
        // Success is read first.
        {R"({"stat":{"regestersuccess":true,"emailexets":true},"data":[{"id":5,"name":"Nour"}]})",
         {{"Home"}, {}, "5", "Nour"}},
        {R"({"stat":{"regestersuccess":false,"emailexets":true}})", {stay, {kEmailInUse}}},
        {R"({"stat":{"emailexets":true}})", {stay, {kEmailInUse}}},
        {R"({"stat":{"regestersuccess":false,"emailexets":false}})", {stay, {}}},
        {R"({"message":"nooo"})", {stay, {}}},
        {R"({})", {stay, {}}},
        {R"({"stat":{"regestersuccess":true}})", {stay, {}, "", "", true}},
        {R"({"stat":{"regestersuccess":true},"data":[]})", {stay, {}, "", "", true}},
    };
    auto* vm = ViewModels::get<RegisterProvider>();
    QObject screen;
    for (const auto& c : cases) {
        freshStart(Route::Register, &screen);
        backendServer().reply("/api/regester", c.reply);
        const bool error = failed(vm->RegisterProviderView(&screen, "n@x.y", "Nour", "secret1"));
        expectOutcome(c.want, error, c.reply);
        // top() gives null when no dialog is open, so the look is checked just for the rows that
        // expect the in-use dialog. That one did open is already covered by expectOutcome.
        if (const DialogParams* d = Dialogs::instance()->top()) {
            EXPECT_EQ(d->kind, DialogKind::Error);
            EXPECT_EQ(d->animation, DialogAnimation::SlideFromBottom);
            EXPECT_EQ(d->confirmColor, kDark);
            EXPECT_EQ(d->confirmTextStyle->color, kLight);
        }
    }
    // Checked once after the loop, because every row submits the same inputs.
    EXPECT_EQ(backendServer().lastRequest().form,
              (FakeBackend::Pairs{{"email", "n@x.y"}, {"name", "Nour"}, {"password", "secret1"}}));
}

// The two outcomes are decided independently. The code counts as sent only when "success" is true
// and "emailexets" is explicitly false, while the message "nooo" opens the error dialog whatever
// the other fields say. A reply that meets both conditions therefore opens two dialogs.
TEST(ResetPasswordProvider, CodeRequestRepliesSetTheStepAndOpenTheirDialogs) {
    const struct {
        std::string reply;
        bool codeSent;
        QStringList dialogs;
    } cases[] = {
        {R"({"success":true,"emailexets":false})", true, {kCodeSent}},
        // Absent "emailexets" is not false.
        {R"({"success":true})", false, {}},
        {R"({"success":true,"emailexets":true})", false, {}},
        // Both outcomes: the error dialog over the success dialog.
        {R"({"success":true,"emailexets":false,"message":"nooo"})", true, {kCodeSent, kCheckEmail}},
        {R"({"message":"nooo"})", false, {kCheckEmail}},
        {R"({"success":false,"regester":false})", false, {}},
    };
    for (const auto& c : cases) {
        freshStart(Route::Reset);
        // The flags never go back during a run: each case starts from a new provider.
        ViewModels::instance().releaseAll();
        // Has to come after releaseAll: a pointer taken before it would refer to a destroyed
        // provider.
        auto* vm = ViewModels::get<ResetPasswordProvider>();
        backendServer().reply("/api/resetpassword", c.reply);
        QObject screen;
        EXPECT_FALSE(failed(vm->resetProvider(&screen, "Me@X.y")));
        EXPECT_EQ(vm->codeSent(), c.codeSent) << c.reply;
        EXPECT_EQ(dialogTexts(), c.dialogs) << c.reply;
        // The address is remembered only once a code was sent, and as typed, capitals included. In
        // the other rows it stays empty.
        EXPECT_EQ(vm->email(), c.codeSent ? QString("Me@X.y") : QString()) << c.reply;
        EXPECT_EQ(backendServer().lastRequest().form, (FakeBackend::Pairs{{"email", "Me@X.y"}}));
        // Walks all dialogs, not just the top one, because the row with both outcomes has a second
        // dialog underneath that must look the same.
        for (int i = 0; i < Dialogs::instance()->count(); ++i) {
            const DialogParams& d = Dialogs::instance()->at(i);
            // The title is present but empty, which is not the same as having no title.
            EXPECT_TRUE(d.title.has_value() && d.title->isEmpty());
            EXPECT_EQ(d.content->designSize, 18);
            EXPECT_EQ(d.content->color, QColor(Qt::black));
            EXPECT_EQ(d.animation, DialogAnimation::SlideFromBottom);
            EXPECT_EQ(d.confirmText, QString::fromUtf8("حسنا"));
            EXPECT_EQ(d.confirmColor, kDark);
            EXPECT_EQ(d.confirmTextStyle->color, kLight);
        }
    }
}

// A reply without "stat" is an error here, while at login it is not. An empty "stat" is readable
// but says neither yes nor no, so nothing is shown and nothing fails.
TEST(ResetPasswordProvider, CodeCheckRepliesLogInShowTheWrongCodeDialogOrFail) {
    const struct {
        std::string reply;
        bool accepted;
        QStringList dialogs;
        QString id;
        bool error;
    } cases[] = {
        {R"({"stat":{"resetepass":true},"data":[{"id":9,"name":"Rami"}]})",
         true,
         {kEnterNewPassword},
         "9",
         false},
        {R"({"stat":{"resetepass":false}})", false, {kWrongCode}, "", false},
        {R"({"stat":{}})", false, {}, "", false},
        {R"({"message":"nooo"})", false, {}, "", true},
        // Accepted without a record: the step moves on, nothing is stored, the error is logged.
        {R"({"stat":{"resetepass":true}})", true, {}, "", true},
    };
    for (const auto& c : cases) {
        freshStart(Route::Reset);
        ViewModels::instance().releaseAll();
        auto* vm = ViewModels::get<ResetPasswordProvider>();
        backendServer().reply("/api/valdatecode", c.reply);
        QObject screen;
        EXPECT_EQ(failed(vm->resetCodeProvider("12", &screen, "me@x.y")), c.error) << c.reply;
        // In the last row this is true although the operation failed: the step is marked accepted
        // before the missing account record is noticed.
        EXPECT_EQ(vm->codeAccepted(), c.accepted) << c.reply;
        EXPECT_EQ(dialogTexts(), c.dialogs) << c.reply;
        EXPECT_EQ(stored(Preferences::kUserId), c.id) << c.reply;
    }
}

// The code stays text, so "0042" keeps its leading zeros; turning it into a number would send 42.
TEST(ResetPasswordProvider, TheCodeIsCheckedAgainstTheLowerCasedEmail) {
    freshStart(Route::Reset);
    backendServer().reply("/api/valdatecode", R"({"stat":{"resetepass":false}})");
    QObject screen;
    ViewModels::get<ResetPasswordProvider>()->checkCode(&screen, "0042", "Me@X.Y");
    // The dialog can only follow the reply, so once it is open the request has been recorded and
    // lastRequest can be read.
    ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 1; })) << "the wrong-code dialog";
    EXPECT_EQ(backendServer().lastRequest().form,
              (FakeBackend::Pairs{{"email", "me@x.y"}, {"code", "0042"}}));
}

// Takes one provider through a refused, an unreadable and an accepted password in that order. The
// steps build on each other: the first two must leave the reset in progress for the third to
// complete.
TEST(ResetPasswordProvider, NewPasswordRepliesFinishTheResetOrShowTheError) {
    QObject screen;
    // Stored by an accepted code.
    const auto acceptCode = [&] {
        // Starts from a new provider, so both flags are set by the two requests below. The
        // returned pointer is valid until the next releaseAll.
        ViewModels::instance().releaseAll();
        auto* vm = ViewModels::get<ResetPasswordProvider>();
        backendServer().reply("/api/resetpassword", R"({"success":true,"emailexets":false})");
        backendServer().reply("/api/valdatecode",
                              R"({"stat":{"resetepass":true},"data":[{"id":9,"name":"Rami"}]})");
        // Both steps are run so that codeSent and codeAccepted are true beforehand; otherwise the
        // later check that a completed reset clears them would prove nothing.
        runSync(vm->resetProvider(&screen, "me@x.y"));
        runSync(vm->resetCodeProvider("1234", &screen, "me@x.y"));
        // Removes the dialogs of the two earlier steps, so the checks after this see only those of
        // the new password.
        clearDialogs();
        return vm;
    };

    freshStart(Route::Login);
    // Puts the reset screen over the login screen, so the end of the test can show that confirming
    // replaces the whole stack and not just its top.
    Navigator::instance()->push(Route::Reset);
    auto* vm = acceptCode();
    backendServer().reply("/api/setNewPassword", R"({"stat":{"resetepass":false}})");
    EXPECT_FALSE(failed(vm->setNewPasswordProvider(&screen, "newpass")));
    EXPECT_EQ(dialogTexts(), QStringList{kChangeFailed});
    // A refused password keeps the accepted code, so the user can try another password without
    // asking for a new code.
    EXPECT_TRUE(vm->codeAccepted());
    // The id 9 comes from the record that the accepted code stored; the caller passes only the
    // password.
    EXPECT_EQ(backendServer().lastRequest().form, (FakeBackend::Pairs{{"id", "9"}, {"password", "newpass"}}));

    clearDialogs();
    backendServer().reply("/api/setNewPassword", R"({"message":"x"})");
    // Without "stat" the operation fails and opens no dialog of its own. The unreachable dialog
    // belongs to the setNewPassword entry point, which the UserActions cases cover.
    EXPECT_TRUE(failed(vm->setNewPasswordProvider(&screen, "newpass")));
    EXPECT_EQ(Dialogs::instance()->count(), 0);

    backendServer().reply("/api/setNewPassword", R"({"stat":{"resetepass":true}})");
    EXPECT_FALSE(failed(vm->setNewPasswordProvider(&screen, "newpass")));
    ASSERT_EQ(dialogTexts(), QStringList{kPasswordChanged});
    // A completed reset starts over at the e-mail step.
    EXPECT_FALSE(vm->codeSent());
    EXPECT_FALSE(vm->codeAccepted());
    // Success alone does not move the user: both routes stay until the dialog is confirmed.
    EXPECT_EQ(Navigator::instance()->routes(), QStringList({"loginScreen", "reset"}));
    // confirm takes the dialog's id, not its row, so the id is read from the model first. Row 0 is
    // the only dialog open.
    const int id = Dialogs::instance()->data(Dialogs::instance()->index(0), Dialogs::IdRole).toInt();
    Dialogs::instance()->confirm(id);
    // Login and reset are both gone from the stack, so there is no way back into the finished
    // reset.
    EXPECT_EQ(Navigator::instance()->routes(), QStringList({"Home"}));
    EXPECT_EQ(Dialogs::instance()->count(), 0);
}

// The missing id neither stops the request nor drops the field: "id" is sent empty and the backend
// decides. This needs freshStart to leave no id from an earlier test.
TEST(ResetPasswordProvider, WithoutAStoredIdTheNewPasswordIsSentWithAnEmptyId) {
    freshStart(Route::Reset);
    backendServer().reply("/api/setNewPassword", R"({"stat":{"resetepass":false}})");
    QObject screen;
    runSync(ViewModels::get<ResetPasswordProvider>()->setNewPasswordProvider(&screen, "abcdef"));
    EXPECT_EQ(backendServer().lastRequest().form, (FakeBackend::Pairs{{"id", ""}, {"password", "abcdef"}}));
}

// The status must be a number written as text. "3" is not offered and "4" is, and "10" shows that
// the comparison is numeric, since as text "10" sorts before "3". An absent or null status means
// no update, while "abc" or a bare JSON 4 is an error.
TEST(UpdateProvider, OffersTheUpdateOnlyForANewerReleaseNumber) {
    const struct {
        std::string reply;
        bool offered;
        bool error;
    } cases[] = {
        {R"({"status":"4"})", true, false},
        {R"({"status":"3"})", false, false},
        {R"({"status":"0"})", false, false},
        {R"({"status":"-1"})", false, false},
        {R"({})", false, false},
        {R"({"status":null})", false, false},
        {R"({"status":"abc"})", false, true},
        {R"({"status":4})", false, true},
        {R"({"status":"10"})", true, false},
    };
    auto* vm = ViewModels::get<UpdateProvider>();
    QObject screen;
    for (const auto& c : cases) {
        freshStart(Route::Home);
        backendServer().reply("/api/update", c.reply);
        EXPECT_EQ(failed(vm->updateProvider(&screen)), c.error) << c.reply;
        EXPECT_EQ(dialogTexts(), c.offered ? QStringList{kUpdateOffer} : QStringList{}) << c.reply;
    }
    // The check sends nothing about this installation: a plain GET without a query, so the
    // comparison has to happen in the provider.
    EXPECT_EQ(backendServer().lastRequest().method, "GET");
    EXPECT_FALSE(backendServer().lastRequest().hasQuery);
}

TEST(UpdateProvider, TheOfferLooksAsAskedAndItsConfirmLeavesItOpen) {
    freshStart(Route::Home);
    backendServer().reply("/api/update", R"({"status":"4"})");
    QObject screen;
    runSync(ViewModels::get<UpdateProvider>()->updateProvider(&screen));
    ASSERT_EQ(Dialogs::instance()->count(), 1);
    const DialogParams& d = *Dialogs::instance()->top();
    EXPECT_EQ(d.kind, DialogKind::Info);
    EXPECT_EQ(d.title, QString(""));
    EXPECT_EQ(d.content->designSize, 18);
    EXPECT_TRUE(d.showCancel);
    // The spaces around the label are part of the expected text.
    EXPECT_EQ(d.cancelText, QString::fromUtf8("     لا     "));
    EXPECT_EQ(d.cancelTextStyle->color, QColor(0xF4, 0x43, 0x36));
    EXPECT_EQ(d.confirmText, QString::fromUtf8("تحديث"));
    EXPECT_EQ(d.confirmColor, kDark);
    // No URL launcher in this process: the download page cannot be opened, the dialog stays.
    const int id = Dialogs::instance()->data(Dialogs::instance()->index(0), Dialogs::IdRole).toInt();
    Dialogs::instance()->confirm(id);
    // The launch failure arrives later through the error log, so the test waits for that entry.
    // Checking the dialog count straight after confirm could pass before the launch had been
    // tried.
    ASSERT_TRUE(waitUntil([] { return ErrorLog::recent().size() == 1; })) << "the launcher's failure logged";
    // The target depends on the platform running the tests: the download page on Windows, the
    // store page elsewhere.
    const QString expected = QString::fromUtf8(
        Platform::current() == Platform::Kind::Windows ? settings::kDownloadUrl : settings::kStoreUrl);
    EXPECT_EQ(ErrorLog::recent().front(), "Could not launch " + expected);
    EXPECT_EQ(Dialogs::instance()->count(), 1);
}

// The reply would normally offer the update, so the absence of a dialog can only come from the
// deleted screen.
TEST(UpdateProvider, NoDialogWhenTheScreenIsGoneBeforeTheReply) {
    freshStart(Route::Home);
    backendServer().reply("/api/update", R"({"status":"4"})");
    backendServer().hold("/api/update");
    // The count is cumulative, so it is read before the check starts; a later rise means this
    // request has ended.
    const int before = backend::endedRequests("/api/update");
    // Allocated on the heap so that it can be deleted while the request is still waiting.
    auto* screen = new QObject;
    ViewModels::get<UpdateProvider>()->check(screen);
    // Deleting the screen before the request is out would test a different situation, so the test
    // first waits for the backend to have received it.
    ASSERT_TRUE(waitUntil([] { return !backendServer().requests().empty(); })) << "the check was sent";
    delete screen;
    backendServer().release("/api/update");
    // Without this wait the empty dialog list would prove nothing, because the reply might not
    // have been handled yet.
    ASSERT_TRUE(waitUntil([&] { return backend::endedRequests("/api/update") > before; }))
        << "the reply was handled";
    EXPECT_EQ(Dialogs::instance()->count(), 0);
}

// Crosses five user actions with four kinds of failure, twenty cases in all. Each must end the
// same way: one unreachable dialog, one log entry, the route unchanged and no id stored.
TEST(UserActions, WithoutAReadableReplyTheStartingScreenGetsTheUnreachableDialog) {
    using namespace std::chrono_literals;
    // Uses the entry points the screens call, not the awaitable operations, because showing the
    // unreachable dialog is their part.
    const struct {
        const char* name;
        Route::Name route;
        std::string path;
        std::function<void(QObject*)> start;
    } actions[] = {
        {"log in", Route::Login, "/api/login",
         [](QObject* s) { ViewModels::get<LoginProvider>()->login(s, "a@b.c", "secret1"); }},
        {"register", Route::Register, "/api/regester",
         [](QObject* s) { ViewModels::get<RegisterProvider>()->submit(s, "a@b.c", "Nour", "secret1"); }},
        {"send the code", Route::Reset, "/api/resetpassword",
         [](QObject* s) { ViewModels::get<ResetPasswordProvider>()->sendCode(s, "a@b.c"); }},
        {"check the code", Route::Reset, "/api/valdatecode",
         [](QObject* s) { ViewModels::get<ResetPasswordProvider>()->checkCode(s, "1234", "a@b.c"); }},
        {"set the password", Route::Reset, "/api/setNewPassword",
         [](QObject* s) { ViewModels::get<ResetPasswordProvider>()->setNewPassword(s, "secret1"); }},
    };
    enum class Failure { Unreachable, TimedOut, NotJson, WrongType };
    for (const auto& a : actions) {
        for (const auto failure :
             {Failure::Unreachable, Failure::TimedOut, Failure::NotJson, Failure::WrongType}) {
            SCOPED_TRACE(std::string(a.name) + ", failure " + std::to_string(static_cast<int>(failure)));
            QObject screen;
            freshStart(a.route, &screen);
            // New providers for each case, so no step or flag from an earlier action carries over.
            ViewModels::instance().releaseAll();
            // Held in optionals so that they are set up only for the matching failure, outlive the
            // switch and can be undone before the checks.
            std::optional<UnreachableBackend> unreachable;
            std::optional<ScopedTransferTimeout> shortTimeout;
            switch (failure) {
            case Failure::Unreachable:
                unreachable.emplace();
                break;
            case Failure::TimedOut: // the reply never comes (until the next case starts)
                // Shortens the transfer timeout so that the held request gives up within the time
                // waitUntil allows.
                shortTimeout.emplace(200ms);
                backendServer().reply(a.path, "{}");
                backendServer().hold(a.path);
                break;
            case Failure::NotJson:
                backendServer().reply(a.path, FakeBackend::Reply{.body = "<html>busy</html>"});
                break;
            case Failure::WrongType:
                // Valid JSON with the wrong types: "stat" is a boolean where an object is expected
                // and "success" is text where a boolean is expected. One body therefore serves
                // both the replies with "stat" and the flat reply of the code request.
                backendServer().reply(a.path, R"({"stat":true,"success":"yes"})");
                break;
            }
            a.start(&screen);
            const bool shown = waitUntil([] { return Dialogs::instance()->count() > 0; });
            // The failure has had its effect once the wait is over, so normal conditions are
            // restored before an ASSERT can leave the test.
            unreachable.reset();
            shortTimeout.reset();
            ASSERT_TRUE(shown) << "no dialog";
            EXPECT_EQ(dialogTexts(), QStringList{kUnreachable});
            const DialogParams& d = *Dialogs::instance()->top();
            EXPECT_EQ(d.kind, DialogKind::Error);
            EXPECT_EQ(d.confirmText, QString::fromUtf8("حسنا"));
            // The unreachable dialog scales in, while the dialogs for login, registration and
            // reset replies slide from the bottom.
            EXPECT_EQ(d.animation, DialogAnimation::Scale);
            EXPECT_FALSE(d.showCancel);
            EXPECT_EQ(Navigator::instance()->routes(), QStringList{Navigator::nameOf(a.route)});
            EXPECT_EQ(stored(Preferences::kUserId), QString());
            EXPECT_EQ(ErrorLog::recent().size(), 1);
        }
    }
}

// Two cases where the unreachable dialog must stay away: the screen was deleted while the request
// was running, and the reply could be read but asked for nothing.
TEST(UserActions, NoDialogForAScreenThatIsGoneNorForAReplyThatWasRead) {
    freshStart(Route::Login);
    backendServer().reply("/api/login", FakeBackend::Reply{.body = "not json"});
    backendServer().hold("/api/login");
    const int before = backend::endedRequests("/api/login");
    auto* screen = new QObject;
    ViewModels::get<LoginProvider>()->login(screen, "a@b.c", "x");
    ASSERT_TRUE(waitUntil([] { return !backendServer().requests().empty(); })) << "the login was sent";
    delete screen;
    backendServer().release("/api/login");
    ASSERT_TRUE(waitUntil([&] { return backend::endedRequests("/api/login") > before; }))
        << "the reply was handled";
    EXPECT_EQ(Dialogs::instance()->count(), 0);
    // The failure is still logged although there is no screen left to tell.
    EXPECT_EQ(ErrorLog::recent().size(), 1);

    // A reply that decoded but says nothing keeps the written behaviour: nothing is shown.
    QObject shown;
    // The first half left one log entry, so the empty-log check at the end relies on this call
    // clearing it.
    freshStart(Route::Login, &shown);
    backendServer().reply("/api/login", R"({"message":"no"})");
    // Read again, since the first login already raised the count.
    const int again = backend::endedRequests("/api/login");
    ViewModels::get<LoginProvider>()->login(&shown, "a@b.c", "x");
    ASSERT_TRUE(waitUntil([&] { return backend::endedRequests("/api/login") > again; }))
        << "the reply was handled";
    EXPECT_EQ(Dialogs::instance()->count(), 0);
    EXPECT_TRUE(ErrorLog::recent().isEmpty());
}

// The starting screen stays alive here. What must stop the move to Home is that another screen is
// now in front, not that the starting one was deleted.
TEST(Lifetimes, ALateAcceptedAccountDoesNotReplaceAScreenTheUserHasLeft) {
    const struct {
        const char* name;
        Route::Name route;
        std::string path;
        std::string reply;
        std::function<void(QObject*)> start;
        // What the user does meanwhile.
        std::function<void()> leave;
    } cases[] = {
        {"login, then the reset screen over it", Route::Login, "/api/login",
         R"({"stat":{"loginsuccess":true},"data":[{"id":17,"name":"S"}]})",
         [](QObject* s) { ViewModels::get<LoginProvider>()->login(s, "a@b.c", "x"); },
         [] { Navigator::instance()->push(Route::Reset); }},
        {"registration, then back to the login screen", Route::Register, "/api/regester",
         R"({"stat":{"regestersuccess":true},"data":[{"id":17,"name":"S"}]})",
         [](QObject* s) { ViewModels::get<RegisterProvider>()->submit(s, "a@b.c", "S", "secret1"); },
         [] { Navigator::instance()->clearAndPush(Route::Login); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first object is the screen that sent the request, the second stands for the one the
        // user moved to.
        QObject started, other;
        freshStart(c.route, &started);
        backendServer().reply(c.path, c.reply);
        backendServer().hold(c.path);
        const int before = backend::endedRequests(QString::fromStdString(c.path));
        c.start(&started);
        // Works in the second case only because freshStart empties the recorded requests;
        // otherwise the first case's request would satisfy the wait at once.
        ASSERT_TRUE(waitUntil([] { return !backendServer().requests().empty(); })) << "the request was sent";
        c.leave();
        // Tells the navigator which screen is now shown, so the one that sent the request is no
        // longer the current one.
        Navigator::instance()->attach(&other);
        // Taken after leaving: loginScreen and reset in the first case, loginScreen alone in the
        // second. The late reply must not change either.
        const QStringList left = Navigator::instance()->routes();
        backendServer().release(c.path);
        ASSERT_TRUE(
            waitUntil([&] { return backend::endedRequests(QString::fromStdString(c.path)) > before; }));
        EXPECT_EQ(Navigator::instance()->routes(), left);
        // The backend accepted the account: it is stored as written, only the move is dropped.
        EXPECT_EQ(stored(Preferences::kUserId), "17");
    }
}

// The counterpart to the late-account test: there the provider lives on and stores the id, here it
// is destroyed in mid-request and nothing after the await may run, storing included.
TEST(Lifetimes, AnOperationWhoseOwnerIsGoneEndsQuietlyAtItsAwait) {
    QObject screen;
    freshStart(Route::Login, &screen);
    backendServer().reply("/api/login", R"({"stat":{"loginsuccess":true},"data":[{"id":17,"name":"S"}]})");
    backendServer().hold("/api/login");
    const int before = backend::endedRequests("/api/login");
    ViewModels::get<LoginProvider>()->login(&screen, "a@b.c", "x");
    ASSERT_TRUE(waitUntil([] { return !backendServer().requests().empty(); })) << "the login was sent";
    // The view models go (the root went away): the login must not resume on a destroyed one.
    ViewModels::instance().releaseAll();
    backendServer().release("/api/login");
    // The count belongs to the backend layer and not to the provider, so it still rises when the
    // provider is gone.
    ASSERT_TRUE(waitUntil([&] { return backend::endedRequests("/api/login") > before; }))
        << "the reply was handled";
    EXPECT_EQ(Navigator::instance()->routes(), QStringList{"loginScreen"});
    EXPECT_EQ(stored(Preferences::kUserId), QString());
    EXPECT_EQ(Dialogs::instance()->count(), 0);
    // Ending because the owner went away is not a failure, so it must leave no log entry.
    EXPECT_TRUE(ErrorLog::recent().isEmpty()) << ErrorLog::recent().join("; ").toStdString();
}
