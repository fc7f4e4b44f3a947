/*
 * Runs a harnessed game with an `AutoplayPlayer` in its scene and checks that it starts a build
 * request only once wood is there to pay for it. The test swaps a stub into the building manager's
 * villager port, so the wood on offer is exactly what the test puts into one inventory. Simulated
 * time then runs twice, before and after the wood is added, and the request index shows whether a
 * tap went through.
 */
#include <gtest/gtest.h>

#include "app/AutoplayPlayer.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/BuildingPorts.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "tests/support/GameHarness.h"

namespace app {
namespace {

// Villagers carrying a pile of wood, as the build chain sees them.
class CarriedWood : public game::VillagerInventoriesPort {
public:
    explicit CarriedWood(game::ResourceDataInventorySO& wood) : wood_(&wood) {}
    std::vector<game::ResourceDataInventorySO*> VillagerInventories(
        game::ResourceTypeEnum type) const override {
        // Any other resource gets an empty list, so wood is all this port can offer.
        if (type == game::ResourceTypeEnum::Wood)
            return {wood_};
        return {};
    }
    void InventoryTaken(game::ResourceDataInventorySO&) override {}

private:
    // Borrowed, not owned: the inventory must outlive this object.
    game::ResourceDataInventorySO* wood_;
};

TEST(AutoplayPlayer, TapsTheBuildButtonOnScreenWhenTheRequestCanBePaid) {
    testing_support::GameHarness game;
    auto& autoplay = game.scene().CreateGameObject("Autoplay").AddComponent<AutoplayPlayer>();
    game.RunFor(0.5);
    game::ResourceDataInventorySO& wood = *game.content().Inventory("VillagerWood");
    CarriedWood villagers(wood);
    game::BuildingManager& buildings = *game::World::Current->heartholdWorldInstance()->buildingManager();
    buildings.ports.villagers = &villagers;

    game.RunFor(2.0);
    EXPECT_EQ(buildings.CurrentRequestIndex(), 0);  // nothing to pay with: no tap
    wood.AddResource(1000);
    game.RunFor(2.5);
    EXPECT_EQ(buildings.CurrentRequestIndex(), 1);
    // The timeline must name the request too, so progress without a log entry fails.
    EXPECT_NE(autoplay.Timeline().find("request 1: "), std::string::npos) << autoplay.Timeline();
}

}  // namespace
}  // namespace app
