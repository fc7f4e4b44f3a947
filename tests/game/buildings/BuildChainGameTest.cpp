// The build chain of world 1 in the whole game, built from the shipped content: the first
// requests paid from the villagers, then from resources put in the reserves, and a second launch
// that resumes where the chain stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/GameManager.h"
#include "game/core/World.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/map/MapManager.h"
#include "game/progression/UIUpgradeCraftTab.h"
#include "game/progression/UpgradeManager.h"
#include "tests/game/buildings/BuildingWorldFixture.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using testing_support::GameHarness;

// Looked up through World::Current on each call, so the helper always answers for the loaded
// world. It needs that world and its reserves manager to exist, since neither pointer is checked.
ReservesManager& Reserves() {
    return *World::Current->heartholdWorldInstance()->reservesManager();
}

// Puts what the current request charges where it is taken from, starts it and lets it complete.
// Returns the reward it paid.
int BuildCurrentRequest(GameHarness& game, FakeVillagers& villagers) {
    BuildingManager& manager = *BuildingManager::Current();
    BuildingElement& element = *manager.GetCurrentBuildingRequest().BuildingElement;
    // Only the front unit is topped up, because a construction charges only the first cost unit of
    // its level.
    const auto& charged = element.GetNeedBuildingLevelData().resourceCost.resourcesNeeds.front();
    const ResourceTypeEnum type = charged.neededResource->resourceType;
    // The request must be unpayable before the top-up. Otherwise a start below could succeed on
    // stock left from an earlier request, and the test would not show where the price comes from.
    EXPECT_FALSE(manager.CanPayCurrentRequest());
    Reserve* reserve = Reserves().GetReserveByType(type);
    // The same choice the game makes: a built reserve pays, and until then the villagers do.
    // GetReserveByType may also give null, which counts as not built here.
    if (reserve && reserve->HasBeenBuilt()) {
        reserve->AddResourceInReserve(type, charged.needAmount);
    } else {
        villagers.VillagerInventories(type).front()->AddResource(charged.needAmount);
    }
    // Reward and level are read before the start because both follow the current level, which has
    // gone up by one once the construction completes.
    const int reward = element.GetMoneyRewardData();
    const int level = element.GetLevel();
    EXPECT_TRUE(manager.StartCurrentRequest());
    // The extra 0.1 s carries the run past the construction delay, so the completion has happened
    // when the level is checked.
    game.RunFor(BuildingElement::kConstructionSeconds + 0.1);
    EXPECT_EQ(element.GetLevel(), level + 1);
    return reward;
}

TEST(BuildChainGame, TheFirstRequestsOfWorldOneBuildAndASecondLaunchResumes) {
    // Both launches share this in-memory store. It is all that passes from the first game to the
    // second, so whatever the second one knows was saved.
    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    int rewards = 0;
    float completion = 0.0f;
    {
        // The inner scope destroys the first game before the second is created.
        GameHarness game(prefs);
        game.RunFor(0.5);
        ASSERT_TRUE(GameManager::Instance->IsInitialized());
        BuildingManager& manager = *BuildingManager::Current();
        EXPECT_EQ(manager.buildingElements.size(), game.content().worlds[0].buildings.sites.size());
        ASSERT_NE(manager.GetFirecampBuildingElement(), nullptr);
        EXPECT_EQ(manager.GetCurrentBuildingRequest().BuildingElement.get(),
                  manager.GetFirecampBuildingElement())
            << "the chain opens with the fireplace, then the wood reserve";
        EXPECT_EQ(manager.requests.at(1).BuildingElement.get(),
                  Reserves().GetReserveByType(ResourceTypeEnum::Wood)->GetComponent<BuildingElement>());
        EXPECT_GT(World::Current->CompletionPercentage(), 0.0f) << "the first house stands from the start";

        // One villager with empty inventories replaces the game's own villagers, so the only
        // resources available to pay with are those BuildCurrentRequest adds.
        FakeVillagers villagers;
        villagers.Add(*game.content().Resource(ResourceTypeEnum::Wood),
                      *game.content().Resource(ResourceTypeEnum::Stone), 0, 0);
        manager.ports.villagers = &villagers;
        // Six requests are enough to build both reserves, so the loop covers payment by villagers
        // and payment from a reserve.
        for (int request = 0; request < 6; ++request) {
            SCOPED_TRACE(request);
            rewards += BuildCurrentRequest(game, villagers);
        }
        EXPECT_EQ(manager.CurrentRequestIndex(), 6);
        EXPECT_TRUE(Reserves().GetReserveByType(ResourceTypeEnum::Wood)->HasBeenBuilt());
        EXPECT_TRUE(Reserves().GetReserveByType(ResourceTypeEnum::Stone)->HasBeenBuilt());
        // The balance equals the sum of the six rewards, so the constructions took resources only
        // and nothing else paid money in the meantime.
        EXPECT_EQ(MoneyManager::Instance->balance(), rewards);
        EXPECT_EQ(game.analytics().NamesStartingWith("BuildingCrafting:").size(), 6u);
        completion = World::Current->CompletionPercentage();
        // The port points at a local that is destroyed before the game declared above it, so it is
        // cleared while both still exist.
        manager.ports.villagers = nullptr;
        game.Quit();
    }
    GameHarness game(prefs);
    game.RunFor(0.5);
    const BuildingManager& manager = *BuildingManager::Current();
    EXPECT_EQ(manager.CurrentRequestIndex(), 6);
    EXPECT_EQ(manager.GetFirecampBuildingElement()->GetLevel(), 2);
    // Completion is computed from building levels, so an equal value shows that the levels came
    // back and not just the chain position.
    EXPECT_FLOAT_EQ(World::Current->CompletionPercentage(), completion);
    EXPECT_EQ(MoneyManager::Instance->balance(), rewards);
}

