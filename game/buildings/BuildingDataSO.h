#pragma once

#include <string>
#include <vector>

#include "game/core/GameTypes.h"
#include "game/economy/ResourceNeedSet.h"

namespace engine {
class JsonField;
}

namespace game {

// The definition of one kind of building: its texts, icon, kind and the price and reward of each
// level, chosen either by the building's level or by the map area it stands in. Read-only once
// loaded; every site of that kind refers to it.
class BuildingDataSO {
public:
    using BuildingElementTypeEnum = game::BuildingElementTypeEnum;

    // Stored by number in content: never renumber.
    enum class ConditionTypeEnum : int { Area = 0, Level = 1 };

    struct BuildingLevelData {
        ResourceNeedSet::NeedData resourceCost;  ///< in content order; only the first unit is charged
        int moneyReward = 0;                     ///< paid when the level completes; <= 0 pays nothing

        // {"resourceCost": {"resourcesNeeds": [...]}, "moneyReward": 20}. The cost needs at least
        // one unit: the first one is what a construction takes. Throws engine::ContentError.
        static BuildingLevelData FromJson(const engine::JsonField& json, const ResourceDataLookup& find);
    };

    std::string publicNameTitle;
    std::string eventNameTitle;
    std::string description;     ///< shown while not built
    std::string farDescription;  ///< shown once built
    std::string buildingIcon;    ///< sprite name
    BuildingElementTypeEnum buildingElementTypeEnum = BuildingElementTypeEnum::WoodReserve;
    ConditionTypeEnum conditionType = ConditionTypeEnum::Level;
    std::vector<BuildingLevelData> levelDatas;  ///< entry i: the step from level i to i + 1
    std::vector<BuildingLevelData> areaDatas;   ///< entry a: a building standing in map area a

    ConditionTypeEnum ConditionType() const { return conditionType; }
    BuildingElementTypeEnum BuildingElementType() const { return buildingElementTypeEnum; }
    // Callers keep the index inside the table: a building at its last level is not requested.
    const BuildingLevelData& GetLevelData(int level) const {
        return levelDatas.at(static_cast<std::size_t>(level));
    }
    const BuildingLevelData& GetLevelDataByLevel(int level) const { return GetLevelData(level); }
    const BuildingLevelData& GetAreaData(int area) const {
        return areaDatas.at(static_cast<std::size_t>(area));
    }
    const BuildingLevelData& GetAreaDataByAreas(int area) const { return GetAreaData(area); }
    const std::string& GetDescription(int currentLevel) const {
        return currentLevel < 1 ? description : farDescription;
    }
    int LevelCount() const { return static_cast<int>(levelDatas.size()); }
    bool CanBeCrafted(int level) const { return level < LevelCount(); }
    bool IsMaxed(int level) const { return level >= LevelCount(); }

    // {"publicNameTitle", "eventNameTitle", "description", "farDescription", "buildingIcon",
    //  "buildingElementTypeEnum": "WoodReserve", "conditionType": "Level", "levelDatas": [...],
    //  "areaDatas": [...]}. At least one level; an "Area" definition needs at least one area
    // entry. Throws engine::ContentError.
    static BuildingDataSO FromJson(const engine::JsonField& json, const ResourceDataLookup& find);
};

// The name content files use for a kind ("WoodReserve"); "" outside the enumeration.
const char* BuildingElementTypeName(BuildingElementTypeEnum type);

}  // namespace game
