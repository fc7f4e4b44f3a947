#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace game {

// Observes a port the way engine::Handle observes a scene object: reads as null once the component
// behind it is destroyed. A port that is no scene object is taken to live as long as its user.
template <class Port>
class PortHandle {
public:
    PortHandle() = default;
    explicit PortHandle(Port* port) : port_(port) {
        if (const auto* object = dynamic_cast<const engine::Object*>(port))
            life_ = object->life();
    }

    Port* get() const { return port_ && (!life_ || life_->alive) ? port_ : nullptr; }
    Port* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Names the same port, gone or not.
    bool Is(const Port* port) const { return port_ == port; }

private:
    Port* port_ = nullptr;
    engine::LifeRef life_;
};

}  // namespace game
