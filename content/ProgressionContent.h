#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string_view>

#include "game/progression/ExperienceProgress.h"
#include "game/progression/MissionData.h"

namespace engine {
class JsonField;
}

namespace game {
class UpgradeData;
}

namespace content {

struct WorldBuildingsContent;

// A world's upgrade track by content id, among those the world lists; null when it has none.
using WorldUpgradeLookup = std::function<game::UpgradeData*(std::string_view)>;

// A world's "missions": [{"missionType": "BuildBuilding", "description": "BUILD THE {BUILDING}",
//  "mainMissionIcon": "Fireplace", "rewardMoneyCount": 25, "rewardXP": 10, "countLinked": 1,
//  "buildingElement": "Fireplace", ...}]. Each type names what it counts: "resourceHarvest"
// (Tree, Stone), "buildingElement" (a kind the world builds), "toolType" (Axe, Pickaxe),
// "upgrade" (a track id the world lists); ExperienceLevel counts the player's level. Optional:
// "helpButtonEnabled" (false), "autoSetNextMission" (true), "canBeCompletedAlways" (true),
// "rewardXP" (0). Refuses a count that can never be reached. Throws engine::ContentError.
std::deque<game::MissionData> LoadWorldMissions(const engine::JsonField& missions,
                                                const WorldBuildingsContent& buildings,
                                                const WorldUpgradeLookup& upgrades, int levelCount);

// {"levels": [20, 45, ...] (experience to complete each level, > 0), "constructionXP": [10, 15, ...]
// (by the building's new level; the last repeats), "unlocks": [[{"building": "wood_reserve",
// "level": 1}, ...], ...] (unlocks[n - 1]: what level n brings; optional)}. Throws engine::ContentError.
game::WorldExperience LoadWorldExperience(const engine::JsonField& experience,
                                          const WorldBuildingsContent& buildings);

}  // namespace content
