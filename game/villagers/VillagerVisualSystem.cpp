/*
 * Shows one skin of a villager, puts the tool holder in its right hand and gives access to that
 * skin's animator.
 */
#include "game/villagers/VillagerVisualSystem.h"

#include "engine/anim/Animator.h"
#include "game/villagers/VillagerCharacterSkin.h"

namespace game {

void VillagerVisualSystem::SetSkin() {
    if (villagerCharacterSkins.empty())
        return;
    // Hiding them all first means a repeated call after an index change leaves no earlier skin
    // showing.
    for (const engine::Handle<VillagerCharacterSkin>& skin : villagerCharacterSkins) {
        if (skin)
            skin->gameObject().SetActive(false);
    }
    const std::size_t count = villagerCharacterSkins.size();
    // The index wraps round: with 3 skins, index 7 shows skin 1. An empty slot leaves every skin
    // hidden and Animator() null.
    currentSkin = villagerCharacterSkins[static_cast<std::size_t>(temporaryIndex) % count];
    VillagerCharacterSkin* skin = currentSkin.get();
    if (!skin)
        return;
    skin->gameObject().SetActive(true);
    engine::GameObject* hand = skin->RightHandTransform();
    if (engine::GameObject* tools = toolParentTransform.get(); tools && hand)
        tools->transform().SetParent(&hand->transform(), false);
}

engine::Animator* VillagerVisualSystem::Animator() const {
    const VillagerCharacterSkin* skin = currentSkin.get();
    return skin ? skin->SkinAnimator() : nullptr;
}

}  // namespace game
