/*
 * Announces a taken tool to the current world's tools manager, plays an effect and floats a label,
 * then leaves marking and shrinking to PickUp. The manager, the effect and the label pool are each
 * skipped when absent.
 */
#include "game/map/ToolCollectible.h"

#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/World.h"
#include "game/economy/PoolReference.h"
#include "game/map/ToolCollectFeedbackSetter.h"

namespace game {

// World 2 with the name Axe gives 2Axe; without a name or a world the key is empty, and no mark is
// read or stored.
std::string ToolCollectible::StoreKey() const {
    if (collectiblePlayerPref.empty() || !World::Current)
        return {};
    return std::to_string(World::Current->Index()) + collectiblePlayerPref;
}

void ToolCollectible::RestoreTaken() {
    PickUp::RestoreTaken();
    // Makes HasBeenCollected true after a restart as well.
    hasBeenCollected = true;
}

void ToolCollectible::Collected() {
    if (ToolsManager* tools = ToolsManager::Current())
        tools->OnToolCollected.Invoke(toolType);
    if (collectFX)
        collectFX->Play(true);
    ShowLabel();
    MarkTaken();
    ShrinkAway();
}

void ToolCollectible::ShowLabel() {
    PoolReference* pools = PoolReference::Instance;
    engine::GameObjectPool* pool = pools ? pools->toolFeedbackPool.get() : nullptr;
    if (!pool)
        return;
    const engine::Vec3 at = transform().position() + engine::Vec3(0.0f, kLabelLift, 0.0f);
    engine::GameObject& label = pool->Get(at, transform().rotation());
    if (auto* setter = label.GetComponent<ToolCollectFeedbackSetter>()) {
        setter->SetIcon(toolType);
        setter->Animate(*pool, kLabelValue);
    }
}

}  // namespace game
