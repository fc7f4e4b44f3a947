#pragma once

#include <cstdint>
#include <string>

#include "game/core/GameTypes.h"
#include "game/map/ToolsManager.h"

namespace game {

class UpgradeData;

// One goal of a world's mission chain (read-only while the game runs): what is counted, up to
// which count, the panel's texts and icon, and the money its claim pays.
class MissionData {
public:
    enum class MissionType : std::int32_t {
        HarvestResource = 0,     ///< harvestables of one type fully harvested
        BuildBuilding = 1,       ///< the level of one building
        CollectCollectible = 2,  ///< tools of one type picked up
        ExperienceLevel = 3,     ///< the player's level
        BuyUpgrade = 4,          ///< purchases of one upgrade
    };

    MissionType Type() const { return missionType; }
    const std::string& Description() const { return description; }
    const std::string& Icon() const { return mainMissionIcon; }
    int Reward() const { return rewardMoneyCount; }
    int TargetCount() const { return countLinked; }
    HarvestableObjectTypeEnum ResourceHarvest() const { return resourceHarvest; }
    BuildingElementTypeEnum BuildingElement() const { return buildingElement; }
    game::ToolType ToolType() const { return toolType; }
    UpgradeData* Upgrade() const { return _upgradeData; }
    bool HelpButtonEnabled() const { return helpButtonEnabled; }
    bool AutoSetNextMission() const { return autoSetNextMission; }
    bool CanBeCompletedAlways() const { return canBeCompletedAlways; }
    int RewardXP() const { return rewardXP; }

    // The description with "{COUNT}", and "{RESOURCE}" or "{BUILDING}" for the types that name one.
    std::string DescriptionText() const;

    MissionType missionType = MissionType::HarvestResource;
    std::string description;      ///< with placeholders; see DescriptionText
    std::string mainMissionIcon;  ///< sprite name
    int rewardMoneyCount = 0;     ///< [>= 0]
    int countLinked = 1;          ///< [>= 1]
    HarvestableObjectTypeEnum resourceHarvest = HarvestableObjectTypeEnum::Tree;
    BuildingElementTypeEnum buildingElement = BuildingElementTypeEnum::WoodReserve;
    game::ToolType toolType = game::ToolType::Axe;
    UpgradeData* _upgradeData = nullptr;  ///< BuyUpgrade only; shared content
    bool helpButtonEnabled = false;
    bool autoSetNextMission = true;
    bool canBeCompletedAlways = true;
    int rewardXP = 0;  ///< [>= 0] experience its claim grants, beside the money
};

// The names content uses; "" outside the enumeration.
const char* MissionTypeName(MissionData::MissionType type);
const char* ToolTypeName(ToolType type);

}  // namespace game
