/*
 * Looks up the bank's named values: the mutable getters make a missing one, while the const ones
 * answer null and leave the bank unchanged.
 */
#include "engine/observable/Observable.h"

namespace engine {
namespace {

template <class Map>
auto& FindOrMake(Map& values, std::string_view name) {
    auto found = values.find(name);
    if (found == values.end())
        found = values.try_emplace(std::string(name)).first;
    return found->second;
}

template <class Map>
auto* FindOrNull(const Map& values, std::string_view name) {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
}

}  // namespace

ObservableInt& ObservableBank::Int(std::string_view name) {
    return FindOrMake(ints_, name);
}
ObservableFloat& ObservableBank::Float(std::string_view name) {
    return FindOrMake(floats_, name);
}
const ObservableInt* ObservableBank::FindInt(std::string_view name) const {
    return FindOrNull(ints_, name);
}
const ObservableFloat* ObservableBank::FindFloat(std::string_view name) const {
    return FindOrNull(floats_, name);
}

}  // namespace engine
