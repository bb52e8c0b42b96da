// The account and home screens as drawn, offscreen, in both layouts, driven with mouse events.
#include "AdHelper/AdHelper.h"
#include "AdHelper/AdService.h"
#include "FakeAdService.h"
#include "Overrides.h"
#include "QuickFixture.h"
#include "TestSession.h"
#include "Ui.h"
#include "core/Preferences.h"
#include "core/net/Backend.h"
#include "shell/Platform.h"
#include "shell/ViewModels.h"

#include <QFile>
#include <QQmlProperty>

#include <functional>

namespace {

// The space at the end belongs to the text: errorsShown returns the labels' text untouched and the
// tests compare whole strings, so trimming it here would fail them.
const QString kShortPassword = QString::fromUtf8("لا يمكن ان تكون كلمة السر اقل من 6 ارقام ");

// Reads the labels as they are now, without waiting, so a caller must have finished the action
// that shows or hides them. Hidden labels are skipped; an empty list means no field complains.
QStringList errorsShown(QuickFixture& fx) {
    QStringList texts;
    for (auto* i : fx.findAll("fieldError"))
        if (i->isVisible())
            texts << QQmlProperty::read(i, "text").toString();
    return texts;
}

// The named item is a composite field whose "input" property holds the item that really takes the
// text; the mode is read there, as Qt's enum number: 0 shows the text, 2 masks it.
int echoModeOf(Ui& ui, const QString& field) {
    auto* input = QQmlProperty::read(ui.item(field), "input").value<QQuickItem*>();
    return QQmlProperty::read(input, "echoMode").toInt();
}

// Waits until one more request to `path` has ended than `before`.
testing::AssertionResult requestEnded(const char* path, int before) {
    // The counter is compared with an earlier reading rather than with zero, because it also
    // counts requests ended before this step. The caller must take `before` ahead of the action
    // that sends, or a quick reply is already included and the wait runs out.
    if (waitUntil([&] { return backend::endedRequests(QString::fromLatin1(path)) > before; }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no request to " << path << " ended";
}

// The image plug-ins mapped into this process.
QStringList imagePluginsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    // Without the map nothing can be said about plug-ins, so a placeholder entry is returned. An
    // empty list would let the caller's comparison with "" pass unproven.
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no /proc/self/maps>")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (!line.contains("/imageformats/"))
            continue;
        // The columns before the path (addresses, permissions, offset, device, inode) hold no
        // slash, so the first slash starts the path.
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        // A library is usually mapped in several segments, one line for each; its path is kept
        // once.
        if (!found.contains(path))
            found << path;
    }
    return found;
}

} // namespace

