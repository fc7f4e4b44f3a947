// The whole game with its villagers: the first house's villager on a fresh start, and villagers that
// walk the world's ground, harvest its trees and carry the Wood into the reserve once it is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavSurface.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/FireplaceController.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/map/HarvestableObject.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerHarvestingSystem.h"
#include "game/villagers/VillagerInventoryCanvas.h"
#include "game/villagers/VillagersManager.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Presses for the current request whenever it can be paid, for up to `seconds`, until `done`.
template <class Done>
bool PlayUntil(testing_support::GameHarness& game, double seconds, Done done) {
    // Moves in half-second steps, so 30 seconds means at most 60 of them. The condition is tested
    // before each step, and nothing more is paid or run once it holds.
    for (double t = 0.0; t < seconds; t += 0.5) {
        if (done())
            return true;
        // The manager is looked up again on every step and may be null, in which case time simply
        // passes.
        if (BuildingManager* chain = BuildingManager::Current(); chain && chain->CanPayCurrentRequest())
            chain->StartCurrentRequest();
        game.RunFor(0.5);
    }
    // The last step may have been the one that met the condition, so it is tested once more before
    // giving up.
    return done();
}

TEST(VillagerGameTest, TheFirstHouseBringsOneVillagerThatHarvestsAndFillsTheWoodReserve) {
    testing_support::GameHarness game;
    // Gives the world time to load and the first house time to bring its villager before anything
    // is read.
    game.RunFor(1.0);
    VillagersManager* population = VillagersManager::Current();
    ASSERT_NE(population, nullptr);
    ASSERT_EQ(population->Villagers().size(), 1u) << "one house stands at the start";
    EXPECT_EQ(population->VillagerSpawned(), 1);
    EXPECT_TRUE(game.analytics().NamesStartingWith("CharacterUnlocking").empty())
        << "a house that loads built was reported when it was built";
    const FireplaceController* fire = World::Current->heartholdWorldInstance()->fireplaceController();
    ASSERT_NE(fire, nullptr);
    EXPECT_NE(fire->GetComponent<WalkableSurfacePort>(), nullptr)
        << "the fire's growth reaches the villagers' ground";

    // This reference is used while the population grows to two; the list holds pointers, so a new
    // entry does not move the villager.
    Villager& villager = *population->Villagers().front();
    EXPECT_TRUE(PlayUntil(game, 30.0, [&] { return villager.InventoryCount() > 0; })) << "it harvests";

    // Fetched before the reserve has been built, then watched through the same pointer while the
    // villagers build and fill it.
    const Reserve* wood =
        World::Current->heartholdWorldInstance()->reservesManager()->GetReserveByType(ResourceTypeEnum::Wood);
    ASSERT_NE(wood, nullptr);
    EXPECT_TRUE(PlayUntil(game, 240.0, [&] { return wood->GetResourceCount() > 0; }))
        << "the reserve is built from what villagers carry, then filled by them";
    EXPECT_TRUE(PlayUntil(game, 240.0, [&] { return population->Villagers().size() == 2u; }))
        << "the second house brings its villager when it is built";
    // Compares the whole list, so a report for Villager_1 or a second one for Villager_2 would
    // fail as well.
    EXPECT_EQ(game.analytics().NamesStartingWith("CharacterUnlocking"),
              std::vector<std::string>{"CharacterUnlocking:World_0:Villager_2"});
}

TEST(VillagerGameTest, WhatAVillagerCarriesSurvivesTheNextLaunch) {
    // The store is shared by both launches and is the only thing passed from one to the other.
    const std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    int carried = 0;
    {  // the first launch is gone before the next one starts, as its world is
        testing_support::GameHarness first(prefs);
        first.RunFor(1.0);
        Villager* villager = VillagersManager::Current()->Villagers().front();
        // Waits up to 30 seconds of game time for two units.
        for (int i = 0; i < 60 && villager->InventoryCount() < 2; ++i)
            first.RunFor(0.5);
        // Read right before quitting with no frame in between, so the villager cannot harvest or
        // deliver after the count is taken.
        carried = villager->InventoryCount();
        // Without this, a villager carrying nothing would match an empty one after the reload and
        // prove nothing.
        ASSERT_GE(carried, 2);
        first.Quit();
    }
    testing_support::GameHarness second(prefs);
    // Long enough for the villager to return, but kept short: further harvesting or a delivery
    // would change the count being compared.
    second.RunFor(1.0);
    ASSERT_EQ(VillagersManager::Current()->Villagers().size(), 1u) << "the house brings its villager again";
    EXPECT_EQ(VillagersManager::Current()->Villagers().front()->InventoryCount(), carried);
}

