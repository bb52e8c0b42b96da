// How long the client takes to turn a large reply body into its record, against the time simdjson
// needs merely to parse the same bytes into its DOM (the floor), both in processor time. The client's path is
// the one a request takes after the body has arrived: charset and JSON (decodeReplyBody), then fromJson.
#include "Config/GetAllCustomer.h"
#include "Config/GetMoney.h"
#include "ReplyFixtures.h"
#include "core/net/ReplyBody.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The time this thread spent on the processor: the figures stay put when other programs share the
// machine, which wall-clock time on a busy machine does not.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Timing {
    double medianMs;
    double minMs;
};

// Median and best of `runs` timed calls, after a few untimed ones to warm caches and the allocator.
// `untimed` runs after each call, outside the timing (dropping what the call made).
Timing measure(
    int runs, const std::function<void()>& work, const std::function<void()>& untimed = [] {}) {
    for (int i = 0; i < 3; ++i) {
        work();
        untimed();
    }
    std::vector<double> ms;
    ms.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        const double start = threadCpuMs();
        work();
        ms.push_back(threadCpuMs() - start);
        untimed();
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front()};
}

// Keeps the optimiser from dropping a result.
volatile std::size_t gSink = 0;

template <typename Record, typename Count>
void bench(const char* what, const std::string& bytes, int runs, Count count, double targetMs) {
    const QByteArray body = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::optional<QByteArray> contentType = QByteArray("application/json; charset=utf-8");
    const double mb = static_cast<double>(bytes.size()) / 1e6;

    // Body to record; the caller's freeing of the record once it is done with it is timed apart.
    std::optional<Record> held;
    const auto decode = [&] {
        held.emplace(Record::fromJson(backend::decodeReplyBody(contentType, body)));
        gSink = gSink + count(*held);
    };
    const auto drop = [&] { held.reset(); };
    const Timing full = measure(runs, decode, drop);
    const Timing freeing = measure(runs, drop, decode);
    drop();
    const Timing parseOnly =
        measure(runs, [&] { gSink = gSink + backend::decodeReplyBody(contentType, body).object().size(); });
    const backend::ReplyDocument parsed = backend::decodeReplyBody(contentType, body);
    const Timing fromJsonOnly = measure(
        runs,
        [&] {
            held.emplace(Record::fromJson(parsed));
            gSink = gSink + count(*held);
        },
        drop);

    simdjson::dom::parser parser;
    const simdjson::padded_string padded(bytes);
    const Timing floor = measure(runs, [&] {
        simdjson::dom::element doc;
        if (parser.parse(padded).get(doc) != simdjson::SUCCESS)
            std::abort();
        gSink = gSink + doc.is_object();
    });

    std::printf("%s: %.2f MB\n", what, mb);
    std::printf("  client decode (body -> record)  %8.2f ms median  %8.2f ms best  %7.1f MB/s\n",
                full.medianMs, full.minMs, mb / (full.medianMs / 1e3));
    std::printf("    of which JSON parse           %8.2f ms median\n", parseOnly.medianMs);
    std::printf("    of which fromJson             %8.2f ms median\n", fromJsonOnly.medianMs);
    std::printf("  freeing the record afterwards   %8.2f ms median\n", freeing.medianMs);
    std::printf("  simdjson DOM parse (floor)      %8.2f ms median  %8.2f ms best  %7.1f MB/s\n",
                floor.medianMs, floor.minMs, mb / (floor.medianMs / 1e3));
    std::printf("  ratio client / floor            %8.1f x (target <= 5 x)\n",
                full.medianMs / floor.medianMs);
    if (targetMs > 0)
        std::printf("  target                          %8.2f ms: %s\n", targetMs,
                    full.medianMs < targetMs ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    std::printf("decode_bench: median of %d runs; simdjson implementation %s\n\n", runs,
                simdjson::get_active_implementation()->name().c_str());

    bench<GetAllCustomer>(
        "GetAllCustomer, 10,000 parties", partyListReply(10'000), runs,
        [](const GetAllCustomer& r) { return r.data->size(); }, 20.0);
    std::printf("\n");
    bench<GetMoney>(
        "GetMoney, 5,000 entries (2,500 debts, 2,500 repayments)", ledgerReply(2'500, 2'500), runs,
        [](const GetMoney& r) { return r.money->size() + r.reimbursement->size(); }, 0);
    return 0;
}
