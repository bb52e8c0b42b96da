// How long the client takes to turn a large reply body into its record, against the time simdjson
// needs merely to parse the same bytes into its DOM (the floor). The client's path is the one a
// request takes after the body has arrived: charset and JSON (decodeReplyBody), then fromJson.
#include "Config/GetAllCustomer.h"
#include "Config/GetMoney.h"
#include "ReplyFixtures.h"
#include "core/net/ReplyBody.h"

#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
    double medianMs;
    double minMs;
};

// Median and best of `runs` timed calls, after a few untimed ones to warm caches and the allocator.
Timing measure(int runs, const std::function<void()>& work) {
    for (int i = 0; i < 3; ++i)
        work();
    std::vector<double> ms;
    ms.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front()};
}

// Keeps the optimiser from dropping a result.
volatile std::size_t gSink = 0;

// Accepts every token: what nlohmann/json's tokenizer costs with no DOM built at all, the least any
// decoder on this library could take.
struct TokensOnly : nlohmann::json_sax<nlohmann::json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

template <typename Record, typename Count>
void bench(const char* what, const std::string& bytes, int runs, Count count, double targetMs) {
    const QByteArray body = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::optional<QByteArray> contentType = QByteArray("application/json; charset=utf-8");
    const double mb = static_cast<double>(bytes.size()) / 1e6;

    const Timing full = measure(runs, [&] {
        const Record r = Record::fromJson(backend::decodeReplyBody(contentType, body));
        gSink = gSink + count(r);
    });
    const Timing parseOnly =
        measure(runs, [&] { gSink = gSink + backend::decodeReplyBody(contentType, body).size(); });
    const nlohmann::json parsed = backend::decodeReplyBody(contentType, body);
    const Timing fromJsonOnly = measure(runs, [&] { gSink = gSink + count(Record::fromJson(parsed)); });

    const Timing tokens = measure(runs, [&] {
        TokensOnly sax;
        gSink = gSink + nlohmann::json::sax_parse(bytes.data(), bytes.data() + bytes.size(), &sax);
    });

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
    std::printf("  nlohmann tokenizer alone (SAX)  %8.2f ms median\n", tokens.medianMs);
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
