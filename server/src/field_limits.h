#pragma once

#include <cstddef>
#include <string_view>

namespace ledgora {

// The longest texts the server stores, in characters (Unicode code points). A longer field is
// refused with 413 and no body.
inline constexpr std::size_t maxNameLength = 200; // account and party names
inline constexpr std::size_t maxPhoneLength = 50;
inline constexpr std::size_t maxAddressLength = 500;
inline constexpr std::size_t maxDetailsLength = 2'000;
inline constexpr std::size_t maxAmountLength = 50;

// The number of code points in valid UTF-8 text.
inline std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

} // namespace ledgora
