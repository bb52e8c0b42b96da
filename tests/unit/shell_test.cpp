// Start-up rules, text scaling, navigation, the view-model registry, dialogs and launch().
#include "Customer/CustmerScreenViewModel.h"
#include "HomeScreen/UpdateProvider.h"
#include "LoginScreen/LoginProvider.h"
#include "ReseatPassword/ResetPasswordProvider.h"
#include "Sync.h"
#include "Wait.h"
#include "core/ErrorLog.h"
#include "core/Launch.h"
#include "core/net/BackendError.h"
#include "shell/Dialogs.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/TextScale.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

TEST(FirstRoute, HomeOnlyForANonBlankStoredId) {
    EXPECT_EQ(MyApp::firstRouteFor(""), Route::Login);
    EXPECT_EQ(MyApp::firstRouteFor("  "), Route::Login);
    EXPECT_EQ(MyApp::firstRouteFor("\t\n"), Route::Login);
    EXPECT_EQ(MyApp::firstRouteFor("17"), Route::Home);
    EXPECT_EQ(MyApp::firstRouteFor(" 17 "), Route::Home);
    // A null string counts as blank, just like the empty one.
    EXPECT_EQ(MyApp(QString()).firstRoute(), Route::Login);
}

TEST(MyAppLocale, ArabicRequestedSettlesOnUsEnglish) {
    const QLocale l = MyApp::resolvedLocale();
    EXPECT_EQ(l.language(), QLocale::English);
    EXPECT_EQ(l.territory(), QLocale::UnitedStates);
    // Follows from the language, as English is written left to right: the direction of Arabic text
    // cannot be taken from this locale.
    EXPECT_EQ(l.textDirection(), Qt::LeftToRight);
}

// The factor is min(width / 340, max(height, 700) / 690). At 1000 x 600 the height is raised to
// 700, and 700 / 690 = 1.0145 is less than 1000 / 340 = 2.94. At 300 x 2000 the width decides: 300
// / 340 = 0.88.
TEST(TextScale, FactorIsTheSmallerRatioWithAFloorOf700High) {
    EXPECT_NEAR(TextScale::factor(1000, 600), 700.0 / 690.0, 1e-9);
    EXPECT_NEAR(24 * TextScale::factor(1000, 600), 24.35, 0.01);
    EXPECT_DOUBLE_EQ(TextScale::factor(340, 690), 1.0);
    EXPECT_NEAR(TextScale::factor(1280, 720), 720.0 / 690.0, 1e-9);
    EXPECT_NEAR(TextScale::factor(300, 2000), 300.0 / 340.0, 1e-9);

    auto* scale = TextScale::instance();
    int changes = 0;
    QObject::connect(scale, &TextScale::changed, [&] { ++changes; });
    scale->setWindowSize(1000, 600);
    // The same size again must not announce a change, so the count below stays at 1.
    scale->setWindowSize(1000, 600);
    EXPECT_EQ(changes, 1);
    // The floor lifts the height but not the width: 0 / 340 is the smaller ratio, so the factor
    // falls to 0.
    scale->setWindowSize(0, 0);
    EXPECT_EQ(scale->f(), 0);
}

TEST(Navigator, FourOperationsOnTheRouteStack) {
    auto* nav = Navigator::instance();
    // The navigator is one shared instance that keeps its routes between tests, so each navigation
    // test resets it to a known stack first.
    nav->reset(Route::Home);
    nav->push(Route::Clint);
    nav->push(Route::Debt, "42");
    EXPECT_EQ(nav->routes(), QStringList({"Home", "Clint", "debt"}));
    // The argument is stored with the entry, not with the route name: routes() shows "debt"
    // without it.
    EXPECT_EQ(nav->entries().back().argument, "42");
    nav->pop();
    EXPECT_EQ(nav->routes(), QStringList({"Home", "Clint"}));
    // Swaps the top entry alone: Clint goes and Home below it stays.
    nav->replace(Route::Suppliers);
    EXPECT_EQ(nav->routes(), QStringList({"Home", "Suppliers"}));
    // Unlike replace(), this drops the entries below as well, so no way back to Home is left.
    nav->clearAndPush(Route::Login);
    EXPECT_EQ(nav->routes(), QStringList({"loginScreen"}));
    nav->pop(); // the first route stays
    EXPECT_EQ(nav->routes(), QStringList({"loginScreen"}));
}

