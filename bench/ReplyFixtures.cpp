/*
 * Builds large JSON reply bodies for benchmarks from a generator with a fixed seed, so one build
 * produces the same bytes for the same counts on every run. Each reply function draws the shared
 * ids first, then fills its arrays item by item and serialises the whole tree to a string. Adding
 * or reordering a draw changes every value after it.
 */
#include "ReplyFixtures.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <random>

namespace {

const char* const kNames[] = {"محمد علي", "سعيد الحربي", "ريم عبد الله", "شركة النور للتجارة", "أبو خالد"};
const char* const kAddresses[] = {"شارع الملك فهد 12", "حي الروضة", "سوق الخضار، محل 4", ""};
const char* const kDetails[] = {"سكر وأرز", "دفعة نقدية", "بضاعة شهر رمضان", "فاتورة 1042"};

// Each random part has a fixed width and range, so the result is a valid date of constant length:
// month 01-09, day and hour 10-19, minute 00-09, second 20-29, as in "2024-03-14 15:02:27.481516".
std::string timestamp(std::mt19937_64& rng) {
    return "2024-0" + std::to_string(1 + rng() % 9) + "-1" + std::to_string(rng() % 10) + " 1" +
           std::to_string(rng() % 10) + ":0" + std::to_string(rng() % 10) + ":2" +
           std::to_string(rng() % 10) + "." + std::to_string(100000 + rng() % 900000);
}

std::int64_t id(std::mt19937_64& rng) {
    return static_cast<std::int64_t>(rng() % (1ULL << 53));
}

template <typename T, std::size_t N> const T& pick(std::mt19937_64& rng, const T (&items)[N]) {
    return items[rng() % N];
}

// Ordered so the members come out in the order they were set, as a backend writes them.
nlohmann::ordered_json entry(std::mt19937_64& rng, const char* amountKey, std::int64_t party,
                             std::int64_t user) {
    nlohmann::ordered_json e;
    e["id"] = id(rng);
    // The amount is a string of digits, "0" to "99999", while the totals in ledgerReply are
    // numbers.
    e[amountKey] = std::to_string(rng() % 100000);
    e["id_custmer"] = party;
    e["detels"] = pick(rng, kDetails);
    e["created_at"] = timestamp(rng);
    e["updated_at"] = timestamp(rng);
    e["id_user"] = user;
    return e;
}

} // namespace

std::string partyListReply(int parties) {
    std::mt19937_64 rng(42);
    const std::int64_t user = id(rng);
    auto list = nlohmann::ordered_json::array();
    for (int i = 0; i < parties; ++i) {
        nlohmann::ordered_json p;
        p["id"] = id(rng);
        // The index keeps names distinct although only five base names exist.
        p["name"] = std::string(pick(rng, kNames)) + " " + std::to_string(i);
        p["date_"] = timestamp(rng);
        p["address"] = pick(rng, kAddresses);
        p["phone"] = "05" + std::to_string(10000000 + rng() % 90000000);
        p["id_user"] = user;
        p["created_at"] = timestamp(rng);
        p["updated_at"] = timestamp(rng);
        list.push_back(std::move(p));
    }
    nlohmann::ordered_json reply;
    reply["data"] = std::move(list);
    return reply.dump();
}

std::string ledgerReply(int debts, int repayments) {
    std::mt19937_64 rng(7);
    const std::int64_t user = id(rng);
    const std::int64_t party = id(rng);
    nlohmann::ordered_json reply;
    // Set even when debts is 0, so the member is then an empty array and not absent.
    reply["money"] = nlohmann::ordered_json::array();
    for (int i = 0; i < debts; ++i)
        reply["money"].push_back(entry(rng, "mone_cunt", party, user));
    reply["reimbursement"] = nlohmann::ordered_json::array();
    for (int i = 0; i < repayments; ++i)
        reply["reimbursement"].push_back(entry(rng, "mone_proses", party, user));
    // Fixed figures, not sums of the entries above; they agree only with each other: 123456789 -
    // 23456789 = 100000000. Pairs that start with a string make this an object.
    reply["total"] = {{"total_mon", 123456789}, {"reimbursement", 23456789}, {"the_difference", 100000000}};
    return reply.dump();
}
