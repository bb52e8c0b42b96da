/*
 * Gathers refused logins in memory and writes them out as totals. refusedLogin adds to one shared
 * set of counts under a mutex; flushRefusedLogins takes the whole set away and logs it, so each
 * flush covers only what came since the one before.
 */
#include "refusal_log.h"

#include "log.h"

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace ledgora {

namespace {

constexpr std::size_t maxAddresses = 10'000;

using Counts = std::array<long, 3>; // by RefusalReason

struct Gathered {
    std::mutex mutex;
    std::map<std::string, Counts, std::less<>> byAddress;
    Counts others{}; // addresses beyond maxAddresses
};

Gathered& gathered() {
    static Gathered instance;
    return instance;
}

void writeCounts(std::string_view who, const Counts& counts) {
    log(LogLevel::info, "refused logins from ", who,
        " in the last minute: ", counts[0] + counts[1] + counts[2], " (wrong password ", counts[0],
        ", over the limit ", counts[1], ", busy ", counts[2], ")");
}

void writeAll(const std::map<std::string, Counts, std::less<>>& byAddress, const Counts& others) {
    for (const auto& [address, counts] : byAddress)
        writeCounts(address, counts);
    if (others[0] + others[1] + others[2] > 0)
        writeCounts("other addresses", others);
}

} // namespace

void refusedLogin(std::string_view address, RefusalReason reason) {
    Gathered& g = gathered();
    std::lock_guard lock(g.mutex);
    auto found = g.byAddress.find(address);
    // Once the map is full, an address already in it keeps its own counts and a new one goes into
    // the shared rest.
    if (found == g.byAddress.end() && g.byAddress.size() < maxAddresses)
        found = g.byAddress.emplace(std::string(address), Counts{}).first;
    Counts& counts = found == g.byAddress.end() ? g.others : found->second;
    // The reason's enum value is the index, so the enum's order must match the order in which
    // writeCounts prints.
    ++counts[static_cast<std::size_t>(reason)];
}

void flushRefusedLogins() {
    Gathered& g = gathered();
    std::map<std::string, Counts, std::less<>> due;
    Counts dueOthers{};
    {
        // The lock covers only the swap; the slow writing follows after it, so login threads never
        // wait for the log.
        std::lock_guard lock(g.mutex);
        due.swap(g.byAddress);
        dueOthers = std::exchange(g.others, Counts{});
    }
    writeAll(due, dueOthers);
}

} // namespace ledgora
