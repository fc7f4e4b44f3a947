/*
 * Ties a row of squares to the current world's fireplace: it subscribes when a world begins,
 * redraws on every fire upgrade and lets go when the world ends or the component is disabled.
 * Every change of fireplace goes through one method, so at most one subscription is held.
 */
#include "game/buildings/FireLevelBar.h"

#include <algorithm>

#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/FireplaceController.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"

namespace game {

void FireLevelBar::WorldBegin(World& world) {
    const HeartholdWorldInstance* registry = world.heartholdWorldInstance();
    Follow(registry ? registry->fireplaceController() : nullptr);
}

void FireLevelBar::WorldEnd(World&) {
    Follow(nullptr);
}

void FireLevelBar::OnDisable() {
    Follow(nullptr);
    WorldBehaviour::OnDisable();
}

// The old subscription is dropped before the new one is made. Null only detaches, leaving the
// squares as last drawn.
void FireLevelBar::Follow(FireplaceController* fire) {
    if (FireplaceController* old = fire_.get())
        old->OnFireUpgrade.Unsubscribe(upgradeToken_);
    upgradeToken_ = 0;
    fire_ = fire ? engine::Handle<FireplaceController>(*fire) : engine::Handle<FireplaceController>();
    if (!fire)
        return;
    // The callback holds a handle instead of this, so an upgrade raised after the bar is gone does
    // nothing.
    const engine::Handle<FireLevelBar> self(*this);
    upgradeToken_ = fire->OnFireUpgrade.Subscribe([self] {
        if (self)
            self->Show();
    });
    Show();
}

void FireLevelBar::Show() {
    FillingSquareProgressBar* row = bar.get();
    const FireplaceController* fire = fire_.get();
    if (!row || !fire)
        return;
    // Level 0 lights the first ring: a fire of n levels has n + 1 rings to light.
    const BuildingManager* chain = BuildingManager::Current();
    const BuildingElement* element = chain ? chain->GetFirecampBuildingElement() : nullptr;
    const int rings = element ? element->LevelCount() + 1 : 1;
    // Rebuilt from the squares in use, so hidden or missing ones take no place in the bar.
    row->_BarSegment.clear();
    for (std::size_t i = 0; i < squares.size(); ++i) {
        FillingSquareProgressBarSegment* square = squares[i].get();
        if (!square)
            continue;
        const bool used = static_cast<int>(i) < rings;
        square->gameObject().SetActive(used);
        if (used)
            row->_BarSegment.push_back(squares[i]);
    }
    // Rings count from 0: a fire of 5 levels has 6 rings, and level 5 lights index 5. Without a
    // firecamp element there is one ring, so the value is held at 0.
    row->SetLevel(std::min(fire->GetCurrentLevel(), rings - 1));
}

}  // namespace game
