#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// Raises onTrigger when something with the right tag enters this object's trigger volume.
class TriggerHelper : public engine::Component {
public:
    std::string tagFilter;
    engine::Event<> onTrigger;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
