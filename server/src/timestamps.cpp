/*
 * Reads the system clock as microseconds and formats such counts as UTC text.
 */
#include "timestamps.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace ledgora {

std::int64_t nowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::string isoTimestamp(std::int64_t micros) {
    // 1709647629123456 splits into 1709647629 seconds, which is 2024-03-05T14:07:09, and the
    // remainder 123456 for the fraction.
    const std::time_t seconds = static_cast<std::time_t>(micros / 1'000'000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>(micros % 1'000'000));
    return text;
}

} // namespace ledgora
