#include "ReplyBody.h"

#include "BackendError.h"

#include <QStringDecoder>

#include <cctype>
#include <string>

namespace backend {
namespace {

bool isTokenChar(char c) {
    static constexpr std::string_view kSeparators = "()<>@,;:\\\"/[]?={} \t";
    return c > 32 && c < 127 && kSeparators.find(c) == std::string_view::npos;
}

[[noreturn]] void badContentType() {
    throw BackendError(BackendError::Kind::ContentType, "reply content type cannot be parsed");
}

// Reads a token at pos; fails when empty.
QByteArray token(const QByteArray& s, qsizetype& pos) {
    const qsizetype start = pos;
    while (pos < s.size() && isTokenChar(s[pos]))
        ++pos;
    if (pos == start)
        badContentType();
    return s.mid(start, pos - start);
}

void skipBlanks(const QByteArray& s, qsizetype& pos) {
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
        ++pos;
}

QByteArray quotedString(const QByteArray& s, qsizetype& pos) {
    QByteArray out;
    ++pos; // opening quote
    while (pos < s.size() && s[pos] != '"') {
        if (s[pos] == '\\' && pos + 1 < s.size())
            ++pos;
        out.append(s[pos++]);
    }
    if (pos >= s.size())
        badContentType();
    ++pos; // closing quote
    return out;
}

} // namespace

QByteArray charsetOf(const QByteArray& contentType) {
    qsizetype pos = 0;
    skipBlanks(contentType, pos);
    token(contentType, pos);
    if (pos >= contentType.size() || contentType[pos] != '/')
        badContentType();
    ++pos;
    token(contentType, pos);
    QByteArray charset;
    skipBlanks(contentType, pos);
    while (pos < contentType.size()) {
        if (contentType[pos] != ';')
            badContentType();
        ++pos;
        skipBlanks(contentType, pos);
        if (pos == contentType.size())
            break; // a trailing ";" is tolerated
        const QByteArray name = token(contentType, pos).toLower();
        if (pos >= contentType.size() || contentType[pos] != '=')
            badContentType();
        ++pos;
        const QByteArray value = pos < contentType.size() && contentType[pos] == '"'
                                     ? quotedString(contentType, pos)
                                     : token(contentType, pos);
        if (name == "charset" && charset.isEmpty())
            charset = value.toLower();
        skipBlanks(contentType, pos);
    }
    return charset;
}

namespace {

// Reads the digits of a number token that starts at pos; returns its end.
std::size_t numberEnd(std::string_view text, std::size_t pos) {
    while (pos < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[pos])) || text[pos] == '.' || text[pos] == 'e' ||
            text[pos] == 'E' || text[pos] == '+' || text[pos] == '-'))
        ++pos;
    return pos;
}

// Whether an integer token (optional minus, digits without a leading zero) lies beyond 64 bits: above
// the unsigned range, or below the signed one.
bool beyond64Bits(std::string_view token) {
    const bool negative = token.front() == '-';
    const std::string_view digits = negative ? token.substr(1) : token;
    const std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
    if (digits.empty() || digits.front() == '0')
        return false;
    return digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit);
}

// The parser refuses integers beyond 64 bits outright, where the decoding rules want such a number
// to be a number like any other: not an integer, so a member that needs one fails, and one the record
// does not name is ignored. Writing ".0" after each such integer makes it the floating-point number it
// stands for. Returns nothing when the text holds no such integer (its fault is something else).
std::optional<std::string> widenLongIntegers(std::string_view text) {
    std::string out;
    std::size_t copied = 0;
    bool inString = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (inString) {
            if (c == '\\')
                ++pos;
            else if (c == '"')
                inString = false;
            ++pos;
        } else if (c == '"') {
            inString = true;
            ++pos;
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            const std::size_t end = numberEnd(text, pos + 1);
            const std::string_view token = text.substr(pos, end - pos);
            if (token.find_first_of(".eE+", 1) == std::string_view::npos &&
                token.find('-', 1) == std::string_view::npos && beyond64Bits(token)) {
                out.append(text.substr(copied, end - copied));
                out.append(".0");
                copied = end;
            }
            pos = end;
        } else {
            ++pos;
        }
    }
    if (copied == 0)
        return std::nullopt;
    out.append(text.substr(copied));
    return out;
}

[[noreturn]] void notJson(simdjson::error_code error) {
    // Only the parser's reason: the body may carry personal data.
    throw BackendError(BackendError::Kind::NotJson,
                       std::string("reply body is not JSON (") + simdjson::error_message(error) + ")");
}

// The parser's working buffers are kept from reply to reply; each reply gets a document of its own.
simdjson::dom::parser& parser() {
    thread_local simdjson::dom::parser instance;
    return instance;
}

// Documents a reply is done with are kept, one per thread, for the next reply to fill: their buffers
// are already allocated and touched. One kept for a very large body would hold its memory for the
// rest of the run, so those are let go.
constexpr std::size_t kKeptCapacity = std::size_t{4} << 20;

std::unique_ptr<simdjson::dom::document>& spareDocument() {
    thread_local std::unique_ptr<simdjson::dom::document> spare;
    return spare;
}

std::unique_ptr<simdjson::dom::document> takeDocument() {
    if (auto& spare = spareDocument())
        return std::move(spare);
    return std::make_unique<simdjson::dom::document>();
}

void giveBack(std::unique_ptr<simdjson::dom::document> document) {
    auto& spare = spareDocument();
    if (document && !spare && document->capacity() <= kKeptCapacity)
        spare = std::move(document);
}

simdjson::error_code parseInto(simdjson::dom::document& document, std::string_view text) {
    return parser().parse_into_document(document, text.data(), text.size()).error();
}

} // namespace

ReplyDocument::ReplyDocument(std::unique_ptr<simdjson::dom::document> document)
    : document_(std::move(document)) {}

ReplyDocument& ReplyDocument::operator=(ReplyDocument&& other) noexcept {
    if (this != &other) {
        giveBack(std::move(document_));
        document_ = std::move(other.document_);
    }
    return *this;
}

ReplyDocument::~ReplyDocument() {
    giveBack(std::move(document_));
}

decode::Object ReplyDocument::object() const {
    return document_->root().get_object().value_unsafe();
}

ReplyDocument parseJsonObject(std::string_view utf8) {
    // A byte order mark is not JSON, but a body may start with one; it says nothing more than UTF-8.
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
        utf8.remove_prefix(3);
    ReplyDocument reply(takeDocument());
    simdjson::dom::document& document = *reply.document_;
    simdjson::error_code error = parseInto(document, utf8);
    if (error == simdjson::NUMBER_ERROR) {
        if (const auto widened = widenLongIntegers(utf8))
            error = parseInto(document, *widened);
    }
    if (error)
        notJson(error);
    if (!document.root().is_object())
        throw BackendError(BackendError::Kind::NotObject, "reply body is not a JSON object");
    return reply;
}

ReplyDocument decodeReplyBody(const std::optional<QByteArray>& contentType, const QByteArray& body) {
    const QByteArray charset = contentType ? charsetOf(*contentType) : QByteArray();
    const auto encoding = QStringConverter::encodingForName(charset.constData());
    if (charset.isEmpty() || !encoding || *encoding == QStringConverter::Utf8) {
        // UTF-8 goes to the parser as it is; the parser rejects invalid sequences.
        return parseJsonObject(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    }
    QStringDecoder decoder(*encoding);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        throw BackendError(BackendError::Kind::Charset, "reply body is not valid " + charset.toStdString());
    const QByteArray utf8 = text.toUtf8();
    return parseJsonObject(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace backend
