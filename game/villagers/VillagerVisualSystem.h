#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/villagers/VillagerLinker.h"

namespace engine {
class Animator;
}

namespace game {

class VillagerCharacterSkin;

// Shows exactly one of the villager's skins and hangs the tool holder from its right hand.
class VillagerVisualSystem : public VillagerLinker {
public:
    int temporaryIndex = 0;  ///< [>= 0] the skin shown, modulo the number of skins
    std::vector<engine::Handle<VillagerCharacterSkin>> villagerCharacterSkins;  ///< [>= 1]
    engine::Handle<engine::GameObject> toolParentTransform;

    void SetSkin();
    // The shown skin's animator; null before SetSkin.
    engine::Animator* Animator() const;
    VillagerCharacterSkin* CurrentSkin() const { return currentSkin.get(); }

private:
    engine::Handle<VillagerCharacterSkin> currentSkin;
};

}  // namespace game