TEST(Navigator, AnUnknownRouteIsLoggedAndNothingIsPushed) {
    ErrorLog::clear();
    auto* nav = Navigator::instance();
    nav->reset(Route::Home);
    // Created after reset(), whose own signal would otherwise be counted.
    QSignalSpy shown(nav, &Navigator::stackChanged);
    // Route values run from 0 to kCount - 1, so kCount is the first one without a page.
    const auto nope = static_cast<Route::Name>(Route::kCount);
    nav->push(nope);
    nav->replace(nope);
    // The route has to be checked before the stack is emptied; otherwise Home would be lost and
    // nothing put in its place.
    nav->clearAndPush(nope);
    EXPECT_EQ(nav->routes(), QStringList({"Home"}));
    EXPECT_EQ(shown.count(), 0);
    // One entry for each of the three refused calls.
    EXPECT_EQ(ErrorLog::recent().size(), 3);
}

TEST(Navigator, ABackPressThatClosesNothingGoesToTheNextCandidate) {
    auto* nav = Navigator::instance();
    auto* dialogs = Dialogs::instance();
    nav->reset(Route::Home);
    nav->push(Route::Clint);
    // A dialog on its way out (its exit animation runs) and an open sheet that cannot be closed.
    dialogs->setAnimatedClose(true);
    const int leaving = dialogs->show({.kind = DialogKind::Info, .confirmText = "ok"});
    // With animated closing on, the dialog stays in the stack as a closing one, since nothing here
    // plays the animation to its end.
    dialogs->close(leaving);
    // A plain QObject has no close method to call, so back() gets nowhere with it as a sheet.
    QObject noClose;
    nav->sheetOpened(&noClose);
    // The closing dialog and the sheet are both passed over, and the press pops Clint. Had either
    // swallowed it, the press would have had no visible effect.
    EXPECT_TRUE(nav->back());
    EXPECT_EQ(nav->routes(), QStringList({"Home"}));
    // Nothing at all to close: the press is not taken.
    EXPECT_FALSE(nav->back());
    dialogs->setAnimatedClose(false);
    // Done by hand in place of the end of the exit animation; the leftover dialog would otherwise
    // be counted by later tests on the shared stack.
    dialogs->remove(leaving);
    // Taken off the navigator before noClose goes out of scope.
    nav->sheetClosed(&noClose);
}

TEST(Navigator, EveryRouteHasAPage) {
    // The position in this list is the route's number, as the loop below relies on: a route
    // inserted in the enum needs its name at the same place here.
    EXPECT_EQ(Navigator::routeNames(), QStringList({"Home", "registerScreen", "Clint", "debt", "Suppdebt",
                                                    "Suppliers", "loginScreen", "reset"}));
    for (int route = 0; route < Route::kCount; ++route) {
        EXPECT_EQ(Navigator::nameOf(Route::Name(route)), Navigator::routeNames().at(route));
        EXPECT_TRUE(Navigator::pageFor(Route::Name(route)).startsWith("qrc:/Ledgora/")) << route;
    }
    // A number past the end gives an empty page, not a read beyond the table.
    EXPECT_TRUE(Navigator::pageFor(Route::Name(Route::kCount)).isEmpty());
}

TEST(Navigator, PopClosesTheTopDialogBeforeAnyRoute) {
    auto* nav = Navigator::instance();
    auto* dialogs = Dialogs::instance();
    nav->reset(Route::Home);
    nav->push(Route::Clint);
    dialogs->show(DialogParams{.kind = DialogKind::Error, .confirmText = "a"});
    dialogs->show(DialogParams{.kind = DialogKind::Info, .confirmText = "b"});
    // Takes dialog "b", the last one shown. The next pop() takes "a", and the third one reaches
    // the routes and removes Clint.
    nav->pop();
    ASSERT_EQ(dialogs->count(), 1);
    EXPECT_EQ(dialogs->top()->confirmText, "a");
    // Still Home and Clint: closing a dialog uses up the pop.
    EXPECT_EQ(nav->routes().size(), 2);
    nav->pop();
    nav->pop();
    EXPECT_EQ(dialogs->count(), 0);
    EXPECT_EQ(nav->routes(), QStringList({"Home"}));
}

