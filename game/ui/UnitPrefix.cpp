/*
 * Turns numbers and durations into short text, with no shared state. SetMetricPrefix picks the
 * first band in kBands that holds the value, divides by its divisor and lets Written round the
 * result. SetCooldownVisual keeps at most two units, and SetNearLongOrder cuts digits but returns
 * a number.
 */
#include "game/ui/UnitPrefix.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace game::UnitPrefix {
namespace {

// Bands are searched in order, so upTo must rise from entry to entry. A value equal to upTo
// belongs to the next band: 99999 is in the first, 100000 in the second.
struct Band {
    double upTo;  ///< first value beyond the band
    float divisor;
    bool oneDecimal;
    const char* suffix;
};

// Whole numbers set in where a decimal would make the text longer than the band's neighbours.
constexpr std::array<Band, 10> kBands{{
    {1e5, 1e3f, true, "k"},
    {1e6, 1e3f, false, "k"},
    {1e7, 1e6f, true, "M"},
    {1e9, 1e6f, false, "M"},
    {1e11, 1e9f, true, "G"},
    {1e13, 1e9f, false, "G"},
    {1e14, 1e12f, true, "T"},
    {1e16, 1e15f, true, "P"},
    {1e18, 1e15f, false, "P"},
    {INFINITY, 1e18f, true, "E"},
}};

// Halves round away from zero, as a decimal writer does.
std::string Written(float value, bool oneDecimal) {
    char text[48];
    if (oneDecimal) {
        const double tenths = std::round(static_cast<double>(value) * 10.0);
        // A whole result drops its ".0": 99999 gives 99.999, then 1000 tenths and so "100", while
        // 1500 gives 15 tenths and "1.5".
        if (std::fmod(tenths, 10.0) == 0.0) {
            std::snprintf(text, sizeof text, "%.0f", tenths / 10.0);
        } else {
            std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
        }
    } else {
        std::snprintf(text, sizeof text, "%.0f", std::round(static_cast<double>(value)));
    }
    return text;
}

std::string Fill(const char* format, long long a) {
    char text[48];
    std::snprintf(text, sizeof text, format, a);
    return text;
}

std::string Fill(const char* format, long long a, long long b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

std::string SetMetricPrefix(std::int64_t value) {
    if (value < 1000)
        return std::to_string(value);
    const auto asFloat = static_cast<float>(value);
    for (const Band& band : kBands) {
        if (static_cast<double>(value) < band.upTo)
            return Written(asFloat / band.divisor, band.oneDecimal) + band.suffix;
    }
    return std::to_string(value);  // not reached: the last band has no end
}

std::string SetCooldownVisual(float seconds, bool getZeroValue) {
    const auto t = static_cast<long long>(seconds);
    const long long days = t / 86400;
    // Each unit is what remains after the larger ones: 90000 seconds are 25 hours, less 24 for the
    // one day, so 1.
    const long long hours = t / 3600 - 24 * days;
    const long long minutes = t / 60 - 60 * (t / 3600);
    const long long secs = t % 60;
    if (t >= 86400)
        return hours != 0 || getZeroValue ? Fill("%lldd %lldh", days, hours) : Fill("%lldd", days);
    // Smaller units are dropped, not rounded: 3725 seconds read "1h 2min", without the 5 seconds.
    if (hours > 0)
        return minutes != 0 || getZeroValue ? Fill("%lldh %lldmin", hours, minutes) : Fill("%lldh", hours);
    if (minutes > 0)
        return secs != 0 || getZeroValue ? Fill("%lldmin %llds", minutes, secs) : Fill("%lldmin", minutes);
    return Fill("%llds", secs);
}

std::int64_t SetNearLongOrder(std::int64_t value, bool orderThree) {
    const std::int64_t keep = orderThree ? 1000 : 100;
    if (value < keep)
        return value;
    std::int64_t step = 1;
    // For 98765 with orderThree, step grows to 100, where 987 is below 1000, and the result is 987
    // * 100 = 98700.
    while (value / step >= keep)
        step *= 10;
    return value / step * step;
}

}  // namespace game::UnitPrefix
