/*
 * Builds JSON text by appending to one string, with a single flag, needComma_, carrying the state
 * between calls. Whatever starts a member or element first calls separate(), which writes a comma
 * if something complete stands before it. Nesting is not tracked, so the caller has to balance the
 * begin and end calls and put a key before each member's value.
 */
#include "json_writer.h"

#include <charconv>

namespace ledgora {

void JsonWriter::separate() {
    if (needComma_)
        out_ += ',';
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}

// Clearing the flag lets the value follow the colon directly: key a, value 1, key b gives
// "a":1,"b": with one comma.
JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    appendString(name);
    out_ += ':';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    appendString(text);
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    separate();
    // The longest 64-bit number, with its sign, takes 20 characters, so the conversion always
    // fits.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    out_.append(digits, result.ptr);
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    needComma_ = true;
    return *this;
}

void JsonWriter::appendString(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out_.reserve(out_.size() + text.size() + 2);
    out_ += '"';
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get escaped as
        // control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // Copies the run of plain characters before this one in one go; the next run starts after
        // it.
        out_.append(text.data() + plainStart, i - plainStart);
        plainStart = i + 1;
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            out_ += "\\u00";
            out_ += hex[c >> 4];
            out_ += hex[c & 0xF];
        }
    }
    out_.append(text.data() + plainStart, text.size() - plainStart);
    out_ += '"';
}

} // namespace ledgora