TEST(VillagerGameTest, AVillagerThatReloadsFullShowsItsFullBadgeAtOnce) {
    const std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    {
        testing_support::GameHarness first(prefs);
        first.RunFor(1.0);
        Villager& full = *VillagersManager::Current()->Villagers().front();
        // Adds exactly the room that is left: with a capacity of 10 and 3 units carried, it adds
        // 7.
        full.GetResourceInventoryData(ResourceTypeEnum::Wood)
            ->AddResource(static_cast<int>(full.Capacity()) - full.InventoryCount());
        ASSERT_TRUE(full.IsInventoryFull());
        // Puts the full inventory into the shared store, where the second launch finds it.
        full.SaveState();
        first.Quit();
    }
    testing_support::GameHarness second(prefs);
    second.RunFor(1.0);
    const Villager& reloaded = *VillagersManager::Current()->Villagers().front();
    // The badge checks below mean something only for a villager that came back full.
    ASSERT_TRUE(reloaded.IsInventoryFull());
    const VillagerInventoryCanvas& canvas = *reloaded._inventoryCanvas;
    EXPECT_TRUE(canvas.IsFull());
    ASSERT_TRUE(canvas.fullAlertImage);
    EXPECT_TRUE(canvas.fullAlertImage->activeSelf()) << "the badge shows without waiting for a refill";
    // An active badge could still be scaled down to nothing, so its size is checked too.
    EXPECT_FLOAT_EQ(canvas.fullAlertImage->transform().localScale().x, 1.0f);
}

// Trees and stones block the villagers' paths while they stand: a villager walks around them and
// strikes from the trunk's edge, never from inside it.
TEST(VillagerGameTest, VillagersWalkAroundStandingHarvestablesAndStrikeFromTheirEdge) {
    testing_support::GameHarness game;
    game.RunFor(1.0);
    // Collected once for the whole run. Harvestables that get used up stay in the list and are
    // skipped by their amount.
    const std::vector<HarvestableObject*> harvestables = game.scene().FindAll<HarvestableObject>();
    ASSERT_FALSE(harvestables.empty());
    const engine::NavSurface& ground = *engine::NavSurface::Of(game.scene());
    // Counts only those with something left. The ground may hold other obstacles too, hence "at
    // least" in the check.
    const auto standing = std::count_if(harvestables.begin(), harvestables.end(),
                                        [](const HarvestableObject* h) { return h->CurrentAmount() > 0; });
    EXPECT_GE(ground.obstacleCount(), static_cast<std::size_t>(standing))
        << "each standing one is an obstacle";

    VillagersManager& population = *VillagersManager::Current();
    float closestPassing = 1e9f;  // a villager beside a harvestable that is not its target
    // The smallest distances start huge and the largest at zero, so the first sample replaces
    // them.
    float closestStrike = 1e9f;
    float farthestStrike = 0.0f;
    int strikes = 0;
    // 5400 frames, which is 90 seconds at 60 frames a second. It steps frame by frame, unlike
    // PlayUntil, because half-second steps would miss the moments when a villager passes close to
    // a trunk.
    for (int frame = 0; frame < 60 * 90; ++frame) {
        if (BuildingManager* chain = BuildingManager::Current(); chain && chain->CanPayCurrentRequest())
            chain->StartCurrentRequest();
        game.RunFrames(1);
        for (const Villager* villager : population.Villagers()) {
            const VillagerHarvestingSystem* harvesting = villager->GetVillagerHarvestingSystem();
            // May be null when the villager has no target; no harvestable then matches it, and
            // every standing tree counts as one being passed.
            const HarvestableObject* target = harvesting->GetFirstResourceOfHarvestableObjects();
            const engine::Vec3 at = villager->transform().position();
            for (const HarvestableObject* harvestable : harvestables) {
                // A used-up harvestable no longer blocks the way, so being close to it is allowed.
                if (harvestable->CurrentAmount() <= 0)
                    continue;
                const engine::Vec3 centre = harvestable->transform().position();
                // Measured on the ground plane only, so a difference in height does not make a
                // villager seem farther away.
                const float distance =
                    glm::distance(engine::Vec2(at.x, at.z), engine::Vec2(centre.x, centre.z));
                if (harvestable == target && harvesting->GetHarvestingState()) {
                    closestStrike = std::min(closestStrike, distance);
                    farthestStrike = std::max(farthestStrike, distance);
                    // Counts one sample per villager and frame spent harvesting, not the hits of
                    // the tool.
                    ++strikes;
                } else if (harvestable->HarvestableObjectType() ==
                           HarvestableObject::HarvestableObjectTypeEnum::Tree) {
                    // Takes in the target tree as well while the villager is still walking up to
                    // it. Stones are left out of this measure.
                    closestPassing = std::min(closestPassing, distance);
                }
            }
        }
    }
    // With no samples the strike distances would keep their starting values and pass the checks
    // below without testing anything.
    ASSERT_GT(strikes, 0) << "the villagers harvested";
    EXPECT_GT(closestPassing, 0.45f) << "a passing villager keeps its body clear of the trunk";
    EXPECT_GT(closestStrike, 0.45f) << "a villager strikes from outside the trunk";
    EXPECT_LT(farthestStrike, 1.6f) << "and from close beside it";
}

}  // namespace
}  // namespace game
