#pragma once

#include "engine/pool/ObjectPool.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingElementCanvas.h"
#include "game/buildings/BuildingManager.h"
#include "game/economy/FeedbackManager.h"
#include "game/economy/PoolReference.h"

namespace bench {

// The builder's tape turning on the fire's board (world 1's first request), as while the fire's
// next level is being built: one site at a time is, the chain has one request at a time.
inline void ShowConstructionTape() {
    const game::BuildingManager* buildings = game::BuildingManager::Current();
    const game::BuildingElement* fire = buildings ? buildings->GetFirecampBuildingElement() : nullptr;
    if (game::BuildingElementCanvas* board = fire ? fire->myBuildingElementCanvas.get() : nullptr) {
        board->Display();
        board->SetCompletedVisual();
    }
}

// Twenty banknotes on their way to the money counter at every moment: a new flight of them as
// soon as the last one has landed.
inline void KeepNotesFlying() {
    const game::PoolReference* pools = game::PoolReference::Instance;
    game::FeedbackManager* feedback = game::FeedbackManager::Instance;
    if (!pools || !pools->billsPool || !feedback || pools->billsPool->activeCount() > 0)
        return;
    feedback->MoneyFlyingToCounter(game::FeedbackManager::kMaxUnits, engine::Vec3(0.0f, 2.0f, 0.0f));
}

}  // namespace bench
