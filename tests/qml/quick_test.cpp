// The root, the feedback dialog and the ad slot as drawn, offscreen, driven with mouse events.
#include "AdHelper/AdService.h"
#include "FakeAdService.h"
#include "QuickFixture.h"
#include "Ui.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/TextScale.h"

#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The page the route stack shows becomes the one of `route`.
testing::AssertionResult pageBecomes(QuickFixture& fx, const QString& route) {
    // Polled rather than read once, because the page follows the navigator through the event loop.
    // A timeout gives a failure that names both pages, so callers can put this straight into
    // ASSERT_TRUE or EXPECT_TRUE.
    if (waitUntil([&] { return fx.currentPage() == route; }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the page shown is " << fx.currentPage().toStdString() << ", not " << route.toStdString();
}

// Mouse events are addressed in the window's coordinates, while width and height are in the item's
// own. An unscaled 100 by 40 item whose corner is at scene (200, 300) gives (250, 320).
QPointF centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

void clickAt(QuickFixture& fx, QPointF scenePoint) {
    QTest::mouseClick(&fx.view(), Qt::LeftButton, Qt::NoModifier, scenePoint.toPoint());
}

// Dialogs is process-wide: each test starts and ends with an empty stack.
struct DialogTest : ::testing::Test {
    void TearDown() override {
        // Row 0 is read again on each pass because the rows move up after a removal. TearDown also
        // runs after a failed ASSERT, so a dialog left open by one broken test does not reach the
        // next one.
        while (Dialogs::instance()->count() > 0)
            Dialogs::instance()->remove(
                Dialogs::instance()->data(Dialogs::instance()->index(0), Dialogs::IdRole).toInt());
    }
};

} // namespace

TEST(Root, OpensTheFirstRouteAndFollowsTheNavigator) {
    QuickFixture fx;
    fx.loadMain(Route::Login);
    EXPECT_EQ(fx.currentPage(), "loginScreen");
    EXPECT_EQ(Navigator::instance()->routes(), QStringList({"loginScreen"}));
    // The only entry is swapped, not covered, so the pop further down lands on Home and the login
    // page can't come back.
    Navigator::instance()->replace(Route::Home);
    ASSERT_TRUE(pageBecomes(fx, "Home"));
    Navigator::instance()->push(Route::Debt, "42");
    ASSERT_TRUE(pageBecomes(fx, "debt"));
    // The argument is read from the page object on show, not from the navigator, which proves that
    // it travelled all the way to the page.
    auto* page = QQmlProperty::read(fx.find("routeStack"), "currentItem").value<QQuickItem*>();
    EXPECT_EQ(QQmlProperty::read(page, "routeArgument").toString(), "42");
    Navigator::instance()->pop();
    EXPECT_TRUE(pageBecomes(fx, "Home"));
}

TEST(Root, EveryRouteLoadsItsPage) {
    QuickFixture fx;
    fx.loadMain(Route::Home);
    // Relies on the route values running from 0 to kCount - 1 without gaps. The check is an EXPECT
    // so that one broken page doesn't hide the result of the others.
    for (int route = 0; route < Route::kCount; ++route) {
        Navigator::instance()->clearAndPush(Route::Name(route));
        EXPECT_TRUE(pageBecomes(fx, Navigator::nameOf(Route::Name(route))));
    }
}

TEST(Root, ScalesTextToTheWindowAndDrawsNothingAtSizeZero) {
    QuickFixture fx(1000, 600);
    auto* root = fx.loadMain(Route::Home);
    // About 1.0145 for a window of 1000 by 600. The quotient isn't exact in binary, hence the
    // tolerance; the size below must give exactly 1.
    EXPECT_NEAR(TextScale::instance()->f(), 700.0 / 690.0, 1e-9);
    fx.view().resize(340, 690);
    EXPECT_TRUE(waitUntil([] { return TextScale::instance()->f() == 1.0; })) << TextScale::instance()->f();
    // The root item is resized here, not the window, and nothing waits before the check:
    // visibility has to follow the size at once.
    root->setSize(QSizeF(0, 0));
    EXPECT_FALSE(root->isVisible());
}

TEST_F(DialogTest, TapOutsideClosesWithoutAnyAction) {
    QuickFixture fx(800, 600);
    fx.loadMain(Route::Home);
    // One counter serves both callbacks, so a tap that runs either of them is caught.
    int actions = 0;
    Dialogs::instance()->show({.kind = DialogKind::Warning,
                               .confirmText = QString::fromUtf8("حذف"),
                               .title = QString::fromUtf8("هل انت متأكد من الحذف"),
                               .showCancel = true,
                               .cancelText = QString::fromUtf8("الغاء"),
                               .onConfirm = [&] { ++actions; },
                               .onCancel = [&] { ++actions; }});
    Ui ui(fx);
    // The tap waits for the entrance to end, so that it meets a dialog standing in its final
    // place.
    ASSERT_TRUE(ui.dialogsEntered());
    clickAt(fx, QPointF(5, 5));
    ASSERT_TRUE(dialogsGone());
    EXPECT_EQ(actions, 0);
    // An empty dialog stack doesn't prove that the card's item is gone from the scene, so the item
    // is polled for separately.
    EXPECT_TRUE(waitUntil([&] { return fx.find("dialogCard") == nullptr; })) << "the card left the screen";
}

TEST_F(DialogTest, ConfirmAndCancelShareTheRowOnlyWhenCancelIsShown) {
    QuickFixture fx(800, 600);
    fx.loadMain(Route::Home);
    Dialogs::instance()->show({.kind = DialogKind::Info,
                               .confirmText = "OK",
                               .title = QString(),
                               .showCancel = true,
                               .cancelText = "A much longer cancel label"});
    Ui ui(fx);
    ASSERT_TRUE(ui.dialogsEntered());
    auto* confirm = fx.find("dialogConfirm");
    auto* cancel = fx.find("dialogCancel");
    ASSERT_TRUE(confirm && cancel);
    // The labels differ greatly in length, so equal widths show that the row is divided evenly and
    // not by the text.
    EXPECT_DOUBLE_EQ(confirm->width(), cancel->width());
    EXPECT_LT(cancel->mapToScene({0, 0}).x(), confirm->mapToScene({0, 0}).x());
    // An empty title keeps its line.
    EXPECT_GT(fx.find("dialogTitle")->height(), 10);

    clickAt(fx, centreOf(cancel));
    ASSERT_TRUE(dialogsGone());

    // The title is left out here, whereas the dialog above was given an empty one. Left out, it is
    // hidden; empty, it keeps its height.
    Dialogs::instance()->show({.kind = DialogKind::Success, .confirmText = "OK"});
    ASSERT_TRUE(ui.dialogsEntered());
    // Looked up again because the earlier pointer belongs to the first dialog's button, which may
    // already be destroyed.
    confirm = fx.find("dialogConfirm");
    EXPECT_FALSE(fx.find("dialogTitle")->isVisible());
    EXPECT_LT(confirm->width(), 120);
    clickAt(fx, centreOf(confirm));
    EXPECT_TRUE(dialogsGone());
}

TEST_F(DialogTest, DialogsStackAndPopClosesTheTopmost) {
    QuickFixture fx(800, 600);
    fx.loadMain(Route::Home);
    Dialogs::instance()->show({.kind = DialogKind::Error, .confirmText = "first"});
    Dialogs::instance()->show(
        {.kind = DialogKind::Info, .confirmText = "second", .animation = DialogAnimation::SlideFromBottom});
    Ui ui(fx);
    ASSERT_TRUE(ui.dialogsEntered());
    EXPECT_EQ(fx.findAll("feedbackDialog").size(), 2);
    // Home is the only route and two dialogs are open, so this pop has to be taken by the dialogs,
    // and by the upper one alone.
    Navigator::instance()->pop();
    ASSERT_TRUE(waitUntil([] { return Dialogs::instance()->count() == 1; })) << "the top dialog closed";
    EXPECT_EQ(Dialogs::instance()->top()->confirmText, "first");
    // The entrance has finished: the card stands fully opaque at its place.
    auto* card = fx.find("dialogCard");
    EXPECT_DOUBLE_EQ(card->opacity(), 1.0);
}

TEST_F(DialogTest, ADialogCoversAnOpenSheetAndLeavesItOpen) {
    QuickFixture fx(800, 600);
    fx.loadMain(Route::Home);
    auto* sheet = fx.loadInline(R"(
        import QtQuick
        import QtQuick.Controls
        Item {
            property alias drawer: drawer
            Drawer { id: drawer; edge: Qt.BottomEdge; width: 800; height: 300
                     Rectangle { objectName: "sheetContent"; anchors.fill: parent; color: "lightblue" } }
        }
    )");
    ASSERT_NE(sheet, nullptr);
    // A Drawer is a popup and not a QQuickItem, so it is reached through the alias and handled as
    // a plain QObject.
    auto* drawer = QQmlProperty::read(sheet, "drawer").value<QObject*>();
    QMetaObject::invokeMethod(drawer, "open");
    // `opened` turns true only when the enter transition has finished, later than `visible`.
    ASSERT_TRUE(waitUntil([&] { return QQmlProperty::read(drawer, "opened").toBool(); }))
        << "the sheet opened";
    Dialogs::instance()->show({.kind = DialogKind::Error, .confirmText = "OK"});
    Ui ui(fx);
    ASSERT_TRUE(ui.dialogsEntered());
    // The dialog's button takes the tap, not the sheet below it.
    auto* confirm = fx.find("dialogConfirm");
    ASSERT_NE(confirm, nullptr);
    const QPointF at = centreOf(confirm);
    // The window is 600 high and the drawer takes the lower 300, so it starts at y = 300. Without
    // this guard the test could pass with a button that doesn't overlap the sheet at all.
    ASSERT_GT(at.y(), 300); // inside the sheet's area
    clickAt(fx, at);
    ASSERT_TRUE(dialogsGone());
    EXPECT_TRUE(QQmlProperty::read(drawer, "opened").toBool());
}

TEST(AdSlot, HoldsSpaceWhileTheBannerIsHeldAndNoneAfterItFailed) {
    auto fake = std::make_unique<FakeAdService>();
    // Taken before the move empties `fake`; AdService owns the object from then on. The service
    // must be in place before the QML loads, since Component.onCompleted asks for its banners
    // right away.
    auto* ads = fake.get();
    AdService::setCurrent(std::move(fake));
    QuickFixture fx(800, 600);
    auto* root = fx.loadInline(R"(
        import QtQuick
        import Ledgora
        Column {
            id: screen
            property BannerAd first: null
            property BannerAd second: null
            // loadAd: create and load in the screen's order
            Component.onCompleted: {
                first = BannerAds.load("unit-a", screen)
                second = BannerAds.load("unit-b", screen)
            }
            AdSlot { objectName: "slotA"; banner: screen.first }
            AdSlot { objectName: "slotB"; banner: screen.second }
        }
    )");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(ads->banners.size(), 2u);
    // Banners are keyed from 1 in load order: 1 is unit-a in slotA, 2 is unit-b in slotB.
    EXPECT_EQ(ads->banners.at(1).unitId, "unit-a");
    EXPECT_EQ(ads->banners.at(1).size.width, 320);
    EXPECT_EQ(ads->banners.at(1).size.height, 50);
    EXPECT_TRUE(ads->banners.at(1).loadCalled && ads->banners.at(2).loadCalled);

    auto* a = fx.find("slotA");
    auto* b = fx.find("slotB");
    // Neither banner has an answer yet, and the slot already takes its full size. The same check
    // after success shows that the layout doesn't jump.
    EXPECT_EQ(QSizeF(a->width(), a->height()), QSizeF(320, 50));
    ads->succeed(1);
    ads->fail(2, "no fill");
    ASSERT_TRUE(waitUntil([&] { return fx.find("fakeBannerView") != nullptr; }))
        << "the loaded banner is drawn";
    EXPECT_EQ(QSizeF(a->width(), a->height()), QSizeF(320, 50));
    EXPECT_EQ(QSizeF(b->width(), b->height()), QSizeF(0, 0));
    EXPECT_FALSE(b->isVisible());
    // The failed banner is released while its screen still lives; the loaded one has to wait for
    // the screen to go.
    EXPECT_TRUE(ads->banners.at(2).released);
    EXPECT_FALSE(ads->banners.at(1).released);
    // Gone with its screen: the banner is released.
    delete root;
    // `a` and `b` died with the root, so only the fake's records may be read now. They must be
    // read before the service is replaced below, which ends the use of `ads`.
    EXPECT_TRUE(ads->banners.at(1).released);
    AdService::setCurrent(nullptr);
}

TEST(BackAction, ClosesTheSheetOpenedLastThenTheOtherThenPops) {
    QuickFixture fx(800, 600);
    fx.loadMain(Route::Home);
    // Gives the last Escape a page to leave once nothing lies over it.
    Navigator::instance()->push(Route::Clint);
    ASSERT_TRUE(pageBecomes(fx, "Clint"));
    auto* sheets = fx.loadInline(R"(
        import QtQuick
        import QtQuick.Controls
        import Ledgora
        Item {
            property alias first: first
            property alias second: second
            Drawer { id: first; edge: Qt.BottomEdge; width: 800; height: 400; BackClosable { popup: first } }
            Popup { id: second; width: 300; height: 200; modal: true; BackClosable { popup: second } }
        }
    )");
    ASSERT_NE(sheets, nullptr);
    auto* first = QQmlProperty::read(sheets, "first").value<QObject*>();
    auto* second = QQmlProperty::read(sheets, "second").value<QObject*>();
    // `closed` isn't the opposite of `opened`: during a transition both are false. Waiting on
    // `visible` makes sure the exit has ended before the next key is sent.
    const auto opened = [](QObject* popup) { return QQmlProperty::read(popup, "opened").toBool(); };
    const auto closed = [](QObject* popup) { return !QQmlProperty::read(popup, "visible").toBool(); };
    // The order of these two calls decides which sheet the first Escape must close.
    QMetaObject::invokeMethod(first, "open");
    QMetaObject::invokeMethod(second, "open");
    ASSERT_TRUE(waitUntil([&] { return opened(first) && opened(second); })) << "both sheets opened";
    EXPECT_EQ(Navigator::instance()->openSheets(), 2);

    // A dialog over both closes first.
    Dialogs::instance()->show({.kind = DialogKind::Info, .confirmText = "OK"});
    Ui ui(fx);
    ASSERT_TRUE(ui.dialogsEntered());
    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(dialogsGone());
    EXPECT_TRUE(opened(first) && opened(second));

    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return closed(second); })) << "the sheet opened last closed";
    EXPECT_TRUE(opened(first));
    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return closed(first); })) << "the other sheet closed";
    // Two Escapes have gone to the sheets, and the routes must be untouched by them.
    EXPECT_EQ(Navigator::instance()->routes(), QStringList({"Home", "Clint"}));
    ui.key(Qt::Key_Escape);
    EXPECT_TRUE(pageBecomes(fx, "Home"));
    EXPECT_EQ(Navigator::instance()->routes(), QStringList{"Home"});
}
