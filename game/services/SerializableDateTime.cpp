/*
 * Converts between system time, local clock-face time and a tick count from year 1. The UTC offset
 * is added once, on the way in, so reading a date back needs no time zone.
 */
#include "game/services/SerializableDateTime.h"

#include <ctime>

namespace game {
namespace {

using std::chrono::local_days;
using Ticks = SerializableDateTime::Ticks;

constexpr local_days kTickEpoch{std::chrono::year(1) / 1 / 1};

// What the device's clock face reads at `time`: its UTC offset at that moment, added.
std::chrono::local_time<Ticks> ToLocal(SerializableDateTime::TimePoint time) {
    // Whole seconds serve only to look up the offset; the fraction is kept in the sum below. Two
    // hours ahead of UTC adds 7200 s.
    const std::time_t whole =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm local{};
    localtime_r(&whole, &local);
    const auto sinceUnixEpoch = std::chrono::floor<Ticks>(time.time_since_epoch());
    return std::chrono::local_time<Ticks>(sinceUnixEpoch + std::chrono::seconds(local.tm_gmtoff));
}

}  // namespace

SerializableDateTime SerializableDateTime::FromLocalTime(TimePoint time) {
    SerializableDateTime date;
    date.SetDateTime(ToLocal(time));
    return date;
}

std::chrono::local_time<Ticks> SerializableDateTime::dateTime() const {
    return kTickEpoch + Ticks(longTimeTicks);
}

void SerializableDateTime::SetDateTime(std::chrono::local_time<Ticks> time) {
    longTimeTicks = (time - kTickEpoch).count();
}

unsigned SerializableDateTime::DayOfMonth() const {
    // Flooring drops the time of day: 864000000000 ticks are one full day, giving 0001-01-02 and
    // so 2.
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(dateTime())};
    return static_cast<unsigned>(date.day());
}

}  // namespace game
