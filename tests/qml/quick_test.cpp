// The root, the feedback dialog and the ad slot as drawn, offscreen, driven with mouse events.
#include "AdHelper/AdService.h"
#include "FakeAdService.h"
#include "QuickFixture.h"
#include "shell/Dialogs.h"
#include "shell/Navigator.h"
#include "shell/TextScale.h"

#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString pageRoute(QuickFixture& fx) {
    auto* stack = fx.find("routeStack");
    auto* page = stack ? QQmlProperty::read(stack, "currentItem").value<QQuickItem*>() : nullptr;
    return page ? QQmlProperty::read(page, "routeName").toString() : QString();
}

QPointF centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

void clickAt(QuickFixture& fx, QPointF scenePoint) {
    QTest::mouseClick(&fx.view(), Qt::LeftButton, Qt::NoModifier, scenePoint.toPoint());
}

// Dialogs is process-wide: each test starts and ends with an empty stack.
struct DialogTest : ::testing::Test {
    void TearDown() override {
        while (Dialogs::instance()->count() > 0)
            Dialogs::instance()->remove(
                Dialogs::instance()->data(Dialogs::instance()->index(0), Dialogs::IdRole).toInt());
    }
};

} // namespace

TEST(Root, OpensTheFirstRouteAndFollowsTheNavigator) {
    QuickFixture fx;
    fx.loadMain("loginScreen");
    EXPECT_EQ(pageRoute(fx), "loginScreen");
    EXPECT_EQ(Navigator::instance()->routes(), QStringList({"loginScreen"}));
    Navigator::instance()->replace("Home");
    QuickFixture::settle();
    EXPECT_EQ(pageRoute(fx), "Home");
    Navigator::instance()->push("debt", "42");
    QuickFixture::settle();
    EXPECT_EQ(pageRoute(fx), "debt");
    auto* page = QQmlProperty::read(fx.find("routeStack"), "currentItem").value<QQuickItem*>();
    EXPECT_EQ(QQmlProperty::read(page, "routeArgument").toString(), "42");
    Navigator::instance()->pop();
    QuickFixture::settle();
    EXPECT_EQ(pageRoute(fx), "Home");
}

TEST(Root, EveryRouteLoadsItsPage) {
    QuickFixture fx;
    fx.loadMain("Home");
    for (const auto& route : Navigator::routeNames()) {
        Navigator::instance()->clearAndPush(route);
        QuickFixture::settle(20);
        EXPECT_EQ(pageRoute(fx), route) << route.toStdString();
    }
}

TEST(Root, ScalesTextToTheWindowAndDrawsNothingAtSizeZero) {
    QuickFixture fx(1000, 600);
    auto* root = fx.loadMain("Home");
    EXPECT_NEAR(TextScale::instance()->f(), 700.0 / 690.0, 1e-9);
    fx.view().resize(340, 690);
    QuickFixture::settle();
    EXPECT_DOUBLE_EQ(TextScale::instance()->f(), 1.0);
    root->setSize(QSizeF(0, 0));
    EXPECT_FALSE(root->isVisible());
}

TEST_F(DialogTest, TapOutsideClosesWithoutAnyAction) {
    QuickFixture fx(800, 600);
    fx.loadMain("Home");
    int actions = 0;
    Dialogs::instance()->show({.kind = DialogKind::Warning,
                               .confirmText = QString::fromUtf8("حذف"),
                               .title = QString::fromUtf8("هل انت متأكد من الحذف"),
                               .showCancel = true,
                               .cancelText = QString::fromUtf8("الغاء"),
                               .onConfirm = [&] { ++actions; },
                               .onCancel = [&] { ++actions; }});
    QuickFixture::settle(300);
    ASSERT_NE(fx.find("dialogCard"), nullptr);
    clickAt(fx, QPointF(5, 5));
    QuickFixture::settle(400);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(Dialogs::instance()->count(), 0);
    EXPECT_EQ(fx.find("dialogCard"), nullptr);
}

