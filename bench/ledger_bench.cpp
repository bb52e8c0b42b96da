// Drawing a long ledger: 5,000 debts and 5,000 repayments read from a local HTTPS backend. Prints the
// time from opening the screen to the decoded reply and from there to the first frame with cards, the
// memory the open screen adds, the frame times while a column is flicked from its first card to its
// last, and how many cards exist (cards are built as they come into view, not 10,000 of them).
// Usage: ledger_bench [ENTRIES_PER_COLUMN] (default 5000). Run it under a display (see README.md).
#include "FakeBackend.h"
#include "QuickFixture.h"
#include "ReplyFixtures.h"
#include "shell/Navigator.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size() - 1) + 0.5))];
}

struct Opening {
    double toReadyMs = 0; // push → reply decoded and shown in the models
    double toFrameMs = 0; // reply shown → first frame drawn with the cards
    double addedMb = 0;
};

// Opens the ledger screen once and measures it; leaves it open.
Opening open(QuickFixture& fx, bool withCards) {
    Opening o;
    const double before = residentMb();
    QElapsedTimer clock;
    clock.start();
    Navigator::instance()->push(Route::Debt, "5");
    QObject* reader = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            auto* screen = fx.find("debtScreen");
            reader = screen ? QQmlProperty::read(screen, "reader").value<QObject*>() : nullptr;
            return reader && QQmlProperty::read(reader, "state").toInt() == 1; // Ready
        },
        60000);
    if (!shown) {
        std::fprintf(stderr, "the ledger reply was never shown\n");
        std::exit(1);
    }
    o.toReadyMs = double(clock.nsecsElapsed()) / 1e6;
    bool framed = false;
    auto connection = QObject::connect(&fx.view(), &QQuickWindow::frameSwapped, [&] { framed = true; });
    fx.view().update();
    if (!QTest::qWaitFor([&] { return framed && (!withCards || !fx.findAll("debtCard").isEmpty()); },
                         60000)) {
        std::fprintf(stderr, "no frame with cards was drawn\n");
        std::exit(1);
    }
    QObject::disconnect(connection);
    o.toFrameMs = double(clock.nsecsElapsed()) / 1e6 - o.toReadyMs;
    o.addedMb = residentMb() - before;
    return o;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QGuiApplication app(argc, argv);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 5000;

    FakeBackend backend;
    QuickFixture fx(1280, 720);
    fx.loadMain(Route::Login);

    // Baseline: the same round trip with an empty ledger (TLS, request, the screen's own build).
    backend.reply("/api/getcus_mon", ledgerReply(0, 0));
    open(fx, false); // warm-up: QML compiled, connection open
    Navigator::instance()->pop();
    QTest::qWait(200);
    const Opening empty = open(fx, false);
    Navigator::instance()->pop();
    QTest::qWait(200);

    backend.reply("/api/getcus_mon", ledgerReply(entries, entries));
    std::vector<Opening> runs;
    for (int i = 0; i < 5; ++i) {
        runs.push_back(open(fx, entries > 0));
        if (i < 4) {
            Navigator::instance()->pop();
            QTest::qWait(300);
        }
    }
    std::vector<double> ready, frame;
    for (const auto& r : runs) {
        ready.push_back(r.toReadyMs);
        frame.push_back(r.toFrameMs);
    }

    // Flick the debts column from its first card to its last and record the time between frames over
    // the whole way. At a desktop's flick velocity (2,500 px/s, slowing down) the way through 5,000
    // cards takes minutes, so the flicks here are fast ones, each given again once the column has
    // slowed to half that speed, as a hand flicking on and on would.
    auto* column = fx.find("debtsColumn");
    constexpr double flickVelocity = 20000; // px/s
    column->setProperty("maximumFlickVelocity", flickVelocity);
    std::vector<double> frameMs;
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    auto connection = QObject::connect(&fx.view(), &QQuickWindow::frameSwapped, [&] {
        frameMs.push_back(double(sinceFrame.nsecsElapsed()) / 1e6);
        sinceFrame.restart();
    });
    QElapsedTimer flicking;
    flicking.start();
    int flicks = 0;
    // The index of the card at the column's bottom edge (the column's own atYEnd can stay false a
    // pixel or two short of the end when the flick stops at the bound).
    const auto cardAtBottom = [&] {
        int index = -1;
        QMetaObject::invokeMethod(
            column, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, column->property("width").toReal() / 2),
            Q_ARG(qreal, column->property("contentY").toReal() + column->property("height").toReal() - 2));
        return index;
    };
    while (cardAtBottom() != entries - 1) {
        if (!QQmlProperty::read(column, "flicking").toBool() ||
            QQmlProperty::read(column, "verticalVelocity").toDouble() < flickVelocity / 2) {
            QMetaObject::invokeMethod(column, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -flickVelocity));
            ++flicks;
        }
        QTest::qWait(5);
        if (flicking.elapsed() > 600000) {
            std::fprintf(stderr, "the flick did not reach the last card within 10 minutes\n");
            return 1;
        }
    }
    const double wayMs = double(flicking.elapsed());
    QObject::disconnect(connection);
    if (!frameMs.empty())
        frameMs.erase(frameMs.begin()); // the first interval includes the idle time before the flick
    const int built = fx.findAll("debtCard").size();

    std::printf("ledger of %d debts and %d repayments, window 1280x720, platform %s\n", entries, entries,
                qPrintable(QGuiApplication::platformName()));
    std::printf("open -> reply shown:        median %.1f ms (empty ledger %.1f ms)\n", percentile(ready, 0.5),
                empty.toReadyMs);
    std::printf("reply shown -> first frame: median %.1f ms (empty ledger %.1f ms)\n", percentile(frame, 0.5),
                empty.toFrameMs);
    std::printf("memory added by the open screen: %.1f MB (first opening), %.1f MB (last)\n",
                runs.front().addedMb, runs.back().addedMb);
    std::printf("flicking the debts column to its end (%d flicks at %.0f px/s, %.1f s, %.0f px): %zu frames, "
                "median %.1f ms, p95 %.1f ms, p99 %.1f ms, max %.1f ms\n",
                flicks, flickVelocity, wayMs / 1000, column->property("contentHeight").toReal(),
                frameMs.size(), percentile(frameMs, 0.5), percentile(frameMs, 0.95),
                percentile(frameMs, 0.99), percentile(frameMs, 1.0));
    std::printf("card at the bottom after the flick: %d of %d\n", cardAtBottom() + 1, entries);
    std::printf("debt cards in existence after the flick: %d of %d\n", built, entries);
    return 0;
}
