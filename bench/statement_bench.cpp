// Making a long statement: a ledger reply of 5,000 entries (2,500 debts, 2,500 repayments) built in
// memory and decoded as the app decodes it, then the statement made from it as the ledger screen
// makes it: the PDF and the CSV written under temporary names in a folder and renamed. Prints the
// time (wall clock and processor), the pages, the file sizes, and the most memory held at once while
// the statement was made, against the reply's size: resident, and allocated on the heap (counted by
// HeapPeak; Qt's PDF engine allocates two 16 MB buffers per page to compress it, of which it touches
// only what a page needs).
// Usage: statement_bench [ENTRIES] [RUNS] (defaults 5000 and 5). Needs no display.
#include "HeapPeak.h"
#include "ReplyFixtures.h"
#include "core/net/ReplyBody.h"
#include "statement/StatementCsv.h"
#include "statement/StatementFiles.h"
#include "statement/StatementPdf.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Resident memory now and at its peak since the last reset, in MB.
double statusMb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return 0;
}
// Starts a new resident peak from the present size (Linux 4.0 and later).
void resetResidentPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double processorMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;

    // The backend's own time format ("2024-03-05T14:07:09.123456Z"), so every date is read.
    std::string body = ledgerReply(entries / 2, entries - entries / 2);
    body = std::regex_replace(body, std::regex(R"re("(\d{4}-\d\d-\d\d) (\d\d:\d\d:\d\d\.\d+)")re"),
                              "\"$1T$2Z\"");
    const double replyMb = double(body.size()) / (1024.0 * 1024.0);
    const GetMoney ledger =
        GetMoney::fromJson(backend::decodeReplyBody(std::nullopt, QByteArray::fromStdString(body)));
    body.clear();
    body.shrink_to_fit();

    QTemporaryDir folder;
    // Once before the timed runs: the fonts and Qt's PDF engine are loaded on first use, once per run
    // of the program, whatever the statement's size.
    {
        const GetMoney small = GetMoney::fromJson(
            backend::decodeReplyBody(std::nullopt, QByteArray::fromStdString(ledgerReply(5, 5))));
        const statement::Statement s({}, small, QDateTime::currentDateTime());
        statement::saveStatement(
            folder.path(), QStringLiteral("warm-up"),
            [&](QIODevice& out) { return statement::writePdf(s, out); },
            [&](QIODevice& out) { return statement::writeCsv(s, out); });
    }
    std::vector<double> wall, processor, pdfOnly, peakAdded, residentAdded;
    statement::SavedFiles last;
    for (int run = 0; run < runs; ++run) {
        const std::size_t before = heap::inUse();
        heap::resetPeak();
        const double residentBefore = statusMb("VmRSS:");
        resetResidentPeak();
        QElapsedTimer clock;
        clock.start();
        const double cpu = processorMs();
        double pdfMs = 0;
        {
            const statement::Statement s({.name = QStringLiteral("شركة النور للتجارة"),
                                          .phone = QStringLiteral("0501234567"),
                                          .address = QStringLiteral("سوق الخضار، محل 4")},
                                         ledger, QDateTime::currentDateTime());
            const auto saved = statement::saveStatement(
                folder.path(), statement::baseName(s.party().name, s.madeOn()),
                [&](QIODevice& out) {
                    QElapsedTimer t;
                    t.start();
                    const bool ok = statement::writePdf(s, out);
                    pdfMs = double(t.nsecsElapsed()) / 1e6;
                    return ok;
                },
                [&](QIODevice& out) { return statement::writeCsv(s, out); });
            if (!saved) {
                std::fprintf(stderr, "the statement could not be saved\n");
                return 1;
            }
            last = *saved;
        }
        wall.push_back(double(clock.nsecsElapsed()) / 1e6);
        processor.push_back(processorMs() - cpu);
        pdfOnly.push_back(pdfMs);
        peakAdded.push_back(double(heap::peak() - before) / (1024.0 * 1024.0));
        residentAdded.push_back(statusMb("VmHWM:") - residentBefore);
    }

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {last.pdf});
    info.waitForFinished();
    const QString pages = QString::fromUtf8(info.readAllStandardOutput())
                              .section(QStringLiteral("Pages:"), 1)
                              .section(QLatin1Char('\n'), 0, 0)
                              .trimmed();

    std::printf("entries %d, reply %.2f MB, %d runs\n", entries, replyMb, runs);
    std::printf(
        "statement made (PDF + CSV saved): median %.0f ms wall, %.0f ms processor; best %.0f ms wall\n",
        median(wall), median(processor), *std::min_element(wall.begin(), wall.end()));
    std::printf("  of which the PDF: median %.0f ms\n", median(pdfOnly));
    std::printf(
        "PDF %s pages, %.2f MB; CSV %.2f MB\n", qPrintable(pages.isEmpty() ? QStringLiteral("?") : pages),
        double(QFileInfo(last.pdf).size()) / 1048576.0, double(QFileInfo(last.csv).size()) / 1048576.0);
    const double resident = *std::max_element(residentAdded.begin(), residentAdded.end());
    const double allocated = *std::max_element(peakAdded.begin(), peakAdded.end());
    std::printf("most memory added while making it: resident %.2f MB (%.2f× the reply); "
                "allocated %.2f MB (%.2f× the reply)\n",
                resident, resident / replyMb, allocated, allocated / replyMb);
    return 0;
}
