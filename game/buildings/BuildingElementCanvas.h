#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/economy/ResourceNeedSet.h"

namespace engine {
class Canvas;
}

namespace game {

class BuildingElementUnitCanvas;

// The world-space price board above a building site: a Wood row, a Stone row and the badge shown
// once the price is paid. The board is its own canvas, opened and closed as a panel.
class BuildingElementCanvas : public engine::Component {
public:
    static constexpr double kBadgeSeconds = 0.2;

    void OnCreate() override;

    void Display();
    void Hide();
    // Hides the badge, then closes the board.
    void Reset();
    // Each Wood or Stone unit goes to its row, shown only for an amount above 0; other types are
    // skipped.
    void SetData(const ResourceNeedSet::NeedData& cost, int moneyReward);
    // Refreshes both rows, then the build button.
    void UpdateVisual();
    void SetCompletedVisual();

    engine::Handle<engine::Canvas> panel;  ///< the board's canvas; disabled is closed
    engine::Handle<engine::GameObject> completedBadge;
    engine::Handle<engine::GameObject> constructionStripes;  ///< shown with the badge while it is built
    engine::Handle<BuildingElementUnitCanvas> woodUnitCanvas;
    engine::Handle<BuildingElementUnitCanvas> stoneUnitCanvas;
};

}  // namespace game
