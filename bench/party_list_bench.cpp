// A list screen over 10,000 parties, drawn offscreen against the in-process fake backend:
//  - the time from the list reply's bytes to the first frame showing rows, next to the time the
//    same request takes alone (transport and decoding) for comparison;
//  - the memory the open screen adds (resident set);
//  - how many totals requests a flick from the top to the bottom of the list sends: one per row
//    that gets built, not one per party.
// Usage: party_list_bench [PARTIES] [FLICK_FRAMES]. The layout follows LEDGORA_PLATFORM.
#include "FakeBackend.h"
#include "QuickFixture.h"
#include "ReplyFixtures.h"
#include "Sync.h"
#include "parties/PartyListModel.h"
#include "parties/PartyService.h"
#include "shell/Navigator.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Lets the window draw and pending replies arrive; a benchmark that measures, not a test.
void letRun(int ms) {
    QTest::qWait(ms);
}

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::size_t requestsTo(const FakeBackend& backend, const std::string& path) {
    std::size_t n = 0;
    for (const auto& r : backend.requests())
        n += r.path == path;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int parties = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int flickFrames = argc > 2 ? std::atoi(argv[2]) : 120;

    FakeBackend backend;
    const std::string body = partyListReply(parties);
    backend.reply("/api/getAllcus", body);
    backend.reply("/api/getcus_mon",
                  R"({"total":{"total_mon":900,"reimbursement":1050,"the_difference":-150}})");

    // The request alone, a few times: transport and decoding with nothing drawn.
    double requestMs = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        const auto list = runSync(PartyService::list(party::kCustomers));
        requestMs = std::min(requestMs, msSince(start));
        if (!list.data || static_cast<int>(list.data->size()) != parties)
            return std::fprintf(stderr, "unexpected list reply\n"), 1;
    }

    QuickFixture fx(1280, 720);
    fx.loadMain(Route::Home);
    letRun(300);
    const double before = residentMb();
    backend.clearRequests();

    // Open the list; time until a frame has been drawn with rows on it.
    bool rowsShown = false;
    double firstFrameMs = 0;
    const auto start = Clock::now();
    QObject::connect(&fx.view(), &QQuickWindow::frameSwapped, [&] {
        if (!rowsShown && fx.find("partyRow")) {
            rowsShown = true;
            firstFrameMs = msSince(start);
        }
    });
    Navigator::instance()->push(Route::Clint);
    if (!QTest::qWaitFor([&] { return rowsShown; }, 60000))
        return std::fprintf(stderr, "no rows drawn\n"), 1;
    letRun(500);
    const double after = residentMb();

    // Flick from top to bottom over `flickFrames` frames.
    auto* list = qobject_cast<QQuickItem*>(fx.find("partyList"));
    if (!list)
        return std::fprintf(stderr, "no list view\n"), 1;
    if (!QTest::qWaitFor([&] { return requestsTo(backend, "/api/getcus_mon") > 0; }, 5000))
        return std::fprintf(stderr, "the rows shown sent no totals request\n"), 1;
    letRun(300);
    const std::size_t atTop = requestsTo(backend, "/api/getcus_mon");
    const double end = list->property("contentHeight").toDouble() - list->height();
    for (int frame = 1; frame <= flickFrames; ++frame) {
        list->setProperty("contentY", end * frame / flickFrames);
        QTest::qWait(16);
    }
    letRun(1500);
    const std::size_t totals = requestsTo(backend, "/api/getcus_mon");

    std::printf("parties: %d (reply %.1f MB)\n", parties, body.size() / (1024.0 * 1024.0));
    std::printf("list request alone (transport + decode), best of 5: %.1f ms\n", requestMs);
    std::printf("open the screen -> first frame with rows: %.1f ms\n", firstFrameMs);
    std::printf("memory added by the open list: %.1f MB (resident %.1f -> %.1f MB)\n", after - before, before,
                after);
    std::printf(
        "totals requests: %zu for the first screenful, %zu after a flick to the bottom in %d frames\n", atTop,
        totals, flickFrames);
    return 0;
}
