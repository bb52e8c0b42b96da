#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace ledgora {

enum class LogLevel { error = 0, warn = 1, info = 2, debug = 3 };

void setLogLevel(LogLevel level);
bool logEnabled(LogLevel level);
// The text with control characters, line ends and backslashes written as escapes (\n, \x1b,
// \u2028, \\), so that no outside text can forge or split a log line.
std::string escapeLogText(std::string_view text);
// Writes one line (escaped) to standard error, prefixed with the UTC time and the level.
void writeLogLine(LogLevel level, std::string_view text);

template <typename... Parts> void log(LogLevel level, const Parts&... parts) {
    if (!logEnabled(level))
        return;
    std::ostringstream line;
    (line << ... << parts);
    writeLogLine(level, line.str());
}

} // namespace ledgora
