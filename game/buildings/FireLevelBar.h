#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/WorldBehaviour.h"
#include "game/ui/FillingSquareProgressBar.h"

namespace game {

class FireplaceController;

// The fire's levels as a row of squares on the screen: one square per ring the fire can light,
// lit up to the ring it lights now. Follows the current world's fireplace.
class FireLevelBar : public WorldBehaviour {
public:
    engine::Handle<FillingSquareProgressBar> bar;
    // Every square the interface holds; a world with fewer levels hides the rest.
    std::vector<engine::Handle<FillingSquareProgressBarSegment>> squares;

    void WorldAwake(World&) override {}
    void WorldBegin(World& world) override;
    void WorldEnd(World& world) override;
    void OnDisable() override;

    // Lights the squares up to the fire's current ring.
    void Show();

private:
    void Follow(FireplaceController* fire);

    engine::Handle<FireplaceController> fire_;
    engine::EventToken upgradeToken_ = 0;
};

}  // namespace game
