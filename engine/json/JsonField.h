#pragma once

#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/ContentError.h"
#include "engine/json/JsonRead.h"

namespace engine {

// One value of a content file, knowing which file it came from and where in it it sits, so that
// every type or range error names both: "worlds/world1.json: areas[2].radius: must be > 0".
// Members are found as FindKey finds them. Refers to the parsed document: keep it alive.
class JsonField {
public:
    JsonField(const nlohmann::json& value, std::string file, std::string path = {});

    // A member that must be there.
    JsonField operator[](std::string_view key) const;
    // A member that may be missing (nothing then); still an error if this is not an object.
    std::optional<JsonField> Find(std::string_view key) const;
    // An element of an array; an error past its end.
    JsonField operator[](std::size_t index) const;
    std::size_t size() const;  ///< elements of an array; an error for anything else

    template <class T>
    T As() const {
        if (std::optional<T> converted = JsonAs<T>(*value_))
            return *converted;
        Fail(TypeExpected<T>());
    }
    // The member as a T, or the fallback when it is missing; a wrong type is still an error.
    template <class T>
    T Or(std::string_view key, T fallback) const {
        const std::optional<JsonField> member = Find(key);
        return member ? member->As<T>() : fallback;
    }
    template <class T>
    T Above(T bound) const {
        const T value = As<T>();
        if (!(value > bound))
            Fail("must be > " + Text(bound));
        return value;
    }
    template <class T>
    T AtLeast(T bound) const {
        const T value = As<T>();
        if (!(value >= bound))
            Fail("must be >= " + Text(bound));
        return value;
    }

    [[noreturn]] void Fail(std::string reason) const;

    const nlohmann::json& json() const { return *value_; }
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }  ///< "areas[2].radius"; empty for the root

private:
    template <class T>
    static const char* TypeExpected() {
        if constexpr (std::is_same_v<T, bool>) {
            return "expected true or false";
        } else if constexpr (std::is_integral_v<T>) {
            return "expected a whole number in range";
        } else if constexpr (std::is_floating_point_v<T>) {
            return "expected a finite number";
        } else {
            return "expected a string";
        }
    }
    template <class T>
    static std::string Text(T number) {
        std::ostringstream text;
        text << number;
        return text.str();
    }
    void RequireObject() const;

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

}  // namespace engine