TEST(LoginScreen, EachLayoutShowsItsOwnWaysOnward) {
    for (const auto kind : {Platform::Kind::Windows, Platform::Kind::Other}) {
        // The platform is chosen before the window exists because the page is built for the layout
        // in force at loadMain. Being declared before the fixture, it is also destroyed after it.
        const ScopedPlatform drawnAs(kind);
        const bool desktop = kind == Platform::Kind::Windows;
        SCOPED_TRACE(desktop ? "desktop" : "compact");
        freshStart(Route::Login);
        QuickFixture fx(900, 700);
        fx.loadMain(Route::Login);
        Ui ui(fx);
        EXPECT_EQ(ui.has("androidNotice"), desktop);
        EXPECT_EQ(ui.has("forgotPasswordLink"), !desktop);
        EXPECT_EQ(ui.has("createAccountLink"), !desktop);
        EXPECT_TRUE(ui.has("downloadCard"));
        // Neither platform in this loop is Android, the one on which the screens ask for a banner.
        EXPECT_FALSE(ui.has("adSlot"));
        // The logo is a tenth of the window's height, as wide as its square picture, and drawn
        // without loading any image plug-in: the first screen needs none.
        ASSERT_TRUE(ui.has("loginLogo"));
        // The window is 700 high, so a tenth is 70; the half pixel of tolerance allows for
        // rounding in the layout.
        EXPECT_NEAR(ui.item("loginLogo")->height(), 70, 0.5);
        EXPECT_NEAR(ui.item("loginLogo")->width(), 70, 0.5);
        EXPECT_TRUE(QQmlProperty::read(ui.item("loginLogo"), "ready").toBool());
        // Grabbing the window forces a real frame, so the check below also covers a plug-in that
        // would be loaded only when something is drawn.
        ASSERT_FALSE(fx.view().grabWindow().isNull()) << "the login screen cannot be drawn";
        // Joined into one string so that a failure prints the paths. The map belongs to the whole
        // process: a plug-in that an earlier test loaded, and that is still mapped, would be
        // listed here too.
        EXPECT_EQ(imagePluginsLoaded().join(u' ').toStdString(), "");
        if (!desktop) {
            ASSERT_TRUE(ui.click("forgotPasswordLink"));
            ASSERT_TRUE(routesBecome({"loginScreen", "reset"}));
            // The second link sits on the login page, so the test goes back and waits for that
            // page before clicking it. The two links differ in what they leave behind: the reset
            // goes on top of the login, while registering replaces it and leaves one route.
            Navigator::instance()->pop();
            ASSERT_TRUE(waitUntil([&] { return fx.currentPage() == "loginScreen"; }));
            ASSERT_TRUE(ui.click("createAccountLink"));
            ASSERT_TRUE(routesBecome({"registerScreen"}));
        }
    }
}

// Material gives the knob its shadow with a shader. These tests draw with Qt Quick's software
// renderer, as the app does where OpenGL would be rasterised by the processor; that renderer runs no
// shader, and the knob must still be drawn, at either end.
TEST(LoginScreen, TheSwitchKnobIsDrawnAtEitherEnd) {
    freshStart(Route::Login);
    QuickFixture fx(900, 700);
    fx.loadMain(Route::Login);
    Ui ui(fx);
    QQuickItem* toggle = ui.item("showPasswordSwitch");
    ASSERT_NE(toggle, nullptr);
    auto* indicator = QQmlProperty::read(toggle, "indicator").value<QQuickItem*>();
    // A missing indicator yields a null knob, so the assertion below fails cleanly instead of a
    // property being read from a null item.
    auto* knob = indicator ? QQmlProperty::read(indicator, "handle").value<QQuickItem*>() : nullptr;
    ASSERT_NE(knob, nullptr);
    EXPECT_TRUE(ui.drawnAt(knob));
    // Set rather than clicked: the pointer resting on a switch draws a ripple over its knob.
    const qreal first = knob->x();
    QQmlProperty::write(toggle, "checked", true);
    // The knob slides, so leaving its first position is not enough: it must have come to rest at
    // an end. Either end is accepted, whichever it started from. With an indicator 48 wide and a
    // knob 20 wide, for example, the ends are x = 0 and x = 28.
    const auto atOtherEnd = [&] {
        return knob->x() != first && (knob->x() == 0 || knob->x() == indicator->width() - knob->width());
    };
    ASSERT_TRUE(waitUntil(atOtherEnd));
    EXPECT_TRUE(ui.drawnAt(knob));
}

