#pragma once

#include <sstream>
#include <string_view>

namespace ledgora {

enum class LogLevel { error = 0, warn = 1, info = 2, debug = 3 };

void setLogLevel(LogLevel level);
bool logEnabled(LogLevel level);
// Writes one line to standard error, prefixed with the UTC time and the level.
void writeLogLine(LogLevel level, std::string_view text);

template <typename... Parts> void log(LogLevel level, const Parts&... parts) {
    if (!logEnabled(level))
        return;
    std::ostringstream line;
    (line << ... << parts);
    writeLogLine(level, line.str());
}

} // namespace ledgora
