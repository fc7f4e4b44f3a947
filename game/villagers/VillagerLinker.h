#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Villager;

// The common base of the parts of a villager that sit beside it on its scene object.
class VillagerLinker : public engine::Component {
public:
    // Overrides run this first.
    void OnCreate() override;

    Villager* villager() const { return villagerLinkReference.get(); }

    engine::Handle<Villager> villagerLinkReference;  ///< the villager on the same object
};

}  // namespace game