TEST(ViewModels, CreatedAtFirstUseOnceAndReleasedTogether) {
    auto& registry = ViewModels::instance();
    // The registry is shared by the whole run, so view models left by an earlier test are dropped
    // before counting.
    registry.releaseAll();
    EXPECT_TRUE(registry.created().isEmpty());
    auto* login = ViewModels::get<LoginProvider>();
    auto* customer = ViewModels::get<Customer>();
    // The second get() returns the same object, which is how screens come to share one state.
    EXPECT_EQ(ViewModels::get<LoginProvider>(), login);
    // Not the order of creation: LoginProvider was asked for first and stands last.
    EXPECT_EQ(registry.created(), QStringList({"Customer", "LoginProvider"}));
    EXPECT_EQ(login->name(), "");
    EXPECT_FALSE(ViewModels::get<ResetPasswordProvider>()->codeSent());
    EXPECT_FALSE(ViewModels::get<ResetPasswordProvider>()->codeAccepted());
    EXPECT_EQ(ViewModels::get<UpdateProvider>()->version(), 3);
    (void)customer;
    // Deletes the view models, so login and customer must not be used after this.
    registry.releaseAll();
    EXPECT_TRUE(registry.created().isEmpty());
}

TEST(ViewModels, TheRootReleasesThemWhenItGoes) {
    auto& registry = ViewModels::instance();
    registry.releaseAll();
    // A QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching freed memory.
    QPointer<LoginProvider> login;
    QPointer<ResetPasswordProvider> reset;
    {
        // Lives to the end of the inner block. Its destruction is what releases the view models,
        // with no call to releaseAll() in between.
        const MyApp root(QStringLiteral("17"));
        login = ViewModels::get<LoginProvider>();
        reset = ViewModels::get<ResetPasswordProvider>();
        EXPECT_EQ(registry.created(), QStringList({"ResetPasswordProvider", "LoginProvider"}));
    }
    EXPECT_TRUE(login.isNull());
    EXPECT_TRUE(reset.isNull());
    EXPECT_TRUE(registry.created().isEmpty());
    // A later root starts from new view models.
    EXPECT_FALSE(ViewModels::get<ResetPasswordProvider>()->codeSent());
    // The get() above made a new view model after the root had gone, so no root is left to release
    // it.
    registry.releaseAll();
}