TEST(BuildChainGame, APriceByMapAreaIsReadFromTheRingTheSiteStandsIn) {
    GameHarness game;
    // The fence of world 1 stands in the second ring; priced by ring, it pays that ring's entry.
    BuildingDataSO& fence = *game.content().buildings.at("fence");
    // Both entries are copies of the fence's first level and differ only in amount and reward.
    // Ring 0 gets 55 and 10, ring 1 gets 77 and 20, so a wrong ring shows up in either number.
    BuildingDataSO::BuildingLevelData inner = fence.levelDatas.front();
    BuildingDataSO::BuildingLevelData second = inner;
    inner.resourceCost.resourcesNeeds.front().needAmount = 55;
    inner.moneyReward = 10;
    second.resourceCost.resourcesNeeds.front().needAmount = 77;
    second.moneyReward = 20;
    // This switches the price lookup from the level table to areaDatas, where the position in the
    // list is the ring index. The edit comes before the first run, so the game starts with it in
    // place.
    fence.conditionType = BuildingDataSO::ConditionTypeEnum::Area;
    fence.areaDatas = {inner, second};
    game.RunFor(0.5);

    const BuildingManager& manager = *BuildingManager::Current();
    const auto site = std::find_if(
        manager.buildingElements.begin(), manager.buildingElements.end(),
        [](const auto& element) { return element->BuildingElementType() == BuildingElementTypeEnum::Fence; });
    ASSERT_NE(site, manager.buildingElements.end());
    const BuildingElement& element = **site;
    // Checks the premise first: if the map or the site moves, the test stops here instead of
    // reporting a wrong price.
    ASSERT_EQ(game::MapManager::Instance->GetIndexOfAreaForPosition(element.transform().position()), 1);
    EXPECT_EQ(element.GetNeedBuildingLevelData().resourceCost.resourcesNeeds.front().needAmount, 77);
    EXPECT_EQ(element.GetMoneyRewardData(), 20);
    // The lookup by resource must read the same ring entry as the level data above.
    EXPECT_EQ(element.GetResourceNeedCost(0, ResourceTypeEnum::Stone), 77);
}

TEST(BuildChainGame, StartingAConstructionRecountsTheUpgradeBadge) {
    GameHarness game;
    game.RunFor(0.5);
    BuildingManager& manager = *BuildingManager::Current();
    FakeVillagers villagers;
    villagers.Add(*game.content().Resource(ResourceTypeEnum::Wood),
                  *game.content().Resource(ResourceTypeEnum::Stone), 0, 0);
    manager.ports.villagers = &villagers;
    UIUpgradeCraftTab& badge = *UIUpgradeCraftTab::Instance;
    // The red dot shows 7 until something recounts it, so the check below passes only if starting
    // the construction does.
    badge.ShowRedDot(7);  // a count gone stale without any money moving
    const BuildingElement& element = *manager.GetCurrentBuildingRequest().BuildingElement;
    const auto& charged = element.GetNeedBuildingLevelData().resourceCost.resourcesNeeds.front();
    villagers.VillagerInventories(charged.neededResource->resourceType)
        .front()
        ->AddResource(charged.needAmount);
    // No time is run afterwards, so the recount has to come from the start itself and not from the
    // completion.
    ASSERT_TRUE(manager.StartCurrentRequest());
    // Compared with a fresh count instead of a fixed number, so changes to the upgrade content do
    // not break the test.
    EXPECT_EQ(badge.shownCount(),
              World::Current->heartholdWorldInstance()->upgradeManager()->CheckUpgradesBuyable());
    manager.ports.villagers = nullptr;
}

}  // namespace
}  // namespace game
