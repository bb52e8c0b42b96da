// The account and home screens as drawn, offscreen, in both layouts, driven with mouse events.
#include "AccountTesting.h"
#include "AdHelper/AdHelper.h"
#include "AdHelper/AdService.h"
#include "FakeAdService.h"
#include "QuickFixture.h"
#include "ReseatPassword/ResetPasswordProvider.h"
#include "shell/Platform.h"

#include <QQmlProperty>
#include <QTest>

namespace {

QQuickItem* shown(QuickFixture& fx, const QString& name) {
    for (auto* i : fx.findAll(name))
        if (i->isVisible() && i->width() > 0)
            return i;
    return nullptr;
}

void click(QuickFixture& fx, const QString& name) {
    auto* i = shown(fx, name);
    ASSERT_NE(i, nullptr) << name.toStdString();
    QTest::mouseClick(&fx.view(), Qt::LeftButton, Qt::NoModifier,
                      i->mapToScene({i->width() / 2, i->height() / 2}).toPoint());
    QuickFixture::settle(50);
}

void setText(QuickFixture& fx, const QString& field, const QString& text) {
    QQmlProperty::write(shown(fx, field), "text", text);
}

QString text(QuickFixture& fx, const QString& name) {
    return QQmlProperty::read(shown(fx, name), "text").toString();
}

QStringList errorsShown(QuickFixture& fx) {
    QStringList texts;
    for (auto* i : fx.findAll("fieldError"))
        if (i->isVisible())
            texts << QQmlProperty::read(i, "text").toString();
    return texts;
}

} // namespace

TEST(LoginScreen, EachLayoutShowsItsOwnWaysOnward) {
    for (const auto kind : {Platform::Kind::Windows, Platform::Kind::Other}) {
        Platform::overrideForTests(kind);
        const bool desktop = kind == Platform::Kind::Windows;
        freshStart("loginScreen");
        QuickFixture fx(900, 700);
        fx.loadMain("loginScreen");
        EXPECT_EQ(shown(fx, "androidNotice") != nullptr, desktop);
        EXPECT_EQ(shown(fx, "forgotPasswordLink") != nullptr, !desktop);
        EXPECT_EQ(shown(fx, "createAccountLink") != nullptr, !desktop);
        EXPECT_NE(shown(fx, "downloadCard"), nullptr);
        EXPECT_EQ(shown(fx, "adSlot"), nullptr);
        // The logo is a tenth of the window's height.
        EXPECT_NEAR(shown(fx, "loginLogo")->height(), 70, 0.5);
        if (!desktop) {
            click(fx, "forgotPasswordLink");
            EXPECT_EQ(Navigator::instance()->routes(), QStringList({"loginScreen", "reset"}));
            Navigator::instance()->pop();
            QuickFixture::settle();
            click(fx, "createAccountLink");
            EXPECT_EQ(Navigator::instance()->routes(), QStringList({"registerScreen"}));
        }
    }
}

TEST(LoginScreen, TheSwitchUnmasksThePasswordAndTwoPressesSendTwoLogins) {
    freshStart("loginScreen");
    QuickFixture fx(900, 700);
    fx.loadMain("loginScreen");
    setText(fx, "emailField", " Me@X.y ");
    setText(fx, "passwordField", "p w");
    auto* input = QQmlProperty::read(shown(fx, "passwordField"), "input").value<QQuickItem*>();
    EXPECT_EQ(QQmlProperty::read(input, "echoMode").toInt(), 2); // TextInput.Password
    click(fx, "showPasswordSwitch");
    EXPECT_EQ(QQmlProperty::read(input, "echoMode").toInt(), 0);
    click(fx, "showPasswordSwitch");
    EXPECT_EQ(QQmlProperty::read(input, "echoMode").toInt(), 2);
    EXPECT_EQ(text(fx, "passwordField"), "p w");

    backendServer().reply("/api/login", R"({"stat":{"loginsuccess":false}})");
    click(fx, "loginButton");
    click(fx, "loginButton");
    QTRY_COMPARE(Dialogs::instance()->count(), 2);
    EXPECT_EQ(backendServer().requests().size(), 2u);
    EXPECT_EQ(backendServer().lastRequest().form,
              (FakeBackend::Pairs{{"email", " Me@X.y "}, {"password", "p w"}}));
    clearDialogs();
}

