#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// Compares ASCII letters without regard to case; every other byte must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The member `key` of a JSON object: the exact name if present, else the first member whose name
// matches ignoring letter case, in the object's own order (nlohmann::json keeps members sorted by
// name; nlohmann::ordered_json keeps them in document order). end() if none. Needs an object.
template <class Json>
typename Json::const_iterator FindMember(const Json& object, std::string_view key) {
    if (const auto exact = object.find(key); exact != object.end())
        return exact;
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (EqualsIgnoringCase(member.key(), key))
            return member;
    }
    return object.end();
}

// The value of that member; null if there is none, or if `object` is not an object.
template <class Json>
const Json* FindKey(const Json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    const auto member = FindMember(object, key);
    return member == object.end() ? nullptr : &*member;
}

// The JSON value as a T, or nothing if it holds another type or does not fit. Integers also
// accept a number with no fraction (3.0), floats accept any number.
template <class T, class Json>
std::optional<T> JsonAs(const Json& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean())
            return value.template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            const auto number = value.template get<std::uint64_t>();
            if (std::in_range<T>(number))
                return static_cast<T>(number);
        } else if (value.is_number_integer()) {
            const auto number = value.template get<std::int64_t>();
            if (std::in_range<T>(number))
                return static_cast<T>(number);
        } else if (value.is_number_float()) {
            const auto number = value.template get<double>();
            // Below 2^63 in size a whole double converts to int64 exactly.
            if (std::trunc(number) == number && std::fabs(number) < 0x1p63) {
                const auto whole = static_cast<std::int64_t>(number);
                if (std::in_range<T>(whole))
                    return static_cast<T>(whole);
            }
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        // Only finite numbers the type can hold: a value that would become inf breaks every rule
        // that reads it (and its conversion would be undefined).
        if (value.is_number()) {
            const double number = value.template get<double>();
            if (std::isfinite(number) &&
                std::fabs(number) <= static_cast<double>(std::numeric_limits<T>::max()))
                return static_cast<T>(number);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string())
            return value.template get<std::string>();
    } else {
        static_assert(std::is_same_v<T, bool>, "JsonAs reads bool, integers, floats and std::string");
    }
    return std::nullopt;
}

// The member `key` (found as FindKey finds it) as a T; the fallback when it is missing or holds
// something that is not a T. Unknown members are simply never asked for.
template <class T, class Json>
T ReadOr(const Json& object, std::string_view key, T fallback) {
    const Json* value = FindKey(object, key);
    if (!value)
        return fallback;
    return JsonAs<T>(*value).value_or(std::move(fallback));
}

template <class Json>
std::string ReadOr(const Json& object, std::string_view key, const char* fallback) {
    return ReadOr<std::string>(object, key, std::string(fallback));
}

}  // namespace engine
