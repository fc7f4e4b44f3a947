/*
 * Turns a mission's text template into the description shown to the player and gives enumerators
 * their content names. DescriptionText works on a copy, so the template keeps its placeholders and
 * can be filled again.
 */
#include "game/progression/MissionData.h"

#include "game/buildings/BuildingDataSO.h"

namespace game {
namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement containing the placeholder is
    // not expanded again. The searched text must not be empty.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string MissionData::DescriptionText() const {
    std::string text = description;
    ReplaceAll(text, "{COUNT}", std::to_string(countLinked));
    if (missionType == MissionType::HarvestResource) {
        // A count of 1 leaves the name as it is; 2 or more appends "s".
        ReplaceAll(text, "{RESOURCE}",
                   std::string(HarvestableTypeName(resourceHarvest)) + (countLinked > 1 ? "s" : ""));
    } else if (missionType == MissionType::BuildBuilding) {
        ReplaceAll(text, "{BUILDING}", BuildingElementTypeName(buildingElement));
    }
    return text;
}

// A new enumerator needs its own case here, otherwise it falls through to the empty string.
const char* MissionTypeName(MissionData::MissionType type) {
    switch (type) {
        case MissionData::MissionType::HarvestResource:
            return "HarvestResource";
        case MissionData::MissionType::BuildBuilding:
            return "BuildBuilding";
        case MissionData::MissionType::CollectCollectible:
            return "CollectCollectible";
        case MissionData::MissionType::ExperienceLevel:
            return "ExperienceLevel";
        case MissionData::MissionType::BuyUpgrade:
            return "BuyUpgrade";
    }
    return "";
}

const char* ToolTypeName(ToolType type) {
    switch (type) {
        case ToolType::Axe:
            return "Axe";
        case ToolType::Pickaxe:
            return "Pickaxe";
    }
    return "";
}

}  // namespace game