TEST_F(DialogTest, ConfirmAndCancelShareTheRowOnlyWhenCancelIsShown) {
    QuickFixture fx(800, 600);
    fx.loadMain("Home");
    Dialogs::instance()->show({.kind = DialogKind::Info,
                               .confirmText = "OK",
                               .title = QString(),
                               .showCancel = true,
                               .cancelText = "A much longer cancel label"});
    QuickFixture::settle(300);
    auto* confirm = fx.find("dialogConfirm");
    auto* cancel = fx.find("dialogCancel");
    ASSERT_TRUE(confirm && cancel);
    EXPECT_DOUBLE_EQ(confirm->width(), cancel->width());
    EXPECT_LT(cancel->mapToScene({0, 0}).x(), confirm->mapToScene({0, 0}).x());
    // An empty title keeps its line.
    EXPECT_GT(fx.find("dialogTitle")->height(), 10);

    clickAt(fx, centreOf(cancel));
    QuickFixture::settle(400);
    ASSERT_EQ(Dialogs::instance()->count(), 0);

    Dialogs::instance()->show({.kind = DialogKind::Success, .confirmText = "OK"});
    QuickFixture::settle(300);
    confirm = fx.find("dialogConfirm");
    EXPECT_FALSE(fx.find("dialogTitle")->isVisible());
    EXPECT_LT(confirm->width(), 120);
    clickAt(fx, centreOf(confirm));
    QuickFixture::settle(400);
    EXPECT_EQ(Dialogs::instance()->count(), 0);
}

TEST_F(DialogTest, DialogsStackAndPopClosesTheTopmost) {
    QuickFixture fx(800, 600);
    fx.loadMain("Home");
    Dialogs::instance()->show({.kind = DialogKind::Error, .confirmText = "first"});
    Dialogs::instance()->show(
        {.kind = DialogKind::Info, .confirmText = "second", .animation = DialogAnimation::SlideFromBottom});
    QuickFixture::settle(300);
    EXPECT_EQ(fx.findAll("feedbackDialog").size(), 2);
    Navigator::instance()->pop();
    QuickFixture::settle(400);
    ASSERT_EQ(Dialogs::instance()->count(), 1);
    EXPECT_EQ(Dialogs::instance()->top()->confirmText, "first");
    // The entrance has finished: the card stands fully opaque at its place.
    auto* card = fx.find("dialogCard");
    EXPECT_DOUBLE_EQ(card->opacity(), 1.0);
}

TEST_F(DialogTest, ADialogCoversAnOpenSheetAndLeavesItOpen) {
    QuickFixture fx(800, 600);
    fx.loadMain("Home");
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
    auto* drawer = QQmlProperty::read(sheet, "drawer").value<QObject*>();
    QMetaObject::invokeMethod(drawer, "open");
    QuickFixture::settle(500);
    ASSERT_TRUE(QQmlProperty::read(drawer, "opened").toBool());
    Dialogs::instance()->show({.kind = DialogKind::Error, .confirmText = "OK"});
    QuickFixture::settle(300);
    // The dialog's button takes the tap, not the sheet below it.
    auto* confirm = fx.find("dialogConfirm");
    ASSERT_NE(confirm, nullptr);
    const QPointF at = centreOf(confirm);
    ASSERT_GT(at.y(), 300); // inside the sheet's area
    clickAt(fx, at);
    QuickFixture::settle(400);
    EXPECT_EQ(Dialogs::instance()->count(), 0);
    EXPECT_TRUE(QQmlProperty::read(drawer, "opened").toBool());
}

TEST(AdSlot, HoldsSpaceWhileTheBannerIsHeldAndNoneAfterItFailed) {
    auto fake = std::make_unique<FakeAdService>();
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
    EXPECT_EQ(ads->banners.at(1).unitId, "unit-a");
    EXPECT_EQ(ads->banners.at(1).size.width, 320);
    EXPECT_EQ(ads->banners.at(1).size.height, 50);
    EXPECT_TRUE(ads->banners.at(1).loadCalled && ads->banners.at(2).loadCalled);

    auto* a = fx.find("slotA");
    auto* b = fx.find("slotB");
    EXPECT_EQ(QSizeF(a->width(), a->height()), QSizeF(320, 50));
    ads->succeed(1);
    ads->fail(2, "no fill");
    QuickFixture::settle();
    EXPECT_EQ(QSizeF(a->width(), a->height()), QSizeF(320, 50));
    EXPECT_NE(fx.find("fakeBannerView"), nullptr);
    EXPECT_EQ(QSizeF(b->width(), b->height()), QSizeF(0, 0));
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(ads->banners.at(2).released);
    EXPECT_FALSE(ads->banners.at(1).released);
    // Gone with its screen: the banner is released.
    delete root;
    EXPECT_TRUE(ads->banners.at(1).released);
    AdService::setCurrent(nullptr);
}
