#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace ledgora {

// Decodes the UTF-8 code point at `text[i]` and moves `i` past it. Nothing when the bytes there
// are not well-formed UTF-8: a stray or missing continuation byte, a sequence cut short, an
// overlong form, a surrogate or a value beyond U+10FFFF (`i` has moved on then too).
inline std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& i) {
    const auto first = static_cast<unsigned char>(text[i]);
    if (first < 0x80) {
        ++i;
        return first;
    }
    std::size_t length = 0;
    char32_t point = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        point = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        point = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        point = first & 0x07;
    } else {
        ++i;
        return std::nullopt;
    }
    if (i + length > text.size()) {
        i = text.size();
        return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            i += k;
            return std::nullopt;
        }
        point = (point << 6) | (next & 0x3F);
    }
    i += length;
    const bool overlong =
        (length == 2 && point < 0x80) || (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return std::nullopt;
    return point;
}

// The text without the ASCII blanks (spaces and tabs) at its two ends.
inline std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace ledgora
