/*
 * Turns field pairs into form-encoded text, byte by byte over their UTF-8 form. The field q = "a
 * b&ü" becomes q=a+b%26%C3%BC, since ü takes two bytes.
 */
#include "FormEncoding.h"

namespace backend {
namespace {

bool keptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

void appendEncoded(QByteArray& out, const QString& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    for (const char ch : utf8) {
        // Where char is signed, bytes from 0x80 up are negative and would index outside kHex
        // below.
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            out.append(ch);
        } else if (c == ' ') {
            out.append('+');
        } else {
            out.append('%');
            out.append(kHex[c >> 4]);
            out.append(kHex[c & 0x0F]);
        }
    }
}

} // namespace

QByteArray encodeFields(const Fields& fields) {
    QByteArray out;
    bool first = true;
    for (const auto& [key, value] : fields) {
        if (!first)
            out.append('&');
        first = false;
        appendEncoded(out, key);
        out.append('=');
        appendEncoded(out, value);
    }
    return out;
}

} // namespace backend
