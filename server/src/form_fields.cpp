/*
 * Turns form-encoded text into a list of key and value pairs and looks values up in it.
 * decodeFormFields splits first and decodes after, so an escaped "&" or "=" stays part of its
 * value; one bad piece refuses the whole text.
 */
#include "form_fields.h"

#include "text.h"

namespace ledgora {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must be there: "%4" has size 2, and 0 + 2 is not below it.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    // Checked on the decoded bytes, because escapes can spell a NUL ("%00") or split one character
    // ("%C3%A9").
    if (out.find('\0') != std::string::npos || !isValidUtf8(out))
        return std::nullopt;
    return out;
}

} // namespace

const std::string& FormFields::operator[](std::string_view name) const {
    // Static, so the reference returned for an absent field stays valid.
    static const std::string empty;
    for (const auto& [key, value] : fields_) {
        if (key == name)
            return value;
    }
    return empty;
}

// Tells an absent field from an empty one, which operator[] cannot.
bool FormFields::has(std::string_view name) const {
    for (const auto& field : fields_) {
        if (field.first == name)
            return true;
    }
    return false;
}

std::optional<FormFields> decodeFormFields(std::string_view encoded) {
    std::vector<std::pair<std::string, std::string>> fields;
    while (!encoded.empty()) {
        const std::size_t end = encoded.find('&');
        const std::string_view piece = encoded.substr(0, end);
        encoded = end == std::string_view::npos ? std::string_view{} : encoded.substr(end + 1);
        if (piece.empty())
            continue;
        // Only the first "=" separates: "a=b=c" has the value "b=c".
        const std::size_t equals = piece.find('=');
        auto key = decodeComponent(piece.substr(0, equals));
        auto value =
            decodeComponent(equals == std::string_view::npos ? std::string_view{} : piece.substr(equals + 1));
        if (!key || !value)
            return std::nullopt;
        fields.emplace_back(std::move(*key), std::move(*value));
    }
    return FormFields(std::move(fields));
}

bool isValidUtf8(std::string_view text) {
    // nextCodePoint moves i on; the loop has no step of its own.
    for (std::size_t i = 0; i < text.size();) {
        if (!nextCodePoint(text, i))
            return false;
    }
    return true;
}

} // namespace ledgora
