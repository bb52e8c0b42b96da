/*
 * Sends each entry to the logging category and keeps it in a bounded in-memory list, which
 * recent() copies and clear() empties.
 */
#include "ErrorLog.h"

#include <QLoggingCategory>

#include <deque>

Q_LOGGING_CATEGORY(lcError, "ledgora.error")

namespace {
constexpr std::size_t kKept = 200;

std::deque<QString>& entries() {
    static std::deque<QString> list;
    return list;
}
} // namespace

void ErrorLog::write(const QString& entry) {
    qCCritical(lcError).noquote() << entry;
    auto& list = entries();
    list.push_back(entry);
    // Each call adds one entry, so dropping one is enough: the 201st pushes out the first.
    if (list.size() > kKept)
        list.pop_front();
}

QStringList ErrorLog::recent() {
    return {entries().begin(), entries().end()};
}

void ErrorLog::clear() {
    entries().clear();
}
