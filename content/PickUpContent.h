#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/economy/ResourceDataSO.h"
#include "game/map/Collectible.h"
#include "game/map/ToolsManager.h"

namespace engine {
class GameObject;
class JsonField;
}  // namespace engine

namespace game {
class HeartholdWorldInstance;
class MapManager;
struct MapDefinition;
}  // namespace game

namespace content {

inline constexpr float kPickUpRadius = 0.9f;    ///< reach of a pick-up's collider, for taps and walkers
inline constexpr float kPickUpClearing = 1.6f;  ///< no tree grows closer to a pick-up than this

// What every pick-up of a world file gives: where it lies, how it is taken, its stored mark.
struct PickUpPlacement {
    std::string collectiblePlayerPref;  ///< a tool's mark is kept under the world index, then this
    game::PickUp::InteractionType interactionType = game::PickUp::InteractionType::CLICK;
    bool activeSave = true;
    engine::Vec3 position{0.0f};
};

struct ToolPickUpContent {
    PickUpPlacement placement;
    game::ToolType toolType = game::ToolType::Axe;
};

struct RewardPickUpContent {
    PickUpPlacement placement;
    game::Collectible::CollectibleType collectibleType = game::Collectible::CollectibleType::Money;
    int moneyReward = 0;  ///< [>= 0]
    game::ResourceTypeEnum resourceTypeReward = game::ResourceTypeEnum::Wood;
    int resourceAmount = 0;  ///< [>= 0]
};

// A chance that emptying a harvestable of one resource throws a bag of money.
struct BagDropContent {
    game::ResourceTypeEnum resourceType = game::ResourceTypeEnum::Wood;
    float harvestingGoldLuckyRate = 0.0f;  ///< [0, 1]
};

// A world's pick-ups and money bags. The file's form:
//   "pickUps": {
//     "tools":   [{"collectiblePlayerPref": "_AXE", "toolType": "Axe", "position": [x, 0, z]}],
//     "rewards": [{"collectiblePlayerPref": "W1_COINS_1", "collectibleType": "Money",
//                  "moneyReward": 40, "interactionType": "WALKIN", "position": [x, 0, z]},
//                 {"collectiblePlayerPref": "W1_LOGS_1", "collectibleType": "Resource",
//                  "resourceTypeReward": "Wood", "resourceAmount": 20, "position": [x, 0, z]}],
//     "bagDrops": [{"resourceType": "Wood", "harvestingGoldLuckyRate": 0.1}]
//   }
// interactionType is "CLICK" (the default) or "WALKIN"; activeSave defaults to true. A reward's
// key is shared by every world, so each world names its own.
struct WorldPickUpsContent {
    std::vector<ToolPickUpContent> tools;
    std::vector<RewardPickUpContent> rewards;
    std::vector<BagDropContent> bagDrops;
};

// Checked against the world's rings: every pick-up must lie inside the outer one. Throws
// engine::ContentError naming the field.
WorldPickUpsContent LoadWorldPickUps(const engine::JsonField& json, const game::MapDefinition* map);

// The world's tools manager, its pick-ups and its bag thrower, under the world's root.
void BuildWorldPickUps(engine::GameObject& root, game::HeartholdWorldInstance& registry,
                       const WorldPickUpsContent& pickUps);

}  // namespace content
