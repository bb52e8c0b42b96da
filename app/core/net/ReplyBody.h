#pragma once
#include <QByteArray>

#include <nlohmann/json.hpp>
#include <optional>

namespace backend {

// Turns a reply body into its top-level JSON object. The body's bytes are read by the character set
// that the content type names; with no content type, no charset or one we do not know, as UTF-8
// (JSON's own encoding). Throws BackendError when the content type cannot be parsed, the bytes are
// not valid in their charset, the text is not JSON, or the top level is not an object.
nlohmann::json decodeReplyBody(const std::optional<QByteArray>& contentType, const QByteArray& body);

// The charset parameter of a content type, lower-cased; empty when there is none.
// Throws BackendError(ContentType) when the header does not parse as type/subtype *(; name=value).
QByteArray charsetOf(const QByteArray& contentType);

} // namespace backend
