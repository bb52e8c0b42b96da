// A reply body and its content type, as the transport hands them over. The first byte says whether
// there is a content-type header (odd: yes); the header then runs to the first newline and the body
// is the rest. Any input must end either in an object whose every value can be walked, or in a
// BackendError; nothing else may escape.
#include "BackendError.h"
#include "ReplyBody.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

std::size_t walk(decode::Object object);

// Visits every value from `value` down, reading each scalar; returns how many there were.
std::size_t walk(simdjson::dom::element value) {
    switch (value.type()) {
    case simdjson::dom::element_type::OBJECT:
        return 1 + walk(value.get_object().value_unsafe());
    case simdjson::dom::element_type::ARRAY: {
        std::size_t count = 1;
        const simdjson::dom::array array =
            value.get_array().value_unsafe(); // a copy: the result is a temporary
        for (const auto element : array)
            count += walk(element);
        return count;
    }
    case simdjson::dom::element_type::STRING:
        return QString::fromUtf8(value.get_string().value_unsafe()).size() >= 0 ? 1 : 0;
    default:
        return 1;
    }
}

std::size_t walk(decode::Object object) {
    std::size_t count = 0;
    for (const auto field : object)
        count += walk(field.value);
    return count + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const char* rest = reinterpret_cast<const char*>(data + 1);
    qsizetype restSize = static_cast<qsizetype>(size - 1);
    std::optional<QByteArray> contentType;
    if (data[0] & 1) {
        const auto* newline =
            static_cast<const char*>(std::memchr(rest, '\n', static_cast<std::size_t>(restSize)));
        const qsizetype headerSize = newline ? newline - rest : restSize;
        contentType = QByteArray(rest, headerSize);
        rest += newline ? headerSize + 1 : headerSize;
        restSize -= newline ? headerSize + 1 : headerSize;
    }
    const QByteArray body(rest, restSize);
    try {
        const backend::ReplyDocument document = backend::decodeReplyBody(contentType, body);
        if (walk(document.object()) == 0)
            std::abort();
    } catch (const BackendError&) {
    }
    return 0;
}
