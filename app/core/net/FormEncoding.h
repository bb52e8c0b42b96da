#pragma once
#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace backend {

// Query or form fields, in the order they are sent. Every value is text; an empty one is still sent.
using Fields = std::vector<std::pair<QString, QString>>;

// key=value pairs joined by "&": UTF-8, percent-encoded the form way (a blank becomes "+"; ASCII
// letters, digits and "*-._" stay as they are; every other byte becomes %XX).
QByteArray encodeFields(const Fields& fields);

} // namespace backend
