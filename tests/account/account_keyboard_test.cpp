// The account and home screens from the keyboard alone, in both layouts: Tab reaches every control
// in reading order (right to left, top to bottom) and shows the theme's ring on it, Enter submits each
// form from its last field and presses the focused button, and the focus comes back to the control
// that opened a drawer or a dialog.
#include "QuickFixture.h"
#include "TestSession.h"
#include "Ui.h"
#include "core/Preferences.h"
#include "shell/Platform.h"
#include "shell/ViewModels.h"

#include <QQmlProperty>

#include <functional>

namespace {

const QString kCodeSent = QString::fromUtf8("تم ارسال الرمز تفقد بريدك الالكتروني");
const QString kEnterNewPassword = QString::fromUtf8("ادخل كلمة المرور الجديدة");
const QString kLoginError = QString::fromUtf8("الايميل او كلمه المرور خطأ");

QStringList arabic(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Starts on `route` with a clean reset (at its e-mail step) and a stored user.
void begin(Platform::Kind layout, Route::Name route) {
    Platform::overrideForTests(layout);
    freshStart(route);
    ViewModels::instance().releaseAll();
    Preferences::writeText("id", "7");
    backendServer().reply("/api/getAllcus", R"({"data":[{"id":1}]})");
    backendServer().reply("/api/getAllmor", R"({"data":[]})");
    backendServer().reply("/api/update", R"({"status":"3"})");
}

// The reset screen moved on to its code step, or on to its new-password step.
testing::AssertionResult resetAtCodeStep(Ui& ui) {
    backendServer().reply("/api/resetpassword", R"({"success":true,"emailexets":false})");
    if (auto r = ui.click("sendCodeButton"); !r)
        return r;
    if (auto r = ui.confirmDialog(kCodeSent); !r)
        return r;
    return waitUntil([&] { return ui.has("codeStep"); }) ? testing::AssertionSuccess()
                                                         : testing::AssertionFailure() << "no code step";
}
testing::AssertionResult resetAtPasswordStep(Ui& ui) {
    if (auto r = resetAtCodeStep(ui); !r)
        return r;
    backendServer().reply("/api/valdatecode", R"({"stat":{"resetepass":true},"data":[{"id":3,"name":"R"}]})");
    if (auto r = ui.click("checkCodeButton"); !r)
        return r;
    if (auto r = ui.confirmDialog(kEnterNewPassword); !r)
        return r;
    return waitUntil([&] { return ui.has("passwordStep"); })
               ? testing::AssertionSuccess()
               : testing::AssertionFailure() << "no password step";
}

} // namespace

TEST(AccountKeyboard, TabReachesEveryControlInReadingOrderAndRingsIt) {
    screenReaderOn();
    const struct {
        const char* name;
        Route::Name route;
        std::function<testing::AssertionResult(Ui&)> open;
        QStringList desktop;
        QStringList compact;
    } screens[] = {
        {"login", Route::Login, nullptr,
         arabic({"الايميل", "كلمة السر", "عرض كلمه السر", "تسجيل الدخول", "تحميل التطبيق"}),
         arabic({"الايميل", "كلمة السر", "عرض كلمه السر", "تسجيل الدخول", "نسيت كلمة السر", "انشاء حساب الان",
                 "تحميل التطبيق نسخه لسطح المكتب"})},
        {"register",
         Route::Register,
         nullptr,
         arabic({"الاسم", "الايميل", "كلمة السر", "اعد ادخال كلمة السر", "عرض كلمه السر", "تسجيل",
                 "لديك حساب بالفعل ..؟ تسجيل الدخول"}),
         {}},
        {"reset, e-mail step", Route::Reset, nullptr, arabic({"الايميل", "ارسال الرمز"}), {}},
        {"reset, code step",
         Route::Reset,
         resetAtCodeStep,
         arabic({"الرمز", "اعادة ارسال الرمز", "تأكيد الرمز"}),
         {}},
        {"reset, new-password step",
         Route::Reset,
         resetAtPasswordStep,
         arabic({"كلمة السر", "عرض كلمه السر", "تغيير كلمة المرور"}),
         {}},
        {"home",
         Route::Home,
         nullptr,
         arabic({"القائمة", "العملاء", "الموردين", "تحديث", "الموقع الالكتروني"}),
         {}},
        {"home drawer",
         Route::Home,
         [](Ui& ui) {
             if (auto r = ui.tabTo(QString::fromUtf8("القائمة")); !r)
                 return r;
             ui.key(Qt::Key_Return);
             return ui.popupSettles("homeDrawer", true);
         },
         arabic({"تسجيل الخروج"}),
         {}},
    };
    for (const auto kind : {Platform::Kind::Windows, Platform::Kind::Other}) {
        const bool desktop = kind == Platform::Kind::Windows;
        for (const auto& s : screens) {
            SCOPED_TRACE(std::string(s.name) + (desktop ? ", desktop" : ", compact"));
            begin(kind, s.route);
            QuickFixture fx(desktop ? 1280 : 420, desktop ? 720 : 820);
            fx.loadMain(s.route);
            Ui ui(fx);
            if (s.open) {
                ASSERT_TRUE(s.open(ui));
            }
            const QStringList& expected = desktop || s.compact.isEmpty() ? s.desktop : s.compact;
            ASSERT_TRUE(ui.tabTo(expected.front()));
            for (const QString& name : expected) {
                EXPECT_EQ(ui.focusedName().toStdString(), name.toStdString());
                EXPECT_TRUE(ui.focusRingDrawn());
                ui.key(Qt::Key_Tab);
            }
            // Round again: the order is a cycle that visits nothing else.
            EXPECT_EQ(ui.focusedName().toStdString(), expected.front().toStdString());
            clearDialogs();
        }
    }
}

TEST(AccountKeyboard, EnterMovesThroughEachFormAndSubmitsItFromTheLastField) {
    // Each form: its screen, how to reach it, the fields in order with what is typed, the request
    // Enter in the last field sends and the form it carries.
    const struct {
        const char* name;
        Route::Name route;
        std::function<testing::AssertionResult(Ui&)> open;
        std::vector<std::pair<QString, QString>> fields;
        std::string path;
        FakeBackend::Pairs form;
    } forms[] = {
        {"login",
         Route::Login,
         nullptr,
         {{QString::fromUtf8("الايميل"), "me@x.y"}, {QString::fromUtf8("كلمة السر"), "secret1"}},
         "/api/login",
         {{"email", "me@x.y"}, {"password", "secret1"}}},
        {"register",
         Route::Register,
         nullptr,
         {{QString::fromUtf8("الاسم"), "Nour"},
          {QString::fromUtf8("الايميل"), "n@x.y"},
          {QString::fromUtf8("كلمة السر"), "123456"},
          {QString::fromUtf8("اعد ادخال كلمة السر"), "123456"}},
         "/api/regester",
         {{"email", "n@x.y"}, {"name", "Nour"}, {"password", "123456"}}},
        {"reset, e-mail step",
         Route::Reset,
         nullptr,
         {{QString::fromUtf8("الايميل"), "me@x.y"}},
         "/api/resetpassword",
         {{"email", "me@x.y"}}},
        {"reset, code step",
         Route::Reset,
         resetAtCodeStep,
         {{QString::fromUtf8("الرمز"), "1234"}},
         "/api/valdatecode",
         {{"email", ""}, {"code", "1234"}}},
        {"reset, new-password step",
         Route::Reset,
         resetAtPasswordStep,
         {{QString::fromUtf8("كلمة السر"), "abcdef"}},
         "/api/setNewPassword",
         {{"id", "3"}, {"password", "abcdef"}}},
    };
    screenReaderOn();
    for (const auto kind : {Platform::Kind::Windows, Platform::Kind::Other}) {
        for (const auto& f : forms) {
            SCOPED_TRACE(std::string(f.name) + (kind == Platform::Kind::Windows ? ", desktop" : ", compact"));
            begin(kind, f.route);
            QuickFixture fx(1000, 800);
            fx.loadMain(f.route);
            Ui ui(fx);
            if (f.open) {
                ASSERT_TRUE(f.open(ui));
            }
            backendServer().clearRequests();
            backendServer().reply(f.path, "{}");
            const int before = backend::endedRequests(QString::fromStdString(f.path));
            ASSERT_TRUE(ui.tabTo(f.fields.front().first));
            for (const auto& [field, text] : f.fields) {
                EXPECT_EQ(ui.focusedName().toStdString(), field.toStdString())
                    << "Enter in the field before moved on to it";
                ui.keys(text);
                ui.key(Qt::Key_Return);
            }
            ASSERT_TRUE(waitUntil([&] {
                return backend::endedRequests(QString::fromStdString(f.path)) > before;
            })) << "Enter in the last field sent nothing";
            ASSERT_EQ(backendServer().requests().size(), 1u) << "only the last field's Enter sends";
            EXPECT_EQ(backendServer().lastRequest().path, f.path);
            EXPECT_EQ(backendServer().lastRequest().form, f.form);
        }
    }
}

TEST(AccountKeyboard, EnterOrSpacePressTheFocusedControlAndTheFocusComesBackAfterADrawerOrDialog) {
    screenReaderOn();
    for (const auto kind : {Platform::Kind::Windows, Platform::Kind::Other}) {
        SCOPED_TRACE(kind == Platform::Kind::Windows ? "desktop" : "compact");
        begin(kind, Route::Login);
        QuickFixture fx(1000, 800);
        fx.loadMain(Route::Login);
        Ui ui(fx);

        // The switch toggles with Enter and with Space.
        ASSERT_TRUE(ui.tabTo(QString::fromUtf8("عرض كلمه السر")));
        auto* toggle = ui.item("showPasswordSwitch");
        ui.key(Qt::Key_Return);
        EXPECT_TRUE(QQmlProperty::read(toggle, "checked").toBool());
        ui.key(Qt::Key_Space);
        EXPECT_FALSE(QQmlProperty::read(toggle, "checked").toBool());

        // A refused login from the button: its dialog holds the focus on "حسنا", Enter closes it, and
        // the button has the focus again, its ring shown.
        backendServer().reply("/api/login", R"({"stat":{"loginsuccess":false}})");
        ASSERT_TRUE(ui.tabTo(QString::fromUtf8("تسجيل الدخول")));
        ui.key(Qt::Key_Enter);
        ASSERT_TRUE(ui.dialogShown(kLoginError));
        EXPECT_EQ(ui.focusedName().toStdString(), "حسنا");
        EXPECT_TRUE(ui.focusRingDrawn());
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(dialogsGone());
        EXPECT_EQ(ui.focusedName().toStdString(), "تسجيل الدخول");
        EXPECT_TRUE(ui.focusRingDrawn());

        // Home: Enter on a card opens its list; back again, the card has the focus.
        Navigator::instance()->clearAndPush(Route::Home);
        ASSERT_TRUE(waitUntil([&] { return fx.currentPage() == "Home"; }));
        ASSERT_TRUE(ui.tabTo(QString::fromUtf8("الموردين")));
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(routesBecome({"Home", "Suppliers"}));
        ui.key(Qt::Key_Escape);
        ASSERT_TRUE(routesBecome({"Home"}));
        EXPECT_EQ(ui.focusedName().toStdString(), "الموردين");

        // Space on "تحديث" reads both counts again.
        const auto sent = sentSinceNow("/api/getAllcus", "/api/getAllmor");
        ASSERT_TRUE(ui.tabTo(QString::fromUtf8("تحديث")));
        ui.key(Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] { return sent() == std::pair(1, 1); }));

        // The drawer opens on its log-out card; closed, it gives the focus back to the menu button.
        ASSERT_TRUE(ui.tabTo(QString::fromUtf8("القائمة")));
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(ui.popupSettles("homeDrawer", true));
        EXPECT_EQ(ui.focusedName().toStdString(), "تسجيل الخروج");
        ui.key(Qt::Key_Escape);
        ASSERT_TRUE(ui.popupSettles("homeDrawer", false));
        EXPECT_EQ(ui.focusedName().toStdString(), "القائمة");
        EXPECT_TRUE(ui.focusRingDrawn());
        ui.key(Qt::Key_Space);
        ASSERT_TRUE(ui.popupSettles("homeDrawer", true));
        ui.key(Qt::Key_Return);
        ASSERT_TRUE(routesBecome({"loginScreen"}));
        EXPECT_EQ(Preferences::readText("id"), QString());
    }
}
