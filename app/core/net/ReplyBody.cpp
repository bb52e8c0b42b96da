#include "ReplyBody.h"

#include "BackendError.h"

#include <QStringDecoder>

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

nlohmann::json decodeReplyBody(const std::optional<QByteArray>& contentType, const QByteArray& body) {
    const QByteArray charset = contentType ? charsetOf(*contentType) : QByteArray();
    nlohmann::json json;
    try {
        const auto encoding = QStringConverter::encodingForName(charset.constData());
        if (charset.isEmpty() || !encoding || *encoding == QStringConverter::Utf8) {
            // UTF-8 goes to the parser as it is; the parser rejects invalid sequences.
            json = nlohmann::json::parse(body.constBegin(), body.constEnd());
        } else {
            QStringDecoder decoder(*encoding);
            const QString text = decoder.decode(body);
            if (decoder.hasError())
                throw BackendError(BackendError::Kind::Charset,
                                   "reply body is not valid " + charset.toStdString());
            const QByteArray utf8 = text.toUtf8();
            json = nlohmann::json::parse(utf8.constBegin(), utf8.constEnd());
        }
    } catch (const nlohmann::json::parse_error& e) {
        // Only the position: the parser's own text quotes the body, which may carry personal data.
        throw BackendError(BackendError::Kind::NotJson,
                           "reply body is not JSON (byte " + std::to_string(e.byte) + ")");
    }
    if (!json.is_object())
        throw BackendError(BackendError::Kind::NotObject, "reply body is not a JSON object");
    return json;
}

} // namespace backend
