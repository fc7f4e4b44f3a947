// The map of world 1 across two launches of the whole game on one store.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "game/map/HarvestableObject.h"
#include "game/map/MapManager.h"
#include "game/persistence/SaveContainer.h"
#include "tests/support/GameHarness.h"

namespace {

using testing_support::GameHarness;

// Equality covers every field, the position included, and compares floats exactly.
struct Standing {
    game::HarvestableObjectTypeEnum type;
    int area, index, amount;
    engine::Vec3 position;
    friend bool operator==(const Standing&, const Standing&) = default;
};

// Every tree the map generated and every stone placed by hand, as they stand.
std::vector<Standing> Survey(const game::MapManager& map) {
    // Stones come first, then trees ring by ring in spawn order. The vectors are compared element
    // by element, so a tree that changed its index counts as a difference.
    std::vector<Standing> found;
    auto note = [&found](const game::HarvestableObject& object) {
        found.push_back({object.HarvestableObjectType(), object.areaIndex(), object.index(),
                         object.CurrentAmount(), object.transform().position()});
    };
    for (const auto& placed : map.placedHarvestables)
        note(*placed.object);
    for (const auto& area : map.mapAreas) {
        for (const auto& tree : area.spawnedTrees)
            note(*tree);
    }
    return found;
}

TEST(MapRestart, ASecondLaunchFindsTheSameTreesWithTheSameAmounts) {
    // Shared so that the store outlives the first game; it and the survey are all that passes from
    // one launch to the next.
    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    std::vector<Standing> before;
    {
        GameHarness game(prefs);
        game.RunFor(0.5);
        game::MapManager* map = game::MapManager::Instance;
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(map->generationCompleted());
        engine::Transform& villager = game.scene().CreateGameObject("Villager").transform();
        game::HarvestableObject& emptied = *map->mapAreas[0].spawnedTrees[3];
        // Harvests one unit at a time until nothing is left, which covers the empty case. The next
        // two hits leave a tree one short and a stone two short.
        while (emptied.CurrentAmount() > 0)
            emptied.HarvestResource(villager, 1);
        map->mapAreas[2].spawnedTrees[7]->HarvestResource(villager, 1);
        map->placedHarvestables[1].object->HarvestResource(villager, 2);
        game.RunFor(0.1);
        before = Survey(*map);
        game.Quit();
    }
    GameHarness game(prefs);
    game.RunFor(0.5);
    // The first game's map went with its harness, so the instance has to be fetched anew.
    ASSERT_NE(game::MapManager::Instance, nullptr);
    const std::vector<Standing> after = Survey(*game::MapManager::Instance);
    EXPECT_EQ(after, before);
    const game::HarvestableObject& emptied = *game::MapManager::Instance->mapAreas[0].spawnedTrees[3];
    EXPECT_EQ(emptied.CurrentAmount(), 0);
    // The survey does not record colliders, so this checks separately that an emptied tree comes
    // back without an active one.
    EXPECT_FALSE(emptied.myCollider->enabled());
    // Measured against the initial amount, because two equal surveys alone would also result if
    // the hits had changed nothing.
    EXPECT_EQ(game::MapManager::Instance->placedHarvestables[1].object->CurrentAmount(),
              game::MapManager::Instance->placedHarvestables[1].object->initialAmount - 2);
}

TEST(MapRestart, RingsAFireAtLevelTwoHasPassedStayBare) {
    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    game::SaveContainer saved("earlier", {});
    // The 2 is the level that FireLevel reports below. The document must be stored before the
    // harness is built, so that the launch finds it.
    saved.progression.buildingDataList.push_back({game::BuildingElementTypeEnum::Fireplace, 0, 0, 2, false});
    prefs->SetString(game::SaveContainer::kStorageKey, saved.ToJson());

    GameHarness game(prefs);
    game.RunFor(0.5);
    const game::MapManager* map = game::MapManager::Instance;
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->generationCompleted());
    EXPECT_EQ(map->FireLevel(), 2);
    for (std::size_t a = 0; a < map->mapAreas.size(); ++a) {
        // Checks both directions: rings 0 and 1 must be empty, and each later ring must have
        // trees.
        EXPECT_EQ(map->mapAreas[a].spawnedTrees.empty(), a < 2) << "ring " << a;
    }
}

}  // namespace
