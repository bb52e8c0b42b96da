#include "log.h"

#include <gtest/gtest.h>

namespace ledgora {
namespace {

// Outside text (an e-mail, a path) cannot start a line of its own or hide one in a log viewer.
TEST(LogTest, EscapesEverythingThatCouldForgeOrHideALine) {
    struct Case {
        std::string text;
        std::string logged;
    };
    const Case cases[] = {
        {"a@example.com", "a@example.com"},
        {"x\n2026-01-01T00:00:00Z error forged", "x\\n2026-01-01T00:00:00Z error forged"},
        {"cr\rlf\r\n", "cr\\rlf\\r\\n"},
        {"tab\t", "tab\\t"},
        {"\x1b[2Kcleared", "\\x1b[2Kcleared"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash\\n", "back\\\\slash\\\\n"},
        {"next\xc2\x85line", "next\\u0085line"}, // C1 "next line"
        {"line\xe2\x80\xa8sep\xe2\x80\xa9para", "line\\u2028sep\\u2029para"},
        {"عميل \xe2\x80\x8f١٢", "عميل \xe2\x80\x8f١٢"}, // Arabic and a bidi mark stay as they are
        {"cut\xc2", "cut\xc2"},                         // a cut sequence is not read past its end
        {"\xe2\x80", "\xe2\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeLogText(c.text), c.logged) << c.logged;
        EXPECT_EQ(escapeLogText(c.text).find('\n'), std::string::npos);
    }
}

} // namespace
} // namespace ledgora
