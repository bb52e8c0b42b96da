#pragma once
#include "JsonDecodeFwd.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <simdjson.h>
#include <string_view>

namespace backend {

// A reply body parsed as JSON whose top level is an object. It owns the parse: the object and every
// value read from it are valid while the document lives, so a record is built from it before it goes
// (Record::fromJson(co_await backend::get(...)) does exactly that).
class ReplyDocument {
public:
    explicit ReplyDocument(std::unique_ptr<simdjson::dom::document> document);
    ReplyDocument(ReplyDocument&&) noexcept = default;
    ReplyDocument& operator=(ReplyDocument&& other) noexcept;
    ~ReplyDocument();

    // The top-level object.
    decode::Object object() const;
    operator decode::Object() const { return object(); } // NOLINT(google-explicit-constructor)

private:
    friend ReplyDocument parseJsonObject(std::string_view utf8);
    // On the heap: the values handed out point at the document itself, so it must not move.
    std::unique_ptr<simdjson::dom::document> document_;
};

// Turns a reply body into its top-level JSON object. The body's bytes are read by the character set
// that the content type names; with no content type, no charset or one we do not know, as UTF-8
// (JSON's own encoding). Throws BackendError when the content type cannot be parsed, the bytes are
// not valid in their charset, the text is not JSON, or the top level is not an object.
ReplyDocument decodeReplyBody(const std::optional<QByteArray>& contentType, const QByteArray& body);

// The charset parameter of a content type, lower-cased; empty when there is none.
// Throws BackendError(ContentType) when the header does not parse as type/subtype *(; name=value).
QByteArray charsetOf(const QByteArray& contentType);

// UTF-8 JSON text whose top level must be an object: the last step of decodeReplyBody. Throws
// BackendError(NotJson or NotObject).
ReplyDocument parseJsonObject(std::string_view utf8);

} // namespace backend