TEST(LoginScreen, TheSwitchUnmasksThePasswordAndTwoPressesSendTwoLogins) {
    freshStart(Route::Login);
    QuickFixture fx(900, 700);
    fx.loadMain(Route::Login);
    Ui ui(fx);
    // The spaces and capitals are there on purpose: the request checked below must carry the
    // address exactly as typed, and the field must still show it after the refusal.
    ASSERT_TRUE(ui.setText("emailField", " Me@X.y "));
    ASSERT_TRUE(ui.setText("passwordField", "p w"));
    EXPECT_EQ(echoModeOf(ui, "passwordField"), 2); // TextInput.Password
    ASSERT_TRUE(ui.click("showPasswordSwitch"));
    EXPECT_EQ(echoModeOf(ui, "passwordField"), 0);
    ASSERT_TRUE(ui.click("showPasswordSwitch"));
    EXPECT_EQ(echoModeOf(ui, "passwordField"), 2);
    // Two toggles must not alter what was typed, only how it is drawn.
    EXPECT_EQ(ui.text("passwordField"), "p w");

    backendServer().reply("/api/login", R"({"stat":{"loginsuccess":false}})");
    ASSERT_TRUE(ui.click("loginButton"));
    ASSERT_TRUE(ui.click("loginButton"));
    ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 2; }))
        << "two error dialogs, one per press; open: " << Dialogs::instance()->count();
    // Both error dialogs are open by now, so both requests have reached the backend and can be
    // counted without another wait.
    EXPECT_EQ(backendServer().requests().size(), 2u);
    EXPECT_EQ(backendServer().lastRequest().form,
              (FakeBackend::Pairs{{"email", " Me@X.y "}, {"password", "p w"}}));
    EXPECT_EQ(Navigator::instance()->routes(), QStringList{"loginScreen"});
    EXPECT_EQ(ui.text("emailField"), " Me@X.y ");
    clearDialogs();
}

// The cases sit on the edges of the two rules. Five characters are refused and six are enough,
// whether digits or letters. An empty name is refused, but one of three spaces passes and is sent
// as it is. When both rules fail, the name's error comes first.
TEST(RegisterScreen, ChecksNameAndPasswordLengthBeforeSending) {
    // A refused form sends nothing: it is then corrected and sent, and only the corrected one arrives.
    const struct {
        QString name;
        QString password;
        // The errors expected after the first press, in the order shown; empty means the form is
        // sent at once.
        QStringList errors;
    } cases[] = {
        {"", "12345", {QString::fromUtf8("لا يمكن ان يكون الاسم فارغ"), kShortPassword}},
        {"Nour", "12345", {kShortPassword}},
        {"   ", "123456", {}},
        {"Nour", "abcdef", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " / " + c.password.toStdString());
        freshStart(Route::Register);
        QuickFixture fx(400, 800);
        fx.loadMain(Route::Register);
        Ui ui(fx);
        backendServer().reply("/api/regester", R"({})");
        ASSERT_TRUE(ui.setText("nameField", c.name));
        ASSERT_TRUE(ui.setText("emailField", "N@x.y"));
        ASSERT_TRUE(ui.setText("passwordField", c.password));
        ASSERT_TRUE(ui.setText("repeatedPasswordField", "something else"));
        // Read once, before the first press. In a refused case the wait further down therefore
        // covers the second press, the one that sends.
        const int before = backend::endedRequests("/api/regester");
        ASSERT_TRUE(ui.click("registerButton"));
        EXPECT_EQ(errorsShown(fx), c.errors);
        QString name = c.name, password = c.password;
        // For example, "Nour" with "12345" shows the length error, is retyped as "Nour" with
        // "123456", and must then show no error and send those values. The e-mail is not typed
        // again, so the final check also shows that the refusal left it alone.
        if (!c.errors.isEmpty()) {
            name = "Nour";
            password = "123456";
            ASSERT_TRUE(ui.setText("nameField", name));
            ASSERT_TRUE(ui.setText("passwordField", password));
            ASSERT_TRUE(ui.click("registerButton"));
            EXPECT_EQ(errorsShown(fx), QStringList());
        }
        ASSERT_TRUE(requestEnded("/api/regester", before));
        // A single request after a refused and a corrected press shows that the refused one sent
        // nothing.
        ASSERT_EQ(backendServer().requests().size(), 1u);
        EXPECT_EQ(backendServer().lastRequest().form,
                  (FakeBackend::Pairs{{"email", "N@x.y"},
                                      {"name", name.toStdString()},
                                      {"password", password.toStdString()}}));
    }
}

