#pragma once

#include "storage/database.h"

#include <cstdint>
#include <string_view>

namespace ledgora {

// Counts attempts per key in fixed windows, in the database: a restart keeps the counts, several
// servers on one database share them, and a look-up is one primary-key access.
class AttemptCounters {
public:
    // Counts one attempt for `key` and says whether the attempts in its current window (of
    // `windowSeconds`, started by its first attempt) are within `limit`. Check and count are one
    // statement, so concurrent attempts cannot slip past the limit together.
    static bool reserve(storage::Connection& connection, std::string_view key, std::int64_t limit,
                        std::int64_t windowSeconds, std::int64_t now);
    // Gives back one attempt counted by reserve() (an attempt that turned out not to count).
    static void release(storage::Connection& connection, std::string_view key);
    static void clear(storage::Connection& connection, std::string_view key);
    // Drops the counters whose window has ended, so the table holds only live windows.
    static void prune(storage::Connection& connection, std::int64_t now);
};

} // namespace ledgora
