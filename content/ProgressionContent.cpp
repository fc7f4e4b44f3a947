/*
 * Turns a world's missions and experience from JSON into game data, and stops at the first bad
 * field by calling Fail on it. A mission is read in two steps: the fields common to all types,
 * then the one its type counts, which is checked against the world's buildings, upgrade tracks or
 * number of levels where there is such a limit. Buildings and upgrades therefore have to be loaded
 * before this runs. A mission keeps a plain pointer to its upgrade track, so the track must
 * outlive it.
 */
#include "content/ProgressionContent.h"

#include <string>

#include "content/BuildingContent.h"
#include "engine/json/JsonField.h"
#include "game/progression/UpgradeData.h"

namespace content {
namespace {

using engine::JsonField;
using game::MissionData;
using MissionType = game::MissionData::MissionType;

// Finds an enum value by comparing the text with name(0), name(1) and so on up to count - 1. The
// enum's values must therefore run from 0 without gaps, and the text must match exactly. Fail has
// to throw, as no value is returned after it.
template <class Enum>
Enum ReadName(const JsonField& field, const char* (*name)(Enum), int count, const std::string& what) {
    const std::string text = field.As<std::string>();
    for (int i = 0; i < count; ++i) {
        const auto value = static_cast<Enum>(i);
        if (text == name(value))
            return value;
    }
    field.Fail("no " + what + " '" + text + "'");
}

// Gives ReadName a function of exactly the shape it takes, from which it also deduces the enum.
const char* HarvestableName(game::HarvestableObjectTypeEnum type) {
    return game::HarvestableTypeName(type);
}

// These counts bound the search in ReadName and must grow with their enums: with kToolTypes at 2
// the values 0 and 1 are tried, and the name of a third would be refused as unknown.
constexpr int kMissionTypes = 5;
constexpr int kBuildingTypes = 10;
constexpr int kHarvestableTypes = 2;
constexpr int kToolTypes = 2;

// The limit itself is allowed: with 3 reachable, a countLinked of 3 passes and 4 is refused.
void RequireReachable(const JsonField& mission, int target, int reachable, const std::string& what) {
    if (target > reachable)
        mission["countLinked"].Fail("can never be reached: " + what + " goes up to " +
                                    std::to_string(reachable));
}

MissionData ReadMission(const JsonField& json, const WorldBuildingsContent& buildings,
                        const WorldUpgradeLookup& upgrades, int levelCount) {
    MissionData mission;
    mission.missionType =
        ReadName<MissionType>(json["missionType"], game::MissionTypeName, kMissionTypes, "mission type");
    mission.description = json["description"].As<std::string>();
    if (mission.description.empty())
        json["description"].Fail("must not be empty");
    mission.mainMissionIcon = json.Or<std::string>("mainMissionIcon", "");
    mission.rewardMoneyCount = json["rewardMoneyCount"].AtLeast(0);
    mission.countLinked = json["countLinked"].AtLeast(1);
    // Find comes first because indexing refuses a missing key; a value that is given must still be
    // 0 or more.
    mission.rewardXP = json.Find("rewardXP") ? json["rewardXP"].AtLeast(0) : 0;
    mission.helpButtonEnabled = json.Or("helpButtonEnabled", false);
    mission.autoSetNextMission = json.Or("autoSetNextMission", true);
    mission.canBeCompletedAlways = json.Or("canBeCompletedAlways", true);

    // Each type fills its own field only; the others keep what MissionData gives them. Harvesting
    // and collecting have no upper limit to check countLinked against.
    switch (mission.missionType) {
        case MissionType::HarvestResource:
            mission.resourceHarvest =
                ReadName(json["resourceHarvest"], HarvestableName, kHarvestableTypes, "harvestable type");
            break;
        case MissionType::BuildBuilding: {
            const JsonField field = json["buildingElement"];
            mission.buildingElement =
                ReadName(field, game::BuildingElementTypeName, kBuildingTypes, "building type");
            // The count is measured against the first site of this type, so a later site with more
            // levels does not raise the limit.
            const BuildingSiteContent* site = buildings.FirstOfType(mission.buildingElement);
            if (!site)
                field.Fail(std::string("this world has no ") +
                           game::BuildingElementTypeName(mission.buildingElement));
            RequireReachable(json, mission.countLinked, site->LevelCount(), "its first site's level");
            break;
        }
        case MissionType::CollectCollectible:
            mission.toolType = ReadName(json["toolType"], game::ToolTypeName, kToolTypes, "tool");
            break;
        case MissionType::ExperienceLevel:
            RequireReachable(json, mission.countLinked, levelCount, "the player's level");
            break;
        case MissionType::BuyUpgrade: {
            const JsonField field = json["upgrade"];
            const std::string id = field.As<std::string>();
            mission._upgradeData = upgrades(id);
            if (!mission._upgradeData)
                field.Fail("no upgrade track '" + id + "' in this world");
            // The first entry of the track is not counted: 4 entries allow a countLinked of up to
            // 3. The size is cast before 1 is taken off, so an empty track gives -1 and refuses
            // every count instead of wrapping round to a huge one.
            RequireReachable(json, mission.countLinked,
                             static_cast<int>(mission._upgradeData->ugradeLevels.size()) - 1, "the track");
            break;
        }
    }
    return mission;
}

}  // namespace

// The file's order becomes the order of the chain. Appending to a deque leaves earlier elements
// where they are, so pointers to missions stay good as it grows.
std::deque<MissionData> LoadWorldMissions(const JsonField& missions, const WorldBuildingsContent& buildings,
                                          const WorldUpgradeLookup& upgrades, int levelCount) {
    std::deque<MissionData> chain;
    for (std::size_t i = 0; i < missions.size(); ++i)
        chain.push_back(ReadMission(missions[i], buildings, upgrades, levelCount));
    return chain;
}

game::WorldExperience LoadWorldExperience(const JsonField& experience,
                                          const WorldBuildingsContent& buildings) {
    game::WorldExperience world;
    const JsonField levels = experience["levels"];
    if (levels.size() == 0)
        levels.Fail("must list at least one level");
    // A level must need more than 0 experience, while the construction rewards below may be 0.
    for (std::size_t i = 0; i < levels.size(); ++i)
        world.levels.push_back({levels[i].Above(0)});
    const JsonField construction = experience["constructionXP"];
    for (std::size_t i = 0; i < construction.size(); ++i)
        world.constructionXP.push_back(construction[i].AtLeast(0));
    if (const auto unlocks = experience.Find("unlocks")) {
        // Fewer entries than levels are fine: the later levels then bring nothing.
        if (unlocks->size() > levels.size())
            unlocks->Fail("lists more levels than \"levels\" has");
        for (std::size_t level = 0; level < unlocks->size(); ++level) {
            const JsonField entries = (*unlocks)[level];
            // Added even for a level with no entries, so that index 0 stays level 1, index 1 level
            // 2 and so on.
            auto& list = world.unlocks.emplace_back();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const JsonField entry = entries[i];
                const std::string id = entry["building"].As<std::string>();
                const BuildingSiteContent* site = nullptr;
                for (const BuildingSiteContent& candidate : buildings.sites) {
                    if (candidate.id == id)
                        site = &candidate;
                }
                if (!site)
                    entry["building"].Fail("no building '" + id + "' in this world");
                // Checked from both sides: for a site with 3 levels, 1 to 3 pass and 0 or 4 is
                // refused.
                const int buildingLevel = entry["level"].AtLeast(1);
                if (buildingLevel > site->LevelCount())
                    entry["level"].Fail("'" + id + "' has " + std::to_string(site->LevelCount()) + " levels");
                list.push_back({site->definition, buildingLevel});
            }
        }
    }
    return world;
}

}  // namespace content
