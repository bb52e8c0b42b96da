#include "log.h"

#include "timestamps.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace ledgora {

namespace {
std::atomic<int> currentLevel{static_cast<int>(LogLevel::info)};
std::mutex writeMutex;

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::error:
        return "error";
    case LogLevel::warn:
        return "warn";
    case LogLevel::info:
        return "info";
    case LogLevel::debug:
        return "debug";
    }
    return "?";
}
} // namespace

void setLogLevel(LogLevel level) {
    currentLevel = static_cast<int>(level);
}

bool logEnabled(LogLevel level) {
    return static_cast<int>(level) <= currentLevel.load();
}

void writeLogLine(LogLevel level, std::string_view text) {
    std::string line = isoTimestamp(nowMicros());
    line += ' ';
    line += levelName(level);
    line += ' ';
    line += text;
    line += '\n';
    std::lock_guard lock(writeMutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace ledgora
