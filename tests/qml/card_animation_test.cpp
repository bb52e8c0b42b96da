// The home cards' animation: its frames made once at the size shown, made again when that size
// changes, and the loop standing still while nobody can see it. Also run in an X server (the
// `x11_windows` test), where a window can be covered by another.
#include "QuickFixture.h"
#include "Wait.h"
#include "shell/WindowCover.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QWindow>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The animation of the fixture is 200 x 200, frames 0 to 60.
constexpr int kFrames = 61;

QByteArray cardQml(int width, int height) {
    return QStringLiteral(R"(
import QtQuick
import Ledgora
Item {
    width: %1
    height: %2
    CardAnimation {
        objectName: "player"
        anchors.fill: parent
        source: "%3"
    }
}
)")
        .arg(width)
        .arg(height)
        .arg(QUrl::fromLocalFile(QStringLiteral(LEDGORA_TEST_ANIMATION)).toString())
        .toUtf8();
}

struct Card {
    QuickFixture fixture{400, 300};
    QQuickItem* root = nullptr;
    QQuickItem* player = nullptr;

    Card(int width, int height) {
        root = fixture.loadInline(cardQml(width, height));
        player = root ? fixture.find(QStringLiteral("player")) : nullptr;
    }
    bool ready() const { return player && player->property("ready").toBool(); }
    bool playing() const { return player && player->property("playing").toBool(); }
    int frame() const { return player->property("frame").toInt(); }
    QSize frameSize() const { return player->property("frameSize").toSize(); }
    int frameCount() const { return player->property("frameCount").toInt(); }
};

// How many frames the loop moved on from `from` to `to`.
int framesBetween(int from, int to) {
    return (to - from + kFrames) % kFrames;
}

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A plain window put over `window` with a margin all round.
void coverWith(QWindow& cover, const QWindow& window) {
    cover.setGeometry(window.geometry().adjusted(-10, -10, 10, 10));
    cover.show();
}

} // namespace

TEST(CardAnimation, MakesEveryFrameAtTheShownSizeAndAgainWhenThatSizeChanges) {
    Card card(300, 200);
    ASSERT_NE(card.player, nullptr);
    ASSERT_TRUE(waitUntil([&] { return card.ready(); })) << "the frames were never made";
    // Fitted into 300 x 200 at its own aspect ratio.
    EXPECT_EQ(card.frameSize(), QSize(200, 200));
    EXPECT_EQ(card.frameCount(), kFrames);

    card.root->setWidth(120);
    ASSERT_TRUE(waitUntil([&] { return card.frameSize() == QSize(120, 120); }))
        << "still " << card.frameSize().width() << " x " << card.frameSize().height() << " after the resize";
    EXPECT_EQ(card.frameCount(), kFrames);
    EXPECT_TRUE(card.ready()) << "the animation stays shown while its frames are made again";

    card.root->setHeight(90);
    ASSERT_TRUE(waitUntil([&] { return card.frameSize() == QSize(90, 90); }));
}

TEST(CardAnimation, StandsStillWhileNotSeenAndPlaysOnWhenSeenAgain) {
    struct Case {
        const char* name;
        std::function<void(Card&)> hide;
        std::function<void(Card&)> show;
    };
    QWindow cover;
    std::vector<Case> cases = {
        {"window hidden", [](Card& c) { c.fixture.view().hide(); }, [](Card& c) { c.fixture.view().show(); }},
        {"window minimised", [](Card& c) { c.fixture.view().showMinimized(); },
         [](Card& c) { c.fixture.view().showNormal(); }},
        {"item hidden (a page pushed over it)", [](Card& c) { c.root->setVisible(false); },
         [](Card& c) { c.root->setVisible(true); }},
    };
    if (onX11())
        cases.push_back({"window wholly covered by another",
                         [&](Card& c) { coverWith(cover, c.fixture.view()); }, [&](Card&) { cover.hide(); }});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Card watched(200, 200);
        Card witness(200, 200);
        // Side by side, so that covering one leaves the other in sight.
        watched.fixture.view().setPosition(0, 0);
        witness.fixture.view().setPosition(500, 0);
        ASSERT_NE(watched.player, nullptr);
        ASSERT_NE(witness.player, nullptr);
        ASSERT_TRUE(waitUntil([&] { return watched.playing() && witness.playing(); }));

        c.hide(watched);
        ASSERT_TRUE(waitUntil([&] { return !watched.playing(); })) << "still playing";
        const int stoppedAt = watched.frame();
        // The witness, still on screen, moving on by several frames shows that time passed.
        const int witnessFrom = witness.frame();
        ASSERT_TRUE(waitUntil([&] { return framesBetween(witnessFrom, witness.frame()) >= 5; }));
        EXPECT_EQ(watched.frame(), stoppedAt) << "the frames advanced while nobody could see them";

        c.show(watched);
        ASSERT_TRUE(waitUntil([&] { return watched.playing(); })) << "did not play again";
        ASSERT_TRUE(waitUntil([&] { return watched.frame() != stoppedAt; })) << "the loop did not move on";
    }
}

// What the X server says about a window's cover: wholly covered by another, partly, uncovered.
TEST(WindowCover, FollowsTheWindowsAboveIt) {
    if (!onX11())
        GTEST_SKIP() << "needs an X server (the x11_windows test)";
    QWindow below;
    below.setGeometry(100, 100, 200, 200);
    below.show();
    ASSERT_TRUE(waitUntil([&] { return below.isExposed(); }));
    WindowCover* watch = WindowCover::of(&below);
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(WindowCover::of(&below), watch) << "one watcher per window";
    EXPECT_FALSE(watch->covered());

    QWindow above;
    coverWith(above, below);
    ASSERT_TRUE(waitUntil([&] { return watch->covered(); })) << "never seen covered";
    above.setPosition(250, 250);
    ASSERT_TRUE(waitUntil([&] { return !watch->covered(); })) << "partly uncovered, still seen covered";
    above.setPosition(90, 90);
    ASSERT_TRUE(waitUntil([&] { return watch->covered(); }));
    above.hide();
    ASSERT_TRUE(waitUntil([&] { return !watch->covered(); })) << "uncovered, still seen covered";
    // Hidden and shown again (a new native window may come): still followed.
    below.hide();
    below.show();
    ASSERT_TRUE(waitUntil([&] { return below.isExposed(); }));
    above.show();
    ASSERT_TRUE(waitUntil([&] { return watch->covered(); })) << "not followed after being shown again";
}
