/*
 * Draws random ids and parses ids from text, both held between 1 and idLimit - 1.
 */
#include "ids.h"

#include <sodium.h>

namespace ledgora {

std::int64_t randomId() {
    static const bool sodiumReady = sodium_init() >= 0;
    (void)sodiumReady;
    for (;;) {
        std::uint64_t bits = 0;
        randombytes_buf(&bits, sizeof bits);
        // idLimit is a power of two, so the mask keeps 53 uniform bits; zero is drawn again.
        const auto id = static_cast<std::int64_t>(bits & static_cast<std::uint64_t>(idLimit - 1));
        if (id != 0)
            return id;
    }
}

std::optional<std::int64_t> parseId(std::string_view text) {
    // 9007199254740992, the limit, has 16 digits, and no 16-digit number can overflow the sum
    // below.
    if (text.empty() || text.size() > 16)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value <= 0 || value >= idLimit)
        return std::nullopt;
    return value;
}

} // namespace ledgora
