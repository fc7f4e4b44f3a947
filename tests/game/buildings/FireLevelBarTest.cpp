// The fire's rings under the money counter in the whole game: a square per ring the fire can light,
// lit up to the ring it lights, following the fire as it grows.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/FireplaceController.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/ui/FillingSquareProgressBar.h"
#include "tests/game/buildings/BuildingWorldFixture.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Counts active squares wherever they stand in the row; the order in which they light is not
// checked.
int LitSquares(const FillingSquareProgressBar& bar) {
    return static_cast<int>(std::count_if(bar._BarSegment.begin(), bar._BarSegment.end(),
                                          [](const auto& square) { return square->IsActive(); }));
}

TEST(FireLevelBarGame, TheRowLightsTheRingsTheFireReachesAndFollowsItsGrowth) {
    testing_support::GameHarness game;
    // The world, its managers and the bar are looked up below through the running game, so it gets
    // half a second to start first.
    game.RunFor(0.5);
    engine::GameObject* row = game.scene().FindByName("FireLevels");
    ASSERT_NE(row, nullptr);
    const FillingSquareProgressBar& bar = *row->GetComponent<FillingSquareProgressBar>();
    BuildingManager& chain = *BuildingManager::Current();
    BuildingElement& fireplace = *chain.GetFirecampBuildingElement();
    // An unbuilt fire already lights a ring, so the row has one square more than the fire has
    // levels. For the same reason level 0 means one lit square in the counts below.
    EXPECT_EQ(static_cast<int>(bar._BarSegment.size()), fireplace.LevelCount() + 1) << "one square per ring";
    const FireplaceController& fire = *World::Current->heartholdWorldInstance()->fireplaceController();
    EXPECT_EQ(LitSquares(bar), fire.GetCurrentLevel() + 1);

    // The inventories start empty, so a step can be paid for only with what the loop hands out.
    FakeVillagers villagers;
    villagers.Add(*game.content().Resource(ResourceTypeEnum::Wood),
                  *game.content().Resource(ResourceTypeEnum::Stone), 0, 0);
    chain.ports.villagers = &villagers;
    const int before = fire.GetCurrentLevel();
    // The chain may ask for other buildings before it reaches the fire, so requests are met one
    // after another until the level rises. The limit of 8 ends the loop if it never does.
    for (int request = 0; request < 8 && fire.GetCurrentLevel() == before; ++request) {
        BuildingElement& element = *chain.GetCurrentBuildingRequest().BuildingElement;
        const auto& charged = element.GetNeedBuildingLevelData().resourceCost.resourcesNeeds.front();
        const ResourceTypeEnum type = charged.neededResource->resourceType;
        Reserve* reserve =
            World::Current->heartholdWorldInstance()->reservesManager()->GetReserveByType(type);
        // A built reserve of the needed type receives the charge; until there is one, the first
        // villager carries it. The lookup may return null, hence the check before HasBeenBuilt.
        if (reserve && reserve->HasBeenBuilt())
            reserve->AddResourceInReserve(type, charged.needAmount);
        else
            villagers.VillagerInventories(type).front()->AddResource(charged.needAmount);
        ASSERT_TRUE(chain.StartCurrentRequest());
        game.RunFor(BuildingElement::kConstructionSeconds + 3.0);  // the build, then the fire's growth
    }
    // villagers is declared after game and is destroyed before it, so the port is cleared to keep
    // the chain from holding a dead pointer while the game shuts down.
    chain.ports.villagers = nullptr;
    // Without this check, a loop that ran out of requests would leave the last line comparing the
    // same unchanged row as before.
    ASSERT_GT(fire.GetCurrentLevel(), before) << "the fire grew";
    EXPECT_EQ(LitSquares(bar), fire.GetCurrentLevel() + 1);
}

}  // namespace
}  // namespace game
