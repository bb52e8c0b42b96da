// The account walk end to end: the real root QML on the reference server over HTTPS, driven only
// through the UI with mouse clicks and key presses, as a user would.
#include "Overrides.h"
#include "QuickFixture.h"
#include "ReferenceServer.h"
#include "Ui.h"
#include "core/Preferences.h"
#include "core/net/Backend.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"

#include <gtest/gtest.h>

namespace {

const QString kLoginError = QString::fromUtf8("الايميل او كلمه المرور خطأ");
const QString kCodeSent = QString::fromUtf8("تم ارسال الرمز تفقد بريدك الالكتروني");
const QString kEnterNewPassword = QString::fromUtf8("ادخل كلمة المرور الجديدة");
const QString kPasswordChanged = QString::fromUtf8("تم تغيير كلمة المرور");
const QString kUpdateOffer = QString::fromUtf8("يوجد تحديث جديد هل تريد التحديث الان ..؟");

// Replies of a real server over real TLS take their time.
constexpr int kReply = 15000;

testing::AssertionResult logOut(Ui& ui) {
    if (auto r = ui.click("menuButton"); !r)
        return r;
    if (auto r = ui.popupSettles("homeDrawer", true); !r)
        return r;
    if (auto r = ui.click("logoutCard"); !r)
        return r;
    return routesBecome({"loginScreen"});
}

} // namespace

TEST(EndToEnd, RegisterLogOutLogInAndResetThePassword) {
    const ScopedPlatform drawnAs(Platform::Kind::Other);
    ReferenceServer server(3);
    ASSERT_TRUE(server.ready());
    QuickFixture fx(420, 800);
    fx.loadMain(Route::Login);
    Ui ui(fx);
    const QString email = "sara.e2e@example.com";

    // Register (compact layout): home shows the name and no parties.
    ASSERT_TRUE(ui.click("createAccountLink"));
    ASSERT_TRUE(routesBecome({"registerScreen"}));
    ASSERT_TRUE(ui.type("nameField", "Sara Test"));
    ASSERT_TRUE(ui.type("emailField", email));
    ASSERT_TRUE(ui.type("passwordField", "first-pass"));
    ASSERT_TRUE(ui.type("repeatedPasswordField", "first-pass"));
    const int updatesBefore = backend::endedRequests("/api/update");
    const int customersBefore = backend::endedRequests("/api/getAllcus");
    const int suppliersBefore = backend::endedRequests("/api/getAllmor");
    ASSERT_TRUE(ui.click("registerButton"));
    ASSERT_TRUE(routesBecome({"Home"}, kReply));
    EXPECT_TRUE(ui.textBecomes("userName", "Sara Test", kReply));
    // "0" is also what shows before the first reply: wait for the reads to have been answered.
    EXPECT_TRUE(waitUntil(
        [&] {
            return backend::endedRequests("/api/getAllcus") > customersBefore &&
                   backend::endedRequests("/api/getAllmor") > suppliersBefore;
        },
        kReply))
        << "the home screen read the counts";
    EXPECT_EQ(ui.text("customerCount"), "0");
    EXPECT_EQ(ui.text("supplierCount"), "0");
    // Release 3 is this build's: once the check has its reply, no update is offered.
    ASSERT_TRUE(waitUntil([&] { return backend::endedRequests("/api/update") > updatesBefore; }, kReply));
    EXPECT_EQ(Dialogs::instance()->count(), 0);

    // Log out from the drawer.
    ASSERT_TRUE(logOut(ui));
    EXPECT_EQ(Preferences::readText("id"), QString());

    // A wrong password: the error dialog, and the screen stays with what was typed.
    ASSERT_TRUE(ui.type("emailField", email));
    ASSERT_TRUE(ui.type("passwordField", "wrong-pass"));
    ASSERT_TRUE(ui.click("loginButton"));
    ASSERT_TRUE(ui.confirmDialog(kLoginError, kReply));
    EXPECT_EQ(Navigator::instance()->routes(), QStringList{"loginScreen"});
    EXPECT_EQ(ui.text("emailField"), email);

    ASSERT_TRUE(ui.type("passwordField", "first-pass"));
    ASSERT_TRUE(ui.click("loginButton"));
    ASSERT_TRUE(routesBecome({"Home"}, kReply));
    EXPECT_TRUE(ui.textBecomes("userName", "Sara Test", kReply));

    // Forgotten password: code by "mail" (the server's log), new password, home.
    ASSERT_TRUE(logOut(ui));
    ASSERT_TRUE(ui.click("forgotPasswordLink"));
    ASSERT_TRUE(routesBecome({"loginScreen", "reset"}));
    ASSERT_TRUE(ui.type("emailField", email));
    ASSERT_TRUE(ui.click("sendCodeButton"));
    ASSERT_TRUE(ui.confirmDialog(kCodeSent, kReply));
    QString code;
    ASSERT_TRUE(waitUntil([&] { return !(code = server.lastResetCode(email)).isEmpty(); }, kReply))
        << "the server logged no reset code";
    ASSERT_TRUE(ui.click("pinField"));
    ui.keys(code);
    ASSERT_TRUE(ui.click("checkCodeButton"));
    ASSERT_TRUE(ui.confirmDialog(kEnterNewPassword, kReply));
    ASSERT_TRUE(ui.type("newPasswordField", "second-pass"));
    ASSERT_TRUE(ui.click("changePasswordButton"));
    ASSERT_TRUE(ui.confirmDialog(kPasswordChanged, kReply));
    ASSERT_TRUE(routesBecome({"Home"}));

    // The new password logs in; the old one no longer does.
    ASSERT_TRUE(logOut(ui));
    ASSERT_TRUE(ui.type("emailField", email));
    ASSERT_TRUE(ui.type("passwordField", "first-pass"));
    ASSERT_TRUE(ui.click("loginButton"));
    ASSERT_TRUE(ui.confirmDialog(kLoginError, kReply));
    ASSERT_TRUE(ui.type("passwordField", "second-pass"));
    ASSERT_TRUE(ui.click("loginButton"));
    ASSERT_TRUE(routesBecome({"Home"}, kReply));
}

TEST(EndToEnd, ANewerReleaseIsOfferedOnTheHomeScreen) {
    const ScopedPlatform drawnAs(Platform::Kind::Windows);
    ReferenceServer server(4);
    ASSERT_TRUE(server.ready());
    Preferences::writeText("id", "1");
    QuickFixture fx(1280, 720);
    fx.loadMain(Route::Home);
    Ui ui(fx);
    ASSERT_TRUE(ui.dialogShown(kUpdateOffer, kReply));
    ASSERT_TRUE(ui.click("dialogCancel"));
    ASSERT_TRUE(dialogsGone());
}
