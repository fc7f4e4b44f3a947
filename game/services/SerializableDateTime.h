#pragma once

#include <chrono>
#include <cstdint>

namespace game {

// A calendar date and time as a count of 100 ns ticks since 0001-01-01 00:00:00, the form the
// tracked record stores. The ticks carry no time zone: they count the local clock face, so the day
// of the month read back is the day the player saw when the date was taken.
struct SerializableDateTime {
    using TimePoint = std::chrono::system_clock::time_point;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    std::int64_t longTimeTicks = 0;  ///< [>= 0 for any date from year 1 on]

    SerializableDateTime() = default;
    explicit SerializableDateTime(std::int64_t ticks) : longTimeTicks(ticks) {}

    // The local date and time of the device at `time`.
    static SerializableDateTime FromLocalTime(TimePoint time);

    // The clock-face date and time the ticks stand for.
    std::chrono::local_time<Ticks> dateTime() const;
    void SetDateTime(std::chrono::local_time<Ticks> time);

    unsigned DayOfMonth() const;  ///< [1, 31]

    friend bool operator==(const SerializableDateTime&, const SerializableDateTime&) = default;
};

}  // namespace game
