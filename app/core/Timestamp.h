#pragma once
#include <QString>

#include <chrono>
#include <functional>

// The timestamp text the party add and edit requests send as "date_": local date and time as
// "YYYY-MM-DD HH:MM:SS.mmm", followed by three more digits of microseconds when the moment's
// microsecond part (below the millisecond) is not zero. No time-zone mark.
namespace timestamp {

using Clock = std::function<std::chrono::system_clock::time_point()>;

// The text of a given moment, in the local time zone.
QString text(std::chrono::system_clock::time_point moment);

// The text of the current moment as the clock tells it.
QString now();

// Replaces the clock, for tests; an empty function restores the system clock.
void setClock(Clock clock);

} // namespace timestamp
