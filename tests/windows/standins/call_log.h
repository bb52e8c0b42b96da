#pragma once
// The stand-ins write one line per call they receive to the file named by LEDGORA_STANDIN_LOG, so that
// the driver can read what the host handed over and in which order.
#include <cstdio>
#include <cstdlib>
#include <string>

inline void appendCallLine(const std::string& line) {
    const char* path = std::getenv("LEDGORA_STANDIN_LOG");
    if (!path || !*path)
        return;
    if (FILE* file = std::fopen(path, "ab")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
        std::fclose(file);
    }
}
