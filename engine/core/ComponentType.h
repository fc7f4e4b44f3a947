#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// A small dense number for each component class, handed out the first time the class is asked
// for. Look-ups compare these instead of walking run-time type information.
using ComponentTypeId = std::uint32_t;

namespace detail {
inline ComponentTypeId NextComponentTypeId() {
    static ComponentTypeId next = 0;
    return next++;
}
}  // namespace detail

template <class T>
ComponentTypeId ComponentTypeIdOf() {
    static const ComponentTypeId id = detail::NextComponentTypeId();
    return id;
}

// Whether a component of a given concrete class is a T (the class itself, a base, or an interface
// it implements), learned once per pair of classes with dynamic_cast and then read from a table.
template <class T>
class ComponentCast {
public:
    static T* From(Component* component, ComponentTypeId concrete) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
            return component;
        } else {
            if constexpr (std::is_base_of_v<Component, T>) {
                if (concrete == ComponentTypeIdOf<std::remove_cv_t<T>>())
                    return static_cast<T*>(component);
            }
            std::vector<Answer>& known = Table();
            if (concrete >= known.size())
                known.resize(concrete + 1, Answer::kUnknown);
            Answer& answer = known[concrete];
            if (answer == Answer::kUnknown)
                answer = dynamic_cast<T*>(component) ? Answer::kYes : Answer::kNo;
            if (answer == Answer::kNo)
                return nullptr;
            if constexpr (std::is_base_of_v<Component, T>) {
                return static_cast<T*>(component);
            } else {
                return dynamic_cast<T*>(component);  // an interface beside Component: a cross cast
            }
        }
    }

private:
    enum class Answer : std::uint8_t { kUnknown, kYes, kNo };
    static std::vector<Answer>& Table() {
        static std::vector<Answer> known;
        return known;
    }
};

}  // namespace engine