TEST(ResetScreen, ReopenedAtTheCodeStepItChecksTheCodeAgainstTheKeptEmail) {
    freshStart(Route::Login);
    QuickFixture fx(400, 800);
    fx.loadMain(Route::Login);
    Ui ui(fx);
    Navigator::instance()->push(Route::Reset);
    ASSERT_TRUE(waitUntil([&] { return ui.has("emailStep"); }));
    backendServer().reply("/api/resetpassword", R"({"success":true,"emailexets":false})");
    ASSERT_TRUE(ui.setText("emailField", "Me@X.Y"));
    ASSERT_TRUE(ui.click("sendCodeButton"));
    ASSERT_TRUE(ui.confirmDialog(QString::fromUtf8("تم ارسال الرمز تفقد بريدك الالكتروني")));
    ASSERT_TRUE(ui.has("codeStep"));

    // Leave and come back: the code step again, with the e-mail the code went to.
    Navigator::instance()->pop();
    ASSERT_TRUE(waitUntil([&] { return fx.currentPage() == "loginScreen"; }));
    Navigator::instance()->push(Route::Reset);
    ASSERT_TRUE(waitUntil([&] { return fx.currentPage() == "reset"; }));
    // Popping the route took the page away, so the step and the address must be kept outside it.
    // If they lived in the page, reopening would show the e-mail step.
    ASSERT_TRUE(ui.has("codeStep"));
    backendServer().reply("/api/valdatecode", R"({"stat":{"resetepass":false}})");
    QQmlProperty::write(fx.find("pinInput"), "text", "123");
    ASSERT_TRUE(ui.click("checkCodeButton"));
    ASSERT_TRUE(ui.confirmDialog(QString::fromUtf8("الكود خطأ , اعد المحاولة")));
    EXPECT_EQ(backendServer().lastRequest().form, (FakeBackend::Pairs{{"email", "me@x.y"}, {"code", "123"}}));

    // A short new password is refused under the input; the corrected one is the only one sent.
    backendServer().reply("/api/valdatecode", R"({"stat":{"resetepass":true},"data":[{"id":3,"name":"R"}]})");
    // The code is not typed again: the refusal left the screen at the code step, and the same
    // press now meets a reply that accepts.
    ASSERT_TRUE(ui.click("checkCodeButton"));
    ASSERT_TRUE(ui.confirmDialog(QString::fromUtf8("ادخل كلمة المرور الجديدة")));
    ASSERT_TRUE(ui.has("passwordStep"));
    // Forgets the e-mail and code requests, so that the count of one below is about the new
    // password alone.
    backendServer().clearRequests();
    backendServer().reply("/api/setNewPassword", R"({"stat":{"resetepass":false}})");
    ASSERT_TRUE(ui.setText("newPasswordField", "12345"));
    ASSERT_TRUE(ui.click("changePasswordButton"));
    EXPECT_EQ(errorsShown(fx), QStringList{kShortPassword});
    ASSERT_TRUE(ui.setText("newPasswordField", "123456"));
    ASSERT_TRUE(ui.click("changePasswordButton"));
    ASSERT_TRUE(ui.dialogShown(QString::fromUtf8("حدث خطأ , اعد المحاولة")));
    ASSERT_EQ(backendServer().requests().size(), 1u);
    // The id 3 was typed nowhere: it comes from the user in the reply that accepted the code.
    EXPECT_EQ(backendServer().lastRequest().form, (FakeBackend::Pairs{{"id", "3"}, {"password", "123456"}}));
    clearDialogs();
}

