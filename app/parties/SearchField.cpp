#include "SearchField.h"

#include <QRegularExpression>

namespace party {

bool readsAsNumber(const QString& query) {
    // ASCII digits only; \s with Unicode properties for the white space around.
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(?:(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?|NaN|Infinity)\s*$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return number.match(query).hasMatch();
}

QString searchField(const QString& query) {
    return readsAsNumber(query) ? QStringLiteral("phone") : QStringLiteral("name");
}

} // namespace party
