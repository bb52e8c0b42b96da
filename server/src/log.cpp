/*
 * Filters, escapes and writes log lines to standard error. The threshold is one atomic that
 * callers test through logEnabled before they build a text; writeLogLine does not test it again.
 * Each line is put together in full on the calling thread, and the mutex is held just for the
 * write and flush, so threads neither mix their lines nor wait for each other's formatting.
 */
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
    // Levels count up from error = 0: at the threshold info (2), warn (1) passes and debug (3)
    // does not.
    return static_cast<int>(level) <= currentLevel.load();
}

std::string escapeLogText(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and never equal 0xC2 or 0xE2.
        const auto c = static_cast<unsigned char>(text[i]);
        // C1 controls (U+0080-U+009F, C2 80-C2 9F) and the Unicode line and paragraph separators
        // (U+2028, U+2029: E2 80 A8/A9) end lines in some viewers too.
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80;
        const bool separator = c == 0xE2 && i + 2 < text.size() &&
                               static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                               (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                                static_cast<unsigned char>(text[i + 2]) == 0xA9);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            // High digit first: byte 0x1B gives hex[1] and hex[11], so \x1b.
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else if (c1) {
            out += "\\u00";
            out += hex[static_cast<unsigned char>(text[i + 1]) >> 4];
            out += hex[static_cast<unsigned char>(text[i + 1]) & 0xF];
            ++i;
        } else if (separator) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void writeLogLine(LogLevel level, std::string_view text) {
    std::string line = isoTimestamp(nowMicros());
    line += ' ';
    line += levelName(level);
    line += ' ';
    line += escapeLogText(text);
    line += '\n';
    std::lock_guard lock(writeMutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace ledgora
