// The account walk end to end: the real root QML on the reference server over HTTPS, driven only
// through the UI with mouse clicks and key presses, as a user would.
#include "QuickFixture.h"
#include "ReferenceServer.h"
#include "core/Preferences.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"

#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kLoginError = QString::fromUtf8("الايميل او كلمه المرور خطأ");
const QString kCodeSent = QString::fromUtf8("تم ارسال الرمز تفقد بريدك الالكتروني");
const QString kEnterNewPassword = QString::fromUtf8("ادخل كلمة المرور الجديدة");
const QString kPasswordChanged = QString::fromUtf8("تم تغيير كلمة المرور");
const QString kUpdateOffer = QString::fromUtf8("يوجد تحديث جديد هل تريد التحديث الان ..؟");

// Types Latin text key by key (QTest has no keyClicks for a QWindow).
void keyClicks(QWindow* window, const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

class Ui {
public:
    explicit Ui(QuickFixture& fx)
        : fx_(fx) {}

    // The visible item of that name (a page on its way out may still hold one).
    QQuickItem* item(const QString& name) const {
        for (auto* i : fx_.findAll(name))
            if (i->isVisible() && i->width() > 0)
                return i;
        return nullptr;
    }
    bool has(const QString& name) const { return item(name) != nullptr; }

    void click(const QString& name, qreal yInside = -1) {
        QTRY_VERIFY2_WITH_TIMEOUT(has(name), qPrintable(name), 10000);
        auto* i = item(name);
        const qreal y = yInside >= 0 ? yInside : i->height() / 2;
        QTest::mouseClick(&fx_.view(), Qt::LeftButton, Qt::NoModifier,
                          i->mapToScene({i->width() / 2, y}).toPoint());
        QuickFixture::settle(100);
    }
    // Clicks into an input field, selects what it holds and types over it.
    void type(const QString& field, const QString& text) {
        click(field, 20);
        QTest::keyClick(&fx_.view(), Qt::Key_A, Qt::ControlModifier);
        keyClicks(&fx_.view(), text);
        QuickFixture::settle(50);
    }
    QString text(const QString& name) const {
        auto* i = item(name);
        return i ? QQmlProperty::read(i, "text").toString() : QString();
    }
    // The texts of the dialogs on screen: their title lines and content blocks.
    QStringList dialogTexts() const {
        QStringList texts;
        for (const char* part : {"dialogTitle", "dialogContent"})
            for (auto* i : fx_.findAll(part))
                if (i->isVisible())
                    texts << QQmlProperty::read(i, "text").toString();
        texts.removeAll(QString());
        return texts;
    }
    // Waits for the dialog, then presses its confirm button.
    void confirmDialog(const QString& text) {
        QTRY_VERIFY2_WITH_TIMEOUT(dialogTexts().contains(text), qPrintable(text), 15000);
        QuickFixture::settle(300);
        click("dialogConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(Dialogs::instance()->count(), 0, 5000);
    }

private:
    QuickFixture& fx_;
};

QStringList routes() {
    return Navigator::instance()->routes();
}

} // namespace

TEST(EndToEnd, RegisterLogOutLogInAndResetThePassword) {
    qputenv("LEDGORA_PLATFORM", "other");
    ReferenceServer server(3);
    ASSERT_TRUE(server.ready());
    QuickFixture fx(420, 800);
    fx.loadMain("loginScreen");
    Ui ui(fx);
    const QString email = "sara.e2e@example.com";

    // Register (compact layout): home shows the name and no parties.
    ui.click("createAccountLink");
    QTRY_COMPARE(routes(), QStringList{"registerScreen"});
    ui.type("nameField", "Sara Test");
    ui.type("emailField", email);
    ui.type("passwordField", "first-pass");
    ui.type("repeatedPasswordField", "first-pass");
    ui.click("registerButton");
    QTRY_COMPARE_WITH_TIMEOUT(routes(), QStringList{"Home"}, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(ui.text("userName"), QString("Sara Test"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ui.text("customerCount"), QString("0"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ui.text("supplierCount"), QString("0"), 10000);
    // Release 3 is this build's: no update offer.
    QTest::qWait(1000);
    EXPECT_EQ(Dialogs::instance()->count(), 0);

    // Log out from the drawer.
    ui.click("menuButton");
    QuickFixture::settle(600);
    ui.click("logoutCard");
    QTRY_COMPARE(routes(), QStringList{"loginScreen"});
    EXPECT_EQ(Preferences::readText("id"), QString());

    // A wrong password: the error dialog, and the screen stays.
    ui.type("emailField", email);
    ui.type("passwordField", "wrong-pass");
    ui.click("loginButton");
    ui.confirmDialog(kLoginError);
    EXPECT_EQ(routes(), QStringList{"loginScreen"});

    ui.type("passwordField", "first-pass");
    ui.click("loginButton");
    QTRY_COMPARE_WITH_TIMEOUT(routes(), QStringList{"Home"}, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(ui.text("userName"), QString("Sara Test"), 10000);

    // Forgotten password: code by "mail" (the server's log), new password, home.
    ui.click("menuButton");
    QuickFixture::settle(600);
    ui.click("logoutCard");
    QTRY_COMPARE(routes(), QStringList{"loginScreen"});
    ui.click("forgotPasswordLink");
    QTRY_COMPARE(routes(), QStringList({"loginScreen", "reset"}));
    ui.type("emailField", email);
    ui.click("sendCodeButton");
    ui.confirmDialog(kCodeSent);
    QString code;
    QTRY_VERIFY_WITH_TIMEOUT(!(code = server.lastResetCode(email)).isEmpty(), 10000);
    ui.click("pinField");
    keyClicks(&fx.view(), code);
    ui.click("checkCodeButton");
    ui.confirmDialog(kEnterNewPassword);
    ui.type("newPasswordField", "second-pass");
    ui.click("changePasswordButton");
    ui.confirmDialog(kPasswordChanged);
    QTRY_COMPARE(routes(), QStringList{"Home"});

    // The new password logs in; the old one no longer does.
    ui.click("menuButton");
    QuickFixture::settle(600);
    ui.click("logoutCard");
    QTRY_COMPARE(routes(), QStringList{"loginScreen"});
    ui.type("emailField", email);
    ui.type("passwordField", "first-pass");
    ui.click("loginButton");
    ui.confirmDialog(kLoginError);
    ui.type("passwordField", "second-pass");
    ui.click("loginButton");
    QTRY_COMPARE_WITH_TIMEOUT(routes(), QStringList{"Home"}, 15000);
}

TEST(EndToEnd, ANewerReleaseIsOfferedOnTheHomeScreen) {
    qputenv("LEDGORA_PLATFORM", "windows");
    ReferenceServer server(4);
    ASSERT_TRUE(server.ready());
    Preferences::writeText("id", "1");
    QuickFixture fx(1280, 720);
    fx.loadMain("Home");
    Ui ui(fx);
    QTRY_VERIFY_WITH_TIMEOUT(ui.dialogTexts().contains(kUpdateOffer), 15000);
    QuickFixture::settle(300);
    ui.click("dialogCancel");
    QTRY_COMPARE_WITH_TIMEOUT(Dialogs::instance()->count(), 0, 5000);
}