TEST(RegisterScreen, ChecksNameAndPasswordLengthBeforeSending) {
    const struct {
        QString name;
        QString password;
        QStringList errors;
    } cases[] = {
        {"",
         "12345",
         {QString::fromUtf8("لا يمكن ان يكون الاسم فارغ"),
          QString::fromUtf8("لا يمكن ان تكون كلمة السر اقل من 6 ارقام ")}},
        {"Nour", "12345", {QString::fromUtf8("لا يمكن ان تكون كلمة السر اقل من 6 ارقام ")}},
        {"   ", "123456", {}},
        {"Nour", "abcdef", {}},
    };
    for (const auto& c : cases) {
        freshStart("registerScreen");
        QuickFixture fx(400, 800);
        fx.loadMain("registerScreen");
        backendServer().reply("/api/regester", R"({})");
        setText(fx, "nameField", c.name);
        setText(fx, "emailField", "N@x.y");
        setText(fx, "passwordField", c.password);
        setText(fx, "repeatedPasswordField", "something else");
        click(fx, "registerButton");
        EXPECT_EQ(errorsShown(fx), c.errors) << c.name.toStdString();
        if (c.errors.isEmpty()) {
            QTRY_COMPARE(backendServer().requests().size(), 1u);
            EXPECT_EQ(backendServer().lastRequest().form,
                      (FakeBackend::Pairs{{"email", "N@x.y"},
                                          {"name", c.name.toStdString()},
                                          {"password", c.password.toStdString()}}));
        } else {
            QTest::qWait(200);
            EXPECT_TRUE(backendServer().requests().empty());
        }
    }
}

TEST(ResetScreen, ReopenedAtTheCodeStepItChecksTheCodeAgainstTheKeptEmail) {
    freshStart("loginScreen");
    QuickFixture fx(400, 800);
    fx.loadMain("loginScreen");
    Navigator::instance()->push("reset");
    QuickFixture::settle();
    EXPECT_NE(shown(fx, "emailStep"), nullptr);
    backendServer().reply("/api/resetpassword", R"({"success":true,"emailexets":false})");
    setText(fx, "emailField", "Me@X.Y");
    click(fx, "sendCodeButton");
    QTRY_VERIFY(shown(fx, "codeStep") != nullptr);
    clearDialogs();

    // Leave and come back: the code step again, with the e-mail the code went to.
    Navigator::instance()->pop();
    QuickFixture::settle();
    Navigator::instance()->push("reset");
    QuickFixture::settle();
    ASSERT_NE(shown(fx, "codeStep"), nullptr);
    backendServer().reply("/api/valdatecode", R"({"stat":{"resetepass":false}})");
    QQmlProperty::write(fx.find("pinInput"), "text", "123");
    click(fx, "checkCodeButton");
    QTRY_COMPARE(Dialogs::instance()->count(), 1);
    EXPECT_EQ(backendServer().lastRequest().form, (FakeBackend::Pairs{{"email", "me@x.y"}, {"code", "123"}}));
    clearDialogs();

    // A short new password is refused under the input.
    backendServer().reply("/api/valdatecode", R"({"stat":{"resetepass":true},"data":[{"id":3,"name":"R"}]})");
    click(fx, "checkCodeButton");
    QTRY_VERIFY(shown(fx, "passwordStep") != nullptr);
    clearDialogs();
    setText(fx, "newPasswordField", "12345");
    backendServer().clearRequests();
    click(fx, "changePasswordButton");
    EXPECT_EQ(errorsShown(fx), QStringList{QString::fromUtf8("لا يمكن ان تكون كلمة السر اقل من 6 ارقام ")});
    QTest::qWait(200);
    EXPECT_TRUE(backendServer().requests().empty());
}

