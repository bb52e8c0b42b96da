// The form encoding of request fields, round trip: any texts as keys and values, encoded, must use
// only the form alphabet and decode back, the way a server reads a form, to exactly their UTF-8.
// The input is split at 0x00 bytes into key, value, key, value...; with the first byte odd the
// pieces are read as UTF-16 code units (lone surrogates included), else as UTF-8.
#include "FormEncoding.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1; // the encoder writes upper-case digits only
}

// What a server does with a form body: split at "&" and the first "=", "+" as a blank, %XX a byte.
std::vector<std::pair<std::string, std::string>> parseForm(const QByteArray& form) {
    std::vector<std::pair<std::string, std::string>> fields;
    if (form.isEmpty())
        return fields;
    for (const QByteArray& pair : form.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            std::abort(); // every field has its "="
        std::string parts[2];
        const QByteArray raw[2] = {pair.left(eq), pair.mid(eq + 1)};
        for (int i = 0; i < 2; ++i) {
            for (qsizetype p = 0; p < raw[i].size(); ++p) {
                const char c = raw[i][p];
                if (c == '+') {
                    parts[i] += ' ';
                } else if (c == '%') {
                    if (p + 2 >= raw[i].size())
                        std::abort();
                    const int hi = hexValue(raw[i][p + 1]);
                    const int lo = hexValue(raw[i][p + 2]);
                    if (hi < 0 || lo < 0)
                        std::abort();
                    parts[i] += static_cast<char>(hi * 16 + lo);
                    p += 2;
                } else {
                    parts[i] += c;
                }
            }
        }
        fields.emplace_back(parts[0], parts[1]);
    }
    return fields;
}

bool inFormAlphabet(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_' || c == '+' || c == '%' || c == '&' || c == '=';
}

QString text(const char* bytes, std::size_t size, bool utf16) {
    if (!utf16)
        return QString::fromUtf8(bytes, static_cast<qsizetype>(size));
    return QString(reinterpret_cast<const QChar*>(bytes), static_cast<qsizetype>(size / 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool utf16 = data[0] & 1;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<QString> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= input.size(); ++i) {
        if (i == input.size() || input[i] == '\0') {
            pieces.push_back(text(input.data() + start, i - start, utf16));
            start = i + 1;
        }
    }
    if (pieces.size() % 2)
        pieces.emplace_back();
    backend::Fields fields;
    for (std::size_t i = 0; i < pieces.size(); i += 2)
        fields.emplace_back(pieces[i], pieces[i + 1]);

    const QByteArray form = backend::encodeFields(fields);
    for (const char c : form)
        if (!inFormAlphabet(c))
            std::abort();
    const auto decoded = parseForm(form);
    if (decoded.size() != fields.size())
        std::abort();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (decoded[i].first != fields[i].first.toStdString() ||
            decoded[i].second != fields[i].second.toStdString())
            std::abort();
    }
    return 0;
}
