#pragma once

#include <string>

namespace game {

// The compact money text shared by the counter, the buy buttons and the pop-up.
class UnitConversion {
public:
    UnitConversion() = delete;

    // 999 → "999", 1500 → "1.5K", 1250 → "1.2K", 2 000 000 → "2M", 3.4e9 → "3.4B": the value in
    // its largest unit reached (K from 1000, M from a million, B from a billion), rounded to one
    // decimal with halves to even, without trailing zeros. Negative values take no unit.
    static std::string ConvertNumber(float x);
};

}  // namespace game
