// The timestamp text sent as "date_": local time, milliseconds always, microseconds only when not zero.
#include "core/Timestamp.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using namespace std::chrono;

// A zone three hours ahead of UTC with no daylight saving, so a local-time fault shows as a wrong hour.
class TimestampTest : public ::testing::Test {
protected:
    // Runs once, before the first case of the suite. The 1 lets setenv replace a TZ that is
    // already set, and tzset makes the C library take up the new value.
    static void SetUpTestSuite() {
        setenv("TZ", "Asia/Riyadh", 1);
        tzset();
    }
};

// Qt turns the UTC calendar fields into whole seconds since the epoch, and the fraction is added
// afterwards. The cast is needed where the system clock ticks more coarsely than nanoseconds; it
// cuts towards zero.
system_clock::time_point utc(int y, int mo, int d, int h, int mi, int s, nanoseconds sub) {
    const qint64 secs = QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toSecsSinceEpoch();
    return system_clock::time_point(seconds(secs)) + duration_cast<system_clock::duration>(sub);
}

} // namespace

TEST_F(TimestampTest, FormatsLocalTime) {
    // The expected hour is the UTC hour plus three: 11:07:09 becomes 14:07:09. Fractions are
    // padded with zeros, so 45 microseconds give .000045, and 999999999 ns give .999999 without
    // carrying into the next second.
    const struct {
        const char* label;
        system_clock::time_point moment;
        const char* text;
    } cases[] = {
        {"microsecond part zero", utc(2024, 3, 5, 11, 7, 9, microseconds(123000)), "2024-03-05 14:07:09.123"},
        {"microsecond part non-zero", utc(2024, 3, 5, 11, 7, 9, microseconds(123456)),
         "2024-03-05 14:07:09.123456"},
        {"only microseconds", utc(2024, 3, 5, 11, 7, 9, microseconds(45)), "2024-03-05 14:07:09.000045"},
        {"whole second", utc(2024, 3, 5, 11, 7, 9, {}), "2024-03-05 14:07:09.000"},
        {"nanoseconds are cut, not rounded", utc(2024, 3, 5, 11, 7, 9, nanoseconds(999'999'999)),
         "2024-03-05 14:07:09.999999"},
        {"local date crosses into a new year", utc(2023, 12, 31, 21, 0, 0, milliseconds(5)),
         "2024-01-01 00:00:00.005"},
        {"hours run 0 to 23", utc(2024, 7, 1, 20, 59, 59, {}), "2024-07-01 23:59:59.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(timestamp::text(c.moment), QString::fromLatin1(c.text));
    }
}

TEST_F(TimestampTest, NowReadsTheInjectedClock) {
    const auto fixed = utc(2024, 3, 5, 11, 7, 9, microseconds(123456));
    // The lambda holds its own copy of the moment, so the clock does not depend on this test's
    // local variable.
    timestamp::setClock([fixed] { return fixed; });
    EXPECT_EQ(timestamp::now(), QStringLiteral("2024-03-05 14:07:09.123456"));

    // An empty function brings the real clock back, which also keeps the fixed time from reaching
    // later tests.
    timestamp::setClock({});
    const QString real = timestamp::now();
    // The first 19 characters are the date and time up to the seconds; the cut drops the fraction,
    // whether it has three or six digits.
    const QDateTime read = QDateTime::fromString(real.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(read.isValid()) << real.toStdString();
    EXPECT_LE(std::abs(read.secsTo(QDateTime::currentDateTime())), 60) << real.toStdString();
}