TEST(HomeScreen, CountsNameRefreshAndLogoutInBothLayouts) {
    for (const auto kind : {Platform::Kind::Windows, Platform::Kind::Other}) {
        const ScopedPlatform drawnAs(kind);
        SCOPED_TRACE(kind == Platform::Kind::Windows ? "desktop" : "compact");
        freshStart(Route::Home);
        Preferences::writeText("id", "77");
        Preferences::writeText("name", "Huda");
        backendServer().reply("/api/getAllcus", R"({"data":[{"id":1},{"id":2}]})");
        // The two bad replies of this test mean different things. A body that is not JSON is a
        // failed read and shows a dash; the later {} is valid JSON without a list and counts as 0.
        backendServer().reply("/api/getAllmor", FakeBackend::Reply{.body = "not json"});
        backendServer().reply("/api/update", R"({"status":"3"})");
        QuickFixture fx(1000, 700);
        fx.loadMain(Route::Home);
        Ui ui(fx);
        ASSERT_TRUE(ui.textBecomes("customerCount", "2"));
        // A failed read is not shown as zero suppliers.
        ASSERT_TRUE(ui.textBecomes("supplierCount", QString::fromUtf8("—")));
        ASSERT_TRUE(ui.textBecomes("userName", "Huda"));
        // The window's size has settled: no read of a resize runs beside the refresh counted below.
        ASSERT_TRUE(ui.sizeSettled());

        backendServer().reply("/api/getAllmor", R"({})");
        backendServer().clearRequests();
        // The refresh leaves the customer count at "2", so its text cannot tell when the new reply
        // has arrived; the counter of ended requests does. The supplier count changes from the
        // dash to "0" and can be waited for by its text.
        const int customersBefore = backend::endedRequests("/api/getAllcus");
        ASSERT_TRUE(ui.click("refreshCard"));
        ASSERT_TRUE(ui.textBecomes("supplierCount", "0"));
        ASSERT_TRUE(requestEnded("/api/getAllcus", customersBefore));
        // Each read carries the stored user id. Other requests of the screen (the update check, the
        // animations) may land among them, so the reads are picked out by path, not by place.
        int lists = 0;
        for (const auto& r : backendServer().requests()) {
            if (r.path != "/api/getAllcus" && r.path != "/api/getAllmor")
                continue;
            ++lists;
            EXPECT_EQ(r.query, (FakeBackend::Pairs{{"id_user", "77"}})) << r.path;
        }
        EXPECT_EQ(lists, 2);

        ASSERT_TRUE(ui.click("menuButton"));
        ASSERT_TRUE(ui.popupSettles("homeDrawer", true));
        ASSERT_TRUE(ui.click("logoutCard"));
        ASSERT_TRUE(routesBecome({"loginScreen"}));
        EXPECT_EQ(Preferences::readText("id"), QString());
        // Logging out removes the stored id but keeps the name.
        EXPECT_EQ(Preferences::readText("name"), QString("Huda"));
    }
}

namespace {

// A clean start on home for user 77, who has one customer and no supplier; no update is offered.
void homeWithOneCustomer() {
    // The start clears the stored settings, so the id is written after it. All of this must run
    // before loadMain, because the home screen reads its counts as it opens.
    freshStart(Route::Home);
    Preferences::writeText("id", "77");
    backendServer().reply("/api/getAllcus", R"({"data":[{"id":1}]})");
    backendServer().reply("/api/getAllmor", R"({"data":[]})");
    backendServer().reply("/api/update", R"({"status":"3"})");
}

} // namespace

TEST(HomeScreen, OpeningReadsEachCountOnceAndARealResizeReadsThemOnceMore) {
    const ScopedPlatform drawnAs(Platform::Kind::Windows);
    homeWithOneCustomer();
    // Taken before the window is created so that the reads made on opening are counted. The pair
    // is customers first, then suppliers; it goes from (1, 1) after opening to (2, 2) after the
    // resize.
    const auto sent = sentSinceNow("/api/getAllcus", "/api/getAllmor");
    QuickFixture fx(1000, 700);
    fx.loadMain(Route::Home);
    Ui ui(fx);
    ASSERT_TRUE(ui.textBecomes("customerCount", "1"));
    ASSERT_TRUE(ui.textBecomes("supplierCount", "0"));
    // The window's first size after the screen was built has settled: that was no resize.
    ASSERT_TRUE(ui.sizeSettled());
    EXPECT_EQ(sent(), std::pair(1, 1));

    fx.view().resize(1100, 700);
    ASSERT_TRUE(ui.sizeSettled());
    EXPECT_EQ(sent(), std::pair(2, 2));
}

