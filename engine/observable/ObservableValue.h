#pragma once

#include "engine/core/Event.h"

namespace engine {

// A shared number that tells its listeners when it changes. Setting the value it already holds
// raises nothing, so a text bound to it is not redrawn for nothing.
template <class T>
class ObservableValue {
public:
    ObservableValue() = default;
    explicit ObservableValue(T initial) : value_(initial) {}
    ObservableValue(const ObservableValue&) = delete;
    ObservableValue& operator=(const ObservableValue&) = delete;

    T value() const { return value_; }
    void Set(T value) {
        if (value == value_)
            return;
        value_ = value;
        changed.Invoke(value_);
    }

    Event<T> changed;  ///< receives the new value

private:
    T value_{};
};

using ObservableInt = ObservableValue<int>;
using ObservableFloat = ObservableValue<float>;

}  // namespace engine
