#pragma once

#include <memory>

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

    // Expires with the value, so a listener that may outlive it can tell before unsubscribing.
    std::weak_ptr<const void> life() const { return life_; }

private:
    T value_{};
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

using ObservableInt = ObservableValue<int>;
using ObservableFloat = ObservableValue<float>;

}  // namespace engine
