/*
 * Switches a villager's ice block on or off at once at the start or on freezing, and melts it down
 * along its height when the villager is freed later.
 */
#include "game/villagers/VillagerSpawnPoint.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/services/StudioAnalytics.h"
#include "game/villagers/VillagerDataSO.h"

namespace game {

void VillagerSpawnPoint::UpdateVisual(bool freeze, bool onInit) {
    engine::GameObject* ice = iceCubeGameobject.get();
    // A villager that starts out free has its ice hidden here, with no melting and no unlock
    // event.
    if (onInit || freeze) {
        if (ice)
            ice->SetActive(freeze);
        return;
    }
    if (StudioAnalytics::Instance && myVillagerData)
        StudioAnalytics::Instance->TrackCharacterUnlocking(myVillagerData->eventName);
    if (!ice)
        return;
    const engine::Handle<engine::GameObject> melting(*ice);
    scene()
        .tweens()
        .Scale(ice->transform(), engine::Axis::Y, 0.0f, kMeltSeconds)
        .SetDelay(kMeltDelay)
        .OnComplete([melting] {
            if (melting)
                melting->SetActive(false);
        });
}

}  // namespace game
