/*
 * Finds the Villager on the same object once and keeps a handle to it.
 */
#include "game/villagers/VillagerLinker.h"

#include "engine/core/GameObject.h"
#include "game/villagers/Villager.h"

namespace game {

void VillagerLinker::OnCreate() {
    villagerLinkReference = engine::Handle<Villager>(GetComponent<Villager>());
}

}  // namespace game