TEST(HomeScreen, CountsNameRefreshAndLogoutInBothLayouts) {
    for (const auto kind : {Platform::Kind::Windows, Platform::Kind::Other}) {
        Platform::overrideForTests(kind);
        freshStart("Home");
        Preferences::writeText("id", "77");
        Preferences::writeText("name", "Huda");
        backendServer().reply("/api/getAllcus", R"({"data":[{"id":1},{"id":2}]})");
        backendServer().reply("/api/getAllmor", FakeBackend::Reply{.body = "not json"});
        backendServer().reply("/api/update", R"({"status":"3"})");
        QuickFixture fx(1000, 700);
        fx.loadMain("Home");
        QTRY_COMPARE(text(fx, "customerCount"), QString("2"));
        // A failed read is not shown as zero suppliers.
        QTRY_COMPARE(text(fx, "supplierCount"), QString::fromUtf8("—"));
        QTRY_COMPARE(text(fx, "userName"), QString("Huda"));

        backendServer().reply("/api/getAllmor", R"({})");
        backendServer().clearRequests();
        click(fx, "refreshCard");
        QTRY_COMPARE(text(fx, "supplierCount"), QString("0"));
        int lists = 0;
        for (const auto& r : backendServer().requests())
            lists += r.path == "/api/getAllcus" || r.path == "/api/getAllmor";
        EXPECT_EQ(lists, 2);
        // Each read carries the stored user id.
        EXPECT_EQ(backendServer().lastRequest().query.front().second, "77");

        click(fx, "menuButton");
        QuickFixture::settle(500);
        click(fx, "logoutCard");
        EXPECT_EQ(Navigator::instance()->routes(), QStringList{"loginScreen"});
        EXPECT_EQ(Preferences::readText("id"), QString());
        EXPECT_EQ(Preferences::readText("name"), QString("Huda"));
    }
}

TEST(HomeScreen, TheReplyToTheLatestReadWins) {
    freshStart("Home");
    backendServer().reply(
        "/api/getAllcus",
        FakeBackend::Reply{.body = R"({"data":[{"id":1},{"id":2},{"id":3}]})", .delayMs = 600});
    QuickFixture fx(1000, 700);
    fx.loadMain("Home");
    QuickFixture::settle(100);
    backendServer().reply("/api/getAllcus", R"({"data":[{"id":1}]})");
    click(fx, "refreshCard");
    QTRY_COMPARE(text(fx, "customerCount"), QString("1"));
    QTest::qWait(900);
    EXPECT_EQ(text(fx, "customerCount"), QString("1"));
}

TEST(AccountScreens, OnAndroidEachScreenRequestsItsBannerAndElsewhereNone) {
    const struct {
        const char* route;
        QString unit;
    } screens[] = {{"loginScreen", AdHelper::loginUnit()},
                   {"registerScreen", AdHelper::sharedUnit()},
                   {"reset", AdHelper::sharedUnit()},
                   {"Home", AdHelper::homeUnit()}};
    for (const auto kind : {Platform::Kind::Android, Platform::Kind::Windows}) {
        Platform::overrideForTests(kind);
        auto fake = std::make_unique<FakeAdService>();
        auto* ads = fake.get();
        AdService::setCurrent(std::move(fake));
        for (const auto& s : screens) {
            freshStart(s.route);
            QuickFixture fx(400, 800);
            fx.loadMain(s.route);
            QuickFixture::settle();
            if (kind == Platform::Kind::Android) {
                ASSERT_FALSE(ads->banners.empty()) << s.route;
                EXPECT_EQ(ads->banners.rbegin()->second.unitId, s.unit) << s.route;
                ads->succeed(ads->banners.rbegin()->first);
                QuickFixture::settle();
                auto* slot = shown(fx, "adSlot");
                ASSERT_NE(slot, nullptr) << s.route;
                EXPECT_EQ(QSizeF(slot->width(), slot->height()), QSizeF(320, 50));
            } else {
                EXPECT_TRUE(ads->banners.empty()) << s.route;
            }
        }
        AdService::setCurrent(nullptr);
    }
    clearDialogs();
}
