#pragma once

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/json/RapidJson.h"

namespace game {

// Writes a floating-point number as the shortest text that reads back as the same number, so a
// float is not widened into noise digits (0.1f as 0.1, not 0.10000000149011612). JSON has no
// infinity or NaN: those are written as 0.
template <class Writer, class Number>
requires std::is_floating_point_v<Number>
void WriteShortestNumber(Writer& writer, Number value) {
    if (!std::isfinite(value))
        value = 0;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    writer.RawValue(text, static_cast<std::size_t>(end - text), rapidjson::kNumberType);
}

}  // namespace game
