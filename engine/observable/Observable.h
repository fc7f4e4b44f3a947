#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/observable/ObservableValue.h"

namespace engine {

// Named observable values (integer and float, each with a change event). A value is made on first
// use and keeps its address for the bank's life, so listeners and bound texts may hold on to it.
// Integers and floats have separate names: Int("x") and Float("x") are two values.
class ObservableBank {
public:
    ObservableInt& Int(std::string_view name);
    ObservableFloat& Float(std::string_view name);
    // Null when no value of that name was made yet.
    const ObservableInt* FindInt(std::string_view name) const;
    const ObservableFloat* FindFloat(std::string_view name) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    template <class T>
    using Values = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;  // nodes never move

    Values<ObservableInt> ints_;
    Values<ObservableFloat> floats_;
};

}  // namespace engine
