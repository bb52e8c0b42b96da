#pragma once

#include <cstdint>
#include <string>

namespace ledgora {

// Microseconds since the Unix epoch.
std::int64_t nowMicros();
inline std::int64_t nowSeconds() {
    return nowMicros() / 1'000'000;
}

// "2024-03-05T14:07:09.123456Z": the form of "created_at" and "updated_at".
// Fixed width, so texts sort in time order.
std::string isoTimestamp(std::int64_t micros);

} // namespace ledgora
