// The home cards' animation: its frames made once at the size shown, made again when that size
// changes, and the loop standing still while nobody can see it. Also run in an X server (the
// `x11_windows` test), where a window can be covered by another.
#include "HomeScreen/PlayerKeyframes.h"
#include "QuickFixture.h"
#include "Wait.h"
#include "shell/WindowCover.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// The fixture's last keyframes hold a value, as exporters write them; the toolkit's player would show
// its first frame on every frame of such a file.
TEST(CardAnimation, ShowsTheAnimationMovingFromFrameToFrame) {
    Card card(200, 200);
    ASSERT_NE(card.player, nullptr);
    ASSERT_TRUE(waitUntil([&] { return card.playing(); })) << "never played";
    // Near the start of the loop and near its middle, where the coin is largest and the head highest.
    const auto pictureAround = [&](int from, int to) {
        const bool reached = waitUntil([&] { return card.frame() >= from && card.frame() <= to; });
        return reached ? card.fixture.view().grabWindow() : QImage();
    };
    const QImage start = pictureAround(0, 4);
    const QImage middle = pictureAround(26, 34);
    ASSERT_FALSE(start.isNull()) << "the loop never came round to its start";
    ASSERT_FALSE(middle.isNull()) << "the loop never reached its middle";
    EXPECT_NE(start, middle) << "the frames of the loop all look the same";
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

namespace {

// An animated property with the given keyframes, deep in a shape group as exporters put transforms.
QByteArray animationWith(const char* keyframes) {
    return QByteArray(
               R"({"fr":30,"ip":0,"op":60,"w":200,"h":200,"layers":[{"ty":4,"ks":{"o":{"a":0,"k":100}},)"
               R"("shapes":[{"ty":"gr","it":[{"ty":"tr","p":{"a":1,"k":)") +
           keyframes + "}}]}]}]}";
}

std::string keyframesOf(const QByteArray& animation) {
    const QJsonObject root = QJsonDocument::fromJson(animation).object();
    const QJsonValue property = root["layers"][0]["shapes"][0]["it"][0]["p"]["k"];
    return QJsonDocument(property.toArray()).toJson(QJsonDocument::Compact).toStdString();
}

std::string compact(const char* json) {
    return QJsonDocument::fromJson(json).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

// Keyframes in each form an exporter writes, as the toolkit's player is given them.
TEST(PlayerKeyframes, EverySegmentHasBothEndsAndTheLastKeyframeOnlyItsTime) {
    struct Case {
        const char* name;
        const char* keyframes;
        const char* played;
    };
    const std::vector<Case> cases = {
        {"segments with both ends, a value on the last keyframe",
         R"([{"t":0,"s":[1,1],"e":[2,2]},{"t":30,"s":[2,2],"e":[1,1]},{"t":60,"s":[1,1]}])",
         R"([{"t":0,"s":[1,1],"e":[2,2]},{"t":30,"s":[2,2],"e":[1,1]},{"t":60}])"},
        {"start values only",
         R"([{"t":0,"s":[1,1],"i":{"x":0.4,"y":1},"o":{"x":0.6,"y":0}},{"t":30,"s":[2,2]},{"t":60,"s":[3,3]}])",
         R"([{"t":0,"s":[1,1],"e":[2,2],"i":{"x":0.4,"y":1},"o":{"x":0.6,"y":0}},{"t":30,"s":[2,2],"e":[3,3]},{"t":60}])"},
        {"a hold keyframe keeps its value up to the next",
         R"([{"t":0,"s":[1,1],"h":1},{"t":30,"s":[2,2]},{"t":60,"s":[2,2]}])",
         R"([{"t":0,"s":[1,1],"e":[1,1],"h":1},{"t":30,"s":[2,2],"e":[2,2]},{"t":60}])"},
        {"a lone keyframe", R"([{"t":0,"s":[5,5]}])", R"([{"t":0,"s":[5,5],"e":[5,5]}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyframesOf(withPlayerKeyframes(animationWith(c.keyframes))), compact(c.played));
    }
}

TEST(PlayerKeyframes, LeavesAFileInThePlayersFormAsItIs) {
    for (const QByteArray& animation :
         {animationWith(R"([{"t":0,"s":[1,1],"e":[2,2]},{"t":60}])"),
          // Not animated: a value list, not keyframes.
          QByteArray(R"({"layers":[{"ks":{"p":{"a":0,"k":[92,74,0]}}}]})"), QByteArray("not an animation")}) {
        SCOPED_TRACE(animation.toStdString());
        EXPECT_EQ(withPlayerKeyframes(animation), animation);
    }
}