TEST(HomeScreen, BackFromAListTheCountsAreReadAgain) {
    const ScopedPlatform drawnAs(Platform::Kind::Windows);
    homeWithOneCustomer();
    QuickFixture fx(1000, 700);
    fx.loadMain(Route::Home);
    Ui ui(fx);
    ASSERT_TRUE(ui.textBecomes("customerCount", "1"));
    ASSERT_TRUE(ui.sizeSettled());

    Navigator::instance()->push(Route::Clint);
    ASSERT_TRUE(waitUntil([&] { return ui.items("partyRow").size() == 1; }));
    // Meanwhile a second customer was added.
    backendServer().reply("/api/getAllcus", R"({"data":[{"id":1},{"id":2}]})");
    // Taken after the list has drawn its row, because the list reads the same customers path and
    // its request would otherwise be counted as one of home's.
    const auto sent = sentSinceNow("/api/getAllcus", "/api/getAllmor");
    Navigator::instance()->pop();
    ASSERT_TRUE(ui.textBecomes("customerCount", "2"));
    // Home reads each count once, no more.
    ASSERT_TRUE(waitUntil([&] { return sent().second == 1; }));
    EXPECT_EQ(sent(), std::pair(1, 1));
}

TEST(HomeScreen, TheReplyToTheLatestReadWins) {
    freshStart(Route::Home);
    backendServer().reply("/api/getAllcus", R"({"data":[{"id":1},{"id":2},{"id":3}]})");
    backendServer().hold("/api/getAllcus");
    // Taken before the window opens, so that before + 2 stands for both the opening read and the
    // refresh.
    const int before = backend::endedRequests("/api/getAllcus");
    QuickFixture fx(1000, 700);
    fx.loadMain(Route::Home);
    Ui ui(fx);
    // The held read has reached the backend before the next one is scripted.
    ASSERT_TRUE(waitUntil([] { return !requestsTo("/api/getAllcus").empty(); }));
    backendServer().reply("/api/getAllcus", R"({"data":[{"id":1}]})");
    // The hold catches the opening read alone: the refresh is answered while the older reply, with
    // three customers, still waits.
    ASSERT_TRUE(ui.click("refreshCard"));
    ASSERT_TRUE(ui.textBecomes("customerCount", "1"));
    // Once the older reply has come and been handled too, the newer count still stands.
    backendServer().release("/api/getAllcus");
    ASSERT_TRUE(waitUntil([&] { return backend::endedRequests("/api/getAllcus") >= before + 2; }));
    // Had the older reply been applied on arrival, this would read "3".
    EXPECT_EQ(ui.text("customerCount"), QString("1"));
}

TEST(AccountScreens, OnAndroidEachScreenRequestsItsBannerAndElsewhereNone) {
    const struct {
        Route::Name route;
        QString unit;
    } screens[] = {{Route::Login, AdHelper::loginUnit()},
                   {Route::Register, AdHelper::sharedUnit()},
                   {Route::Reset, AdHelper::sharedUnit()},
                   {Route::Home, AdHelper::homeUnit()}};
    for (const auto kind : {Platform::Kind::Android, Platform::Kind::Windows}) {
        const ScopedPlatform drawnAs(kind);
        auto fake = std::make_unique<FakeAdService>();
        // The service takes over the fake, so this plain pointer is kept for looking inside it. It
        // must not be used once another service is set.
        auto* ads = fake.get();
        AdService::setCurrent(std::move(fake));
        for (const auto& s : screens) {
            SCOPED_TRACE(Navigator::nameOf(s.route).toStdString());
            freshStart(s.route);
            QuickFixture fx(400, 800);
            // The page is created, its loadAd included, before loadMain returns.
            fx.loadMain(s.route);
            Ui ui(fx);
            if (kind == Platform::Kind::Android) {
                ASSERT_FALSE(ads->banners.empty());
                // One fake serves the four screens of a platform, so banners of earlier screens
                // may still be in the map. The entry with the greatest key is taken as the current
                // screen's.
                EXPECT_EQ(ads->banners.rbegin()->second.unitId, s.unit);
                // The slot appears once the banner has loaded, so the test has to report the
                // success itself.
                ads->succeed(ads->banners.rbegin()->first);
                ASSERT_TRUE(waitUntil([&] { return ui.has("adSlot"); }));
                auto* slot = ui.item("adSlot");
                EXPECT_EQ(QSizeF(slot->width(), slot->height()), QSizeF(320, 50));
            } else {
                EXPECT_TRUE(ads->banners.empty());
            }
        }
        AdService::setCurrent(nullptr);
    }
    clearDialogs();
}

