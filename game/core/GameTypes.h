#pragma once

namespace game {

// Kinds shared by several subsystems; their numbers are stored in saves and must never change.

enum class HarvestableObjectTypeEnum : int { Tree = 0, Stone = 1 };

enum class BuildingElementTypeEnum : int {
    WoodReserve = 0,
    StoneReserve = 1,
    Axe = 2,
    Pickaxe = 3,
    Workbench = 4,
    Fireplace = 5,
    Fence = 6,
    Flowers = 7,
    ToothBones = 8,
    House = 9,
};

// The name of a harvestable kind as events spell it; "" for a number outside the enumeration.
inline const char* HarvestableTypeName(HarvestableObjectTypeEnum type) {
    switch (type) {
        case HarvestableObjectTypeEnum::Tree:
            return "Tree";
        case HarvestableObjectTypeEnum::Stone:
            return "Stone";
    }
    return "";
}

}  // namespace game
