#include "Timestamp.h"

#include <QDateTime>

namespace timestamp {
namespace {

Clock& clock() {
    static Clock current;
    return current;
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString text(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    // Split into whole seconds and the rest by flooring, so a moment before 1970 keeps a positive
    // sub-second part.
    const auto sinceEpoch = duration_cast<microseconds>(moment.time_since_epoch());
    const auto seconds = floor<std::chrono::seconds>(sinceEpoch);
    const auto micros = static_cast<int>((sinceEpoch - seconds).count());

    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds.count(), Qt::LocalTime);
    const QDate date = local.date();
    const QTime time = local.time();
    // Built from numbers rather than a locale-aware format, so the digits stay ASCII whatever the
    // application's locale.
    QString out = QStringLiteral("%1-%2-%3 %4:%5:%6.%7")
                      .arg(date.year(), 4, 10, QLatin1Char('0'))
                      .arg(twoDigits(date.month()), twoDigits(date.day()), twoDigits(time.hour()),
                           twoDigits(time.minute()), twoDigits(time.second()))
                      .arg(micros / 1000, 3, 10, QLatin1Char('0'));
    if (const int belowMilli = micros % 1000; belowMilli != 0)
        out += QStringLiteral("%1").arg(belowMilli, 3, 10, QLatin1Char('0'));
    return out;
}

QString now() {
    return text(clock() ? clock()() : std::chrono::system_clock::now());
}

void setClock(Clock replacement) {
    clock() = std::move(replacement);
}

} // namespace timestamp
