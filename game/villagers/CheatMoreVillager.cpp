/*
 * Passes a button press on to the current villagers manager, if any.
 */
#include "game/villagers/CheatMoreVillager.h"

#include "game/villagers/VillagersManager.h"

namespace game {

void CheatMoreVillager::ClickButton() {
    if (VillagersManager* manager = VillagersManager::Current())
        manager->SpawnVillager();
}

}  // namespace game
