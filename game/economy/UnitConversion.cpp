#include "game/economy/UnitConversion.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace game {
namespace {

struct Unit {
    const char* suffix;
    int power;  ///< the unit is 10^power
};

Unit UnitOf(float x) {
    if (x >= 1e9f)
        return {"B", 9};
    if (x >= 1e6f)
        return {"M", 6};
    if (x >= 1e3f)
        return {"K", 3};
    return {"", 0};
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The magnitude of x in tenths of its unit, rounded half to even, as decimal digits. Works on the
// decimal digits of the float's shortest form, never on binary products: 1.25 is a true tie (and
// goes to 1.2) even where 1.25 × 10 in binary would not be, and 1.35 goes to 1.4.
std::string RoundedTenths(float magnitude, int unitPower) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    const std::string_view form(text, static_cast<std::size_t>(written.ptr - text));  // "d.ddde+XX"
    const std::size_t e = form.find('e');
    std::string digits;
    for (const char c : form.substr(0, e)) {
        if (c != '.')
            digits.push_back(c);
    }
    const int exponent = std::atoi(std::string(form.substr(e + 1)).c_str());
    // magnitude = digits × 10^(exponent - (count - 1)); in tenths of the unit, one power more.
    const int shift = exponent - static_cast<int>(digits.size() - 1) - unitPower + 1;
    if (shift >= 0)
        return digits + std::string(static_cast<std::size_t>(shift), '0');

    const std::size_t dropped = static_cast<std::size_t>(-shift);
    const std::string padded =
        dropped > digits.size() ? std::string(dropped - digits.size(), '0') + digits : digits;
    std::string kept = padded.substr(0, padded.size() - dropped);
    const std::string_view rest = std::string_view(padded).substr(padded.size() - dropped);
    if (kept.empty())
        kept = "0";
    const bool aboveHalf =
        rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool tie = rest[0] == '5' && !aboveHalf;
    const bool keptOdd = (kept.back() - '0') % 2 == 1;
    if (aboveHalf || (tie && keptOdd))
        Increment(kept);
    return kept;
}

}  // namespace

std::string UnitConversion::ConvertNumber(float x) {
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x > 0 ? "Infinity" : "-Infinity";
    const Unit unit = UnitOf(x);
    std::string tenths = RoundedTenths(std::fabs(x), unit.power);
    const std::size_t firstDigit = tenths.find_first_not_of('0');
    if (firstDigit == std::string::npos)
        return "0";  // also what -0.04 rounds to: never "-0"
    tenths.erase(0, firstDigit);

    std::string result = x < 0 ? "-" : "";
    const char decimal = tenths.back();
    tenths.pop_back();
    result += tenths.empty() ? "0" : tenths;
    if (decimal != '0') {
        result += '.';
        result += decimal;
    }
    return result + unit.suffix;
}

}  // namespace game