TEST(Dialogs, DefaultsAndStylesThatReplaceThemWhole) {
    // With no style given, the defaults apply: a white label of 18 pixels and weight 600 for
    // confirm, a gray one of 18 for cancel.
    const QVariantMap plain = Dialogs::describe({.kind = DialogKind::Success, .confirmText = "ok"});
    EXPECT_EQ(plain["kind"], "success");
    EXPECT_EQ(plain["hasTitle"], false);
    EXPECT_EQ(plain["hasContent"], false);
    EXPECT_EQ(plain["animation"], "scale");
    EXPECT_EQ(plain["showCancel"], false);
    EXPECT_EQ(plain["confirmColor"].value<QColor>(), QColor(0x21, 0x96, 0xF3));
    const auto confirm = plain["confirmStyle"].toMap();
    EXPECT_EQ(confirm["color"].value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(confirm["pixelSize"], 18.0);
    EXPECT_EQ(confirm["weight"], 600);
    const auto cancel = plain["cancelStyle"].toMap();
    EXPECT_EQ(cancel["color"].value<QColor>(), QColor(Qt::gray));
    EXPECT_EQ(cancel["pixelSize"], 18.0);

    // A style without a colour does not keep the default's white.
    const QVariantMap styled = Dialogs::describe({.kind = DialogKind::Error,
                                                  .confirmText = "ok",
                                                  .title = QString(),
                                                  .animation = DialogAnimation::SlideFromBottom,
                                                  .confirmTextStyle = TextStyle{.pixelSize = 20}});
    // A title that is given but empty still counts as a title and keeps its line; the plain dialog
    // above gave none and has no line.
    EXPECT_EQ(styled["hasTitle"], true);
    EXPECT_EQ(styled["title"], "");
    EXPECT_EQ(styled["animation"], "slide");
    // A given style is not merged with the default. Setting pixelSize alone loses the white and
    // also turns the weight from 600 to 400, so a caller who wants them must name them again.
    const auto s = styled["confirmStyle"].toMap();
    EXPECT_NE(s["color"].value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(s["pixelSize"], 20.0);
    EXPECT_EQ(s["weight"], 400);
    EXPECT_EQ(s["family"], "");

    const auto scaled =
        Dialogs::describe({.kind = DialogKind::Info,
                           .confirmText = "ok",
                           .confirmTextStyle = TextStyle{.designSize = 24, .family = "Tajawal"}})
            .value("confirmStyle")
            .toMap();
    EXPECT_EQ(scaled["designSize"], 24.0);
    EXPECT_EQ(scaled["family"], "Tajawal");
}

TEST(Dialogs, ButtonsRunTheirActionOrCloseAndDismissRunsNothing) {
    auto* dialogs = Dialogs::instance();
    int confirmed = 0, cancelled = 0;
    const int plain = dialogs->show({.kind = DialogKind::Info, .confirmText = "ok"});
    const int question = dialogs->show({.kind = DialogKind::Warning,
                                        .confirmText = "yes",
                                        .showCancel = true,
                                        .cancelText = "no",
                                        .onConfirm = [&] { ++confirmed; },
                                        .onCancel = [&] { ++cancelled; }});
    // Takes the question away without running either of its actions, and leaves the plain dialog
    // below it open.
    dialogs->dismiss(question);
    EXPECT_EQ(confirmed + cancelled, 0);
    EXPECT_EQ(dialogs->count(), 1);

    const int again =
        dialogs->show({.kind = DialogKind::Warning, .confirmText = "yes", .onConfirm = [&] { ++confirmed; }});
    dialogs->confirm(again); // its own action does not close it
    EXPECT_EQ(confirmed, 1);
    // The plain dialog and this one: a dialog with an onConfirm of its own stays until that
    // action, or here the test, closes it.
    EXPECT_EQ(dialogs->count(), 2);
    dialogs->close(again);
    dialogs->confirm(plain); // the default action closes
    EXPECT_EQ(dialogs->count(), 0);
}

TEST(Dialogs, AGoneAnchorShowsNothing) {
    auto* dialogs = Dialogs::instance();
    // Made on the heap so that it can be deleted while the test still holds a pointer to it.
    auto* screen = new QObject;
    QPointer<QObject> anchor(screen);
    delete screen;
    // data() is null by now. A null anchor is not the same as the call without an anchor, which
    // does show its dialog: here the result is id 0 and the stack stays empty.
    EXPECT_EQ(dialogs->show(anchor.data(), {.kind = DialogKind::Error, .confirmText = "x"}), 0);
    EXPECT_EQ(dialogs->count(), 0);
}

TEST(Launch, ThrownErrorsEndInTheErrorLogAndStopTheOperation) {
    ErrorLog::clear();
    bool after = false;
    launch([&]() -> QCoro::Task<void> {
        QTimer timer;
        // The wait makes the operation suspend, so the error is thrown later from the event loop,
        // when launch() has returned and its caller can no longer catch it.
        timer.start(10);
        co_await timer;
        throw BackendError(BackendError::Kind::NotJson, "GET /api/x: reply body is not JSON");
        after = true;
    }());
    ASSERT_TRUE(waitUntil([] { return !ErrorLog::recent().isEmpty(); })) << "the error was logged";
    EXPECT_FALSE(after);
    ASSERT_EQ(ErrorLog::recent().size(), 1);
    // The entry is the message of the error as it stands, with nothing added.
    EXPECT_EQ(ErrorLog::recent().front(), "GET /api/x: reply body is not JSON");
}

TEST(Launch, AnOwnerGoneWhileWaitingEndsTheOperationAndItsRequestsErrorIsStillLogged) {
    for (const bool requestFails : {true, false}) {
        SCOPED_TRACE(requestFails ? "the request fails" : "the request succeeds");
        ErrorLog::clear();
        auto* owner = new QObject;
        bool ended = false, after = false;
        // Captures nothing and takes what it needs as parameters: a coroutine keeps its parameters
        // in its own frame, but not the lambda's captures. The flag is a reference to a local, so
        // the test must wait for the request before it ends.
        const auto request = [](bool fails, bool& done) -> QCoro::Task<int> {
            QTimer timer;
            timer.start(10);
            co_await timer;
            // Set before the throw, so that the wait below ends in both runs.
            done = true;
            if (fails)
                throw BackendError(BackendError::Kind::Transport, "GET /api/x: connection refused");
            co_return 1;
        };
        // Here too the owner, the request and the flag go in as parameters, since the lambda
        // object is gone once this statement ends, while the operation is still waiting.
        launch([](QObject* o, QCoro::Task<int> task, bool& afterAwait) -> QCoro::Task<void> {
            co_await whileAlive(o, std::move(task));
            afterAwait = true;
        }(owner, request(requestFails, ended), after));
        // The event loop has not run since the launch, so the timer is still pending and the owner
        // goes in the middle of the wait.
        delete owner;
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        // The flag is set before the request finishes; this lets events still queued be handled
        // before the log is read.
        QCoreApplication::processEvents();
        // Holds in both runs: even a result that arrives does not resume an operation whose owner
        // is gone.
        EXPECT_FALSE(after);
        // Losing the owner is not an error in itself, so the succeeding run leaves the log empty.
        // The failing run logs its message although no one awaits the result any more.
        EXPECT_EQ(ErrorLog::recent(),
                  requestFails ? QStringList({"GET /api/x: connection refused"}) : QStringList());
    }
}
