// Progress across a stopped game: what the store holds when the process dies between frames is
// what the next start plays on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/economy/MoneyManager.h"
#include "game/persistence/SaveContainer.h"
#include "tests/engine/platform/ScratchDirectory.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using testing_support::GameHarness;

std::shared_ptr<engine::Prefs> OpenStore(const std::filesystem::path& file) {
    return std::shared_ptr<engine::Prefs>(engine::Prefs::OpenFile(file).prefs.release());
}

// Presses for the current request as soon as it can be paid; false if it never could.
bool StartNextBuild(GameHarness& game, double maxSeconds) {
    engine::HeadlessRunner runner(game.engine());
    return runner.RunUntil(
        [] {
            BuildingManager* buildings = BuildingManager::Current();
            return buildings && buildings->StartCurrentRequest();
        },
        maxSeconds);
}

TEST(ProgressSurvives, AConstructionPaidForAndCutShortCompletesAtTheNextStart) {
    engine::ScratchDirectory directory;
    const std::filesystem::path file = directory / "prefs.sqlite3";
    int levelBefore = 0;
    int requestBefore = 0;
    int moneyBefore = 0;
    {
        GameHarness game(OpenStore(file));
        game.RunFor(1.0);
        ASSERT_TRUE(StartNextBuild(game, 120.0));
        BuildingManager& buildings = *BuildingManager::Current();
        requestBefore = buildings.CurrentRequestIndex();
        levelBefore = buildings.GetCurrentCraftingElement()->GetLevel();
        moneyBefore = MoneyManager::Instance->balance();
        game.RunFor(0.8);  // killed within the 1.8 s: no quit, no last commit
    }
    GameHarness next(OpenStore(file));
    next.RunFor(0.5);
    BuildingManager& buildings = *BuildingManager::Current();
    EXPECT_TRUE(buildings.IsUnderCrafting()) << "the work shows again";
    next.RunFor(2.0);
    EXPECT_FALSE(buildings.IsUnderCrafting());
    EXPECT_EQ(buildings.CurrentRequestIndex(), requestBefore + 1);
    const BuildingElement* built =
        buildings.requests[static_cast<std::size_t>(requestBefore)].BuildingElement.get();
    EXPECT_EQ(built->GetLevel(), levelBefore + 1);
    EXPECT_GE(MoneyManager::Instance->balance(), moneyBefore) << "its reward is paid";
}

// A chain position that is not a whole number within the chain, or that its buildings' levels do
// not stand for, is rebuilt from those levels; the game says so.
TEST(ProgressSurvives, ADamagedChainPositionIsRebuiltFromTheBuiltLevels) {
    // The first two requests (the fireplace and the wood reserve) are built.
    SaveContainer saved("test", {});
    saved.progression.buildingDataList.push_back({BuildingElementTypeEnum::Fireplace, 0, 0, 1, false});
    saved.progression.buildingDataList.push_back({BuildingElementTypeEnum::WoodReserve, 0, 0, 1, false});
    const std::string key = "WORLD_0_BUILDING_CURRENTREQUEST";
    const struct {
        const char* name;
        std::function<void(engine::Prefs&)> damage;
        bool told;
    } cases[] = {
        {"text", [&](engine::Prefs& prefs) { prefs.SetString(key, "seven"); }, true},
        {"float", [&](engine::Prefs& prefs) { prefs.SetFloat(key, 2.0f); }, true},
        {"out of range", [&](engine::Prefs& prefs) { prefs.SetInt(key, 1000); }, true},
        {"negative", [&](engine::Prefs& prefs) { prefs.SetInt(key, -3); }, true},
        {"behind its buildings", [&](engine::Prefs& prefs) { prefs.SetInt(key, 0); }, true},
        {"missing", [](engine::Prefs&) {}, false},
        {"whole", [&](engine::Prefs& prefs) { prefs.SetInt(key, 2); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto prefs = std::shared_ptr<engine::Prefs>(engine::Prefs::InMemory().release());
        prefs->SetString(SaveContainer::kStorageKey, saved.ToJson());
        c.damage(*prefs);
        testing::internal::CaptureStderr();
        GameHarness game(prefs);
        game.RunFor(0.5);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(BuildingManager::Current()->CurrentRequestIndex(), 2);
        EXPECT_EQ(prefs->FindInt(key), 2);
        EXPECT_EQ(told.find("build chain position") != std::string::npos, c.told) << told;
    }
}

TEST(ProgressSurvives, AWholeNewGameAfterAnUnreadableSaveMovesOn) {
    auto prefs = std::shared_ptr<engine::Prefs>(engine::Prefs::InMemory().release());
    prefs->SetString(SaveContainer::kStorageKey, "{\"progression\": [broken");
    prefs->SetInt("WORLD_0_BUILDING_CURRENTREQUEST", 9);  // the old game's chain, far along
    prefs->SetInt("0_BUILDREQUEST_WOOD", 500);
    testing::internal::CaptureStderr();
    GameHarness game(prefs);
    game.RunFor(0.5);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("new game was started"), std::string::npos) << told;
    EXPECT_EQ(BuildingManager::Current()->CurrentRequestIndex(), 0);
    EXPECT_NE(prefs->GetString("Studio.Save.unreadable.records").find("\"0_BUILDREQUEST_WOOD\":500"),
              std::string::npos);
    ASSERT_TRUE(StartNextBuild(game, 120.0)) << "the new game can pay its first request";
    game.RunFor(2.0);
    EXPECT_EQ(BuildingManager::Current()->CurrentRequestIndex(), 1);
}

}  // namespace
}  // namespace game