TEST(LoginScreen, AnUnreachableBackendSaysSoOverTheScreenWhichKeepsWhatWasTyped) {
    const ScopedPlatform drawnAs(Platform::Kind::Other);
    freshStart(Route::Login);
    QuickFixture fx(400, 800);
    fx.loadMain(Route::Login);
    Ui ui(fx);
    ASSERT_TRUE(ui.setText("emailField", "me@x.y"));
    ASSERT_TRUE(ui.setText("passwordField", "secret1"));
    {
        // The backend must stay unreachable until the dialog is up, or the login could still be
        // answered. The block ends before the dialog is confirmed.
        const UnreachableBackend unreachable;
        ASSERT_TRUE(ui.click("loginButton"));
        ASSERT_TRUE(ui.dialogShown(kUnreachable));
    }
    ASSERT_TRUE(ui.confirmDialog(kUnreachable));
    EXPECT_EQ(Navigator::instance()->routes(), QStringList{"loginScreen"});
    EXPECT_EQ(ui.text("emailField"), "me@x.y");
    EXPECT_EQ(ui.text("passwordField"), "secret1");
}

TEST(HomeScreen, AFailedCountStaysADashWhileItIsReadAgain) {
    freshStart(Route::Home);
    backendServer().reply("/api/getAllmor", FakeBackend::Reply{.body = "not json"});
    QuickFixture fx(1000, 700);
    fx.loadMain(Route::Home);
    Ui ui(fx);
    ASSERT_TRUE(ui.textBecomes("supplierCount", QString::fromUtf8("—")));
    backendServer().reply("/api/getAllmor", R"({"data":[{"id":4}]})");
    backendServer().hold("/api/getAllmor");
    // Drops the opening reads; otherwise the wait below would be met by the first, failed read and
    // the dash would be checked before the refresh had begun.
    backendServer().clearRequests();
    ASSERT_TRUE(ui.click("refreshCard"));
    ASSERT_TRUE(waitUntil([] {
        for (const auto& r : backendServer().requests())
            if (r.path == "/api/getAllmor")
                return true;
        return false;
    })) << "the suppliers are read again";
    // The read is under way (its reply is held back): still no count of nothing.
    EXPECT_EQ(ui.text("supplierCount"), QString::fromUtf8("—"));
    backendServer().release("/api/getAllmor");
    EXPECT_TRUE(ui.textBecomes("supplierCount", "1"));
}

TEST(HomeScreen, AFailedCountShowsTheNoticeWhoseButtonReadsTheCountsAgain) {
    for (const auto platform : {Platform::Kind::Windows, Platform::Kind::Other}) {
        const ScopedPlatform drawnAs(platform);
        freshStart(Route::Home);
        backendServer().reply("/api/getAllcus", R"({"data":[{"id":1}]})");
        backendServer().reply("/api/getAllmor", FakeBackend::Reply{.body = "not json"});
        QuickFixture fx(1000, 700);
        fx.loadMain(Route::Home);
        Ui ui(fx);
        ASSERT_TRUE(ui.textBecomes("supplierCount", QString::fromUtf8("—")));
        // The item does not exist while there is nothing to report, so the test waits for it to
        // appear here and to be gone again after the retry succeeds.
        ASSERT_TRUE(waitUntil([&] { return ui.item("countsNotice") != nullptr; }));
        EXPECT_EQ(ui.text("countsNotice"), kUnreachable);
        // The two counts are read side by side: the customers' may land after the suppliers' failure.
        EXPECT_TRUE(ui.textBecomes("customerCount", "1"));
        backendServer().reply("/api/getAllmor", R"({"data":[{"id":4},{"id":5}]})");
        ASSERT_TRUE(ui.tabTo(QString::fromUtf8("إعادة المحاولة")));
        ui.key(Qt::Key_Space);
        EXPECT_TRUE(ui.textBecomes("supplierCount", "2"));
        EXPECT_TRUE(waitUntil([&] { return ui.item("countsNotice") == nullptr; }));
    }
}

