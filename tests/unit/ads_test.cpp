// Banners on a desktop system, where no advertising service exists.
#include "AdHelper/AdHelper.h"
#include "AdHelper/BannerAd.h"
#include "AdHelper/DesktopAdService.h"
#include "Wait.h"
#include "core/ErrorLog.h"
#include "core/Launch.h"

#include <gtest/gtest.h>

namespace {
// Qt takes its message handler as a plain function pointer, which can hold no state of its own, so
// capture() leaves what it hears in this list for the test to read.
QStringList debugLines;
void capture(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // While installed, this handler swallows warnings and other types as well: they are neither
    // kept nor passed on to the handler before it.
    if (type == QtDebugMsg)
        debugLines << text;
}
} // namespace

TEST(DesktopAds, InitialiseAndEveryLoadFailIntoTheErrorLog) {
    AdService::setCurrent(std::make_unique<DesktopAdService>());
    ErrorLog::clear();
    debugLines.clear();
    const auto previous = qInstallMessageHandler(capture);

    // The failure is logged by the time launch() returns, so the count below needs no wait.
    launch(AdService::current().initialize());
    ASSERT_EQ(ErrorLog::recent().size(), 1);
    EXPECT_TRUE(ErrorLog::recent().front().contains("advertising"));

    QObject screen;
    BannerAd* banner = BannerAds::load(AdHelper::homeUnit(), &screen);
    EXPECT_FALSE(banner->released()); // the outcome arrives later, not inside load
    const bool released = waitUntil([&] { return banner->released(); });
    // Put back before the assertion, because a failing ASSERT_TRUE leaves the test at once and
    // capture() would stay installed.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(released) << "the failed load released the banner";

    EXPECT_FALSE(banner->loaded());
    EXPECT_TRUE(banner->view().isEmpty());
    // One entry from initialize() and one from the failed load.
    EXPECT_EQ(ErrorLog::recent().size(), 2);
    EXPECT_TRUE(debugLines.contains(
        QStringLiteral("BannerAd failed to load: no advertising service on this platform")));
    AdService::setCurrent(nullptr);
}

TEST(AdUnits, SixDistinctSettings) {
    const QStringList units{AdHelper::homeUnit(),
                            AdHelper::loginUnit(),
                            AdHelper::sharedUnit(),
                            AdHelper::customerResultsUnit(),
                            AdHelper::customerSuggestionsUnit(),
                            AdHelper::supplierSuggestionsUnit()};
    // A set drops duplicates, so two units sharing a value would give 5.
    EXPECT_EQ(QSet<QString>(units.begin(), units.end()).size(), 6);
    for (const auto& u : units)
        EXPECT_FALSE(u.isEmpty());
}

TEST(DesktopAds, AReplacedServiceHearsNothingOfItsPendingLoads) {
    int oldFailures = 0, newFailures = 0;
    AdService::setCurrent(std::make_unique<DesktopAdService>());
    auto& old = AdService::current();
    // The failure callback does not run inside load(): it is still pending when the service is
    // replaced below.
    old.load(old.createBanner("a", {}, {}, {}, [&](const QString&) { ++oldFailures; }));
    // Replaced before its load has reported: the old service is destroyed here.
    AdService::setCurrent(std::make_unique<DesktopAdService>());
    auto& now = AdService::current();
    now.load(now.createBanner("b", {}, {}, {}, [&](const QString&) { ++newFailures; }));
    // The new service's report comes after any report the old one had queued.
    ASSERT_TRUE(waitUntil([&] { return newFailures == 1; })) << "the new service reported its load";
    // A zero means something here because the wait above has already let the event loop run past
    // the point where the old report would have come.
    EXPECT_EQ(oldFailures, 0);
    AdService::setCurrent(nullptr);
}