TEST(BackAction, EachBackInputClosesTheTopDialogOrSheetElsePopsButNeverTheFirstRoute) {
    const struct {
        const char* name;
        std::function<void(Ui&)> press;
    } inputs[] = {
        {"Escape", [](Ui& ui) { ui.key(Qt::Key_Escape); }},
        {"Alt+Left", [](Ui& ui) { ui.key(Qt::Key_Left, Qt::AltModifier); }},
        {"mouse back button", [](Ui& ui) { ui.mouseButton(Qt::BackButton); }},
        {"Android back key", [](Ui& ui) { ui.key(Qt::Key_Back); }},
    };
    // The compact layout is needed because the reset is reached through the forgotten-password
    // link, which the desktop login does not have.
    const ScopedPlatform drawnAs(Platform::Kind::Other);
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        freshStart(Route::Login);
        ViewModels::instance().releaseAll(); // the reset starts at its e-mail step
        QuickFixture fx(400, 800);
        fx.loadMain(Route::Login);
        Ui ui(fx);

        // On the first route a dialog closes, and then the route stays.
        backendServer().reply("/api/login", R"({"stat":{"loginsuccess":false}})");
        ASSERT_TRUE(ui.click("loginButton"));
        ASSERT_TRUE(ui.dialogShown(QString::fromUtf8("الايميل او كلمه المرور خطأ")));
        input.press(ui);
        ASSERT_TRUE(dialogsGone());
        // The same input again, now with nothing over the screen: the login is the first route, so
        // it must stay.
        input.press(ui);
        EXPECT_EQ(fx.currentPage(), "loginScreen");
        EXPECT_EQ(Navigator::instance()->routes(), QStringList{"loginScreen"});

        // The reset screen with a dialog over it: the dialog goes first, then the screen.
        ASSERT_TRUE(ui.click("forgotPasswordLink"));
        ASSERT_TRUE(routesBecome({"loginScreen", "reset"}));
        // A reply without "success" counts as a refusal and raises the dialog this part needs.
        backendServer().reply("/api/resetpassword", R"({"message":"nooo"})");
        ASSERT_TRUE(ui.setText("emailField", "me@x.y"));
        ASSERT_TRUE(ui.click("sendCodeButton"));
        ASSERT_TRUE(ui.dialogShown(QString::fromUtf8("تأكد من البريد الالكتروني ثم اعد المحاوله")));
        input.press(ui);
        ASSERT_TRUE(dialogsGone());
        // One press takes away one layer: the dialog is gone, but the reset stays until the next
        // press.
        EXPECT_EQ(Navigator::instance()->routes(), QStringList({"loginScreen", "reset"}));
        input.press(ui);
        ASSERT_TRUE(routesBecome({"loginScreen"}));
        EXPECT_EQ(fx.currentPage(), "loginScreen");

        // The home screen's drawer closes before anything is popped.
        Navigator::instance()->clearAndPush(Route::Home);
        ASSERT_TRUE(ui.click("customersCard"));
        ASSERT_TRUE(routesBecome({"Home", "Clint"}));
        input.press(ui);
        ASSERT_TRUE(routesBecome({"Home"}));
        ASSERT_TRUE(ui.click("menuButton"));
        ASSERT_TRUE(ui.popupSettles("homeDrawer", true));
        input.press(ui);
        ASSERT_TRUE(ui.popupSettles("homeDrawer", false));
        // The press that closed the drawer must not also have reached the navigator.
        EXPECT_EQ(Navigator::instance()->routes(), QStringList{"Home"});
        clearDialogs();
    }
}
